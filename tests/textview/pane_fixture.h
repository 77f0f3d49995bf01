#pragma once
// The fixture of the headless pane tests: fake services, one buffer, the headless view and host, and
// the controller under test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/cp932.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "textview/headless_pane.h"
#include "textview/pane_controller.h"

namespace pleko::test {

inline std::string sjis(const char* utf8) { return plat::fromQString(QString::fromUtf8(utf8)); }

class PaneFixture : public plat::testing::ServicesFixture {
protected:
    // Loads text (LF line ends) with the caret at the start and a clean history.
    void load(std::string_view text) {
        buffer.readBytes(text);
        buffer.undoRing().clear();
        buffer.undoRing().markSaved();
        view.showBuffer(&buffer);
    }
    std::string text() const {
        std::string out;
        for (int i = 0; i < buffer.lineCount(); ++i) out.append(buffer.lineView(i));
        return out;
    }
    EditEngine& engine() { return *view.engine(); }
    TextPosition caret() { return engine().caret(); }
    void caretAt(int offset, int line) {
        view.edit([&](EditEngine& e) {
            e.setCaret({offset, line});
            return true;
        });
    }
    void select(TextPosition from, TextPosition to) {
        view.edit([&](EditEngine& e) {
            e.setCaret(from);
            e.selectFrom(from);
            e.setCaret(to);
            e.selectTo(to);
            return true;
        });
    }
    bool key(int vk, bool ctrl = false, bool shift = false, bool alt = false) { return pane.keyDown(vk, ctrl, shift, alt); }

    LineBuffer buffer;
    HeadlessView view{buffer};
    RecordingHost host;
    PaneController pane{view, host};
};

}  // namespace pleko::test
