// Replaying keyboard-macro step lines through the pane's own key, typing and command paths.
#include "textview/macros/macro_player.h"

#include <string_view>

#include "platform/core/cp932.h"
#include "resources/command_ids.h"
#include "storage/undo_record.h"
#include "textview/macros/macro_steps.h"
#include "textview/pane_controller.h"

namespace pleko {

namespace {

// The characters typing could give, whole: a lead byte with its trail byte, or a single byte that is
// printable, a tab or a newline. A CR is dropped rather than turned into a line break: a recorded Enter
// is byte 10 already.
template <class F>
void forEachReplayCharacter(std::string_view bytes, F&& f) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        // A lead byte counts only with a trail byte after it. A lone lead byte is dropped, and the
        // byte after it is judged again on its own.
        if (plat::isLeadByte(b)) {
            if (i + 1 < bytes.size() && plat::isTrailByte(static_cast<uint8_t>(bytes[i + 1]))) f(bytes.substr(i, 2));
            i += (i + 1 < bytes.size() && plat::isTrailByte(static_cast<uint8_t>(bytes[i + 1]))) ? 2 : 1;
            continue;
        }
        // Single bytes of 0x80 and above that are not lead bytes also pass here.
        if ((b >= 0x20 && b != 0x7F) || b == '\t' || b == '\n') f(bytes.substr(i, 1));
        ++i;
    }
}

// These are the same five words that isMacroCommandWord accepts; 0 makes runCommands stop.
int commandOfWord(std::string_view word) {
    if (word == "CUT") return cmd::CUT;
    if (word == "COPY") return cmd::COPY;
    if (word == "PASTE") return cmd::PASTE;
    if (word == "INDENT_P") return cmd::INDENT;
    if (word == "INDENT_M") return cmd::UNINDENT;
    return 0;
}

void typeCharacters(PaneController& pane, std::string_view bytes) {
    pane.model().command([bytes](EditEngine& e) {
        const bool insert = e.insertMode();
        // Insert mode is forced on for the replay and then put back as it was.
        e.setInsertMode(true);
        bool done = false;
        // typeCharacter is written before || done so that it still runs after the first success;
        // done is true if any character was typed.
        forEachReplayCharacter(bytes, [&e, &done](std::string_view ch) { done = e.typeCharacter(ch) || done; });
        e.setInsertMode(insert);
        return done;
    });
}

void insertText(PaneController& pane, std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    forEachReplayCharacter(bytes, [&text](std::string_view ch) { text += ch; });
    // When nothing is left after filtering, no command runs.
    if (text.empty()) return;
    pane.model().command([&text](EditEngine& e) {
        if (e.hasSelection()) {
            // A selection is replaced by the text: a non-empty one is deleted first, and an empty
            // one is only cancelled.
            if (!e.selection().empty()) e.deleteSelection(UNDO_DELETE_FORWARD);
            e.cancelSelection();
        }
        const bool done = e.insertText(text, UNDO_INSERT);
        e.keepCaretVisible();
        return done;
    });
}

void runCommands(PaneController& pane, std::string_view words) {
    while (!words.empty()) {
        const size_t comma = words.find(',');
        // "CUT,PASTE" runs CUT, then PASTE. "COPY,XX,CUT" stops at XX. A trailing comma leaves
        // words empty and ends the loop.
        const int id = commandOfWord(words.substr(0, comma));
        if (id == 0) return;
        pane.runCommand(id);
        if (comma == std::string_view::npos) return;
        words.remove_prefix(comma + 1);
    }
}

// A key line has no marker byte, so it arrives whole. In "bk01" the key is "bk", byte 2 is the
// Shift digit and byte 3 the Ctrl digit; Ctrl is passed first.
void sendKeys(PaneController& pane, std::string_view items) {
    while (items.size() >= 4) {
        const int vk = macroKeyOfName(items.substr(0, 2));
        if (vk != 0) pane.keyDown(vk, items[3] == '1', items[2] == '1', false);
        if (items.size() < 5) return;
        // Each step skips 4 item bytes and a comma. "hm00,ed10" leaves "ed10", and "hm00,ed"
        // leaves "ed", which is too short for the loop.
        items.remove_prefix(5);
    }
}

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    // The flag is cleared in the destructor, so it drops on any way out of the scope.
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

bool replayMacroSteps(PaneController& pane, const std::vector<std::string>& steps, bool& replayFlag) {
    pane.sync();
    EditEngine* engine = pane.model().engine();
    // A set flag means a replay is already running, so a nested call returns false.
    if (!engine || !pane.editable() || replayFlag) return false;
    UndoRing& ring = engine->buffer().undoRing();
    // The undo state is kept so that the end can tell whether the replay changed anything.
    const uint64_t before = ring.currentState();
    ring.setGroup(engine->caret().offset, engine->caret().line, 1);
    {
        FlagScope replaying(replayFlag);
        engine->setStepPerCommand(false);
        for (const std::string& line : steps) {
            // Empty lines are skipped here, which is what makes substr(1) valid.
            if (line.empty()) continue;
            const std::string_view rest = std::string_view(line).substr(1);
            switch (stepKindOf(line)) {
            case StepKind::Character: typeCharacters(pane, rest); break;
            case StepKind::Text: insertText(pane, rest); break;
            case StepKind::Command: runCommands(pane, rest); break;
            // The whole line is passed because its first byte is the start of the first key name.
            case StepKind::Key: sendKeys(pane, line); break;
            }
            // A step may leave the buffer (a command that switched items); the rest has no place to go.
            if (pane.model().engine() != engine || !pane.editable()) break;
        }
    }
    // The caret after the replay is handed to the undo ring only when the pane still shows the
    // buffer the replay began in.
    if (pane.model().engine() == engine) {
        const TextPosition c = engine->caret();
        ring.closeOrWithdrawStep(c.offset, c.line);
    }
    pane.sync();
    pane.model().refresh();
    // A replay that left the undo state as it was reports no modification.
    if (ring.currentState() != before) pane.host().textModified();
    return true;
}

}  // namespace pleko
