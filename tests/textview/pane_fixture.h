#pragma once
// The fixture of the headless pane tests: fake services, one buffer, the pane's real model laid out
// headless (10 rows of 80 columns at the fake font's 9 x 18 pixels), a recording host, and the controller
// under test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/text_view_model.h"
#include "platform/core/cp932.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "textview/pane_controller.h"
#include "textview/recording_host.h"

namespace pleko::test {

inline std::string sjis(const char* utf8) { return plat::fromQString(QString::fromUtf8(utf8)); }

class PaneFixture : public plat::testing::ServicesFixture {
protected:
    // The gutter (40) and the right margin (5) around 80 columns of 9 pixels; the ruler (14) above 10 rows
    // of 20 pixels.
    PaneFixture() { model.layout().setClientSize(40 + 80 * 9 + 5, 14 + 10 * 20); }

    // Loads text (LF line ends) with the caret at the start and a clean history.
    void load(std::string_view text) {
        buffer.readBytes(text);
        buffer.undoRing().clear();
        buffer.undoRing().markSaved();
        model.setBuffer(&buffer);
    }
    std::string text() const {
        std::string out;
        for (int i = 0; i < buffer.lineCount(); ++i) out.append(buffer.lineView(i));
        return out;
    }
    EditEngine& engine() { return *model.engine(); }
    TextPosition caret() { return engine().caret(); }
    void caretAt(int offset, int line) {
        model.command([&](EditEngine& e) {
            e.setCaret({offset, line});
            return true;
        });
    }
    void select(TextPosition from, TextPosition to) {
        model.command([&](EditEngine& e) {
            e.setCaret(from);
            e.selectFrom(from);
            e.setCaret(to);
            e.selectTo(to);
            return true;
        });
    }
    bool key(int vk, bool ctrl = false, bool shift = false, bool alt = false) { return pane.keyDown(vk, ctrl, shift, alt); }

    LineBuffer buffer;
    TextViewModel model;
    RecordingHost host;
    PaneController pane{model, host};
};

}  // namespace pleko::test
