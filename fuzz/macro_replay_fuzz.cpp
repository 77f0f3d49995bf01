// Keyboard-macro files: any bytes stored as "km1.kmd", read as a stored macro is read and replayed into a
// headless pane over a small text. Nothing enters the text that typing could not give (no CR, no
// control byte but tab, no DEL, no lone lead byte), the replay is one undo step, and a file read back
// after writing its steps gives the same steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/text_view_model.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/cp932.h"
#include "resources/command_ids.h"
#include "storage/line_buffer.h"
#include "textview/macros/macro_file.h"
#include "textview/macros/macro_player.h"
#include "textview/pane_controller.h"

namespace {

using fuzzing::check;
using namespace pleko;

constexpr char START_TEXT[] = "ab\n\x82\xa0x\n\tz";

std::string textOf(const LineBuffer& buffer) {
    std::string out;
    for (int i = 0; i < buffer.lineCount(); ++i) out.append(buffer.lineView(i));
    return out;
}

// Whole characters only, each one typing can give.
bool typable(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (plat::isLeadByte(b)) {
            if (i + 1 >= text.size() || !plat::isTrailByte(static_cast<uint8_t>(text[i + 1]))) return false;
            ++i;
            continue;
        }
        if ((b < 0x20 && b != '\t' && b != '\n') || b == 0x7F) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = fuzzing::workPath("km1.kmd");
    fuzzing::putFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    MacroFile macro;
    if (!readMacroFile(path, macro)) return 0;

    // The steps survive a write and a read (a file without a name has no steps either).
    static const QString copy = fuzzing::workPath("km2.kmd");
    if (!macro.name.empty()) {
        check(writeMacroFile(copy, macro.name, macro.steps), "macro file written");
        MacroFile again;
        check(readMacroFile(copy, again), "macro file read back");
        check(again.steps == macro.steps && again.name == macro.name, "steps unchanged by a write and a read");
    }

    LineBuffer buffer;
    buffer.readBytes(START_TEXT);
    buffer.undoRing().clear();
    buffer.undoRing().markSaved();
    TextViewModel model;
    model.layout().setClientSize(40 + 80 * 9 + 5, 14 + 10 * 20);
    model.setBuffer(&buffer);
    PaneHost host;
    PaneController pane(model, host);
    bool replaying = false;
    check(replayMacroSteps(pane, macro.steps, replaying), "replay runs");
    check(!replaying, "replay flag cleared");
    const std::string after = textOf(buffer);
    check(typable(after), "only typable text entered");
    if (after != START_TEXT) {
        check(pane.runCommand(cmd::UNDO), "the replay can be undone");
        check(textOf(buffer) == START_TEXT, "one undo gives the text back");
    }
    return 0;
}
