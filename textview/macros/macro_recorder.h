#pragma once
// MacroRecorder: a text pane's keyboard-macro recording, fed by the pane's record hooks.
//
// Each recorded unit (a typed character, a text, a key item, a command word) is kept with the undo
// position of the edit buffer after its edit. The hooks run before the edit, so a unit learns its
// position at the next call that passes the position (the next hook, an undo or redo, the stop).
// Undo while recording takes back the units above the position it returned to: the first unit that
// changed the text and lies above it, and everything after that unit. Units that change no text
// (caret keys, "COPY") are passed over. Redo brings them back; a new unit drops what could be redone.
// Undo is refused once the position is back at the one recording began with.
//
// The step lines are made from the live units: consecutive characters form one character line,
// consecutive key items one key line, consecutive command words one command line; each text is a line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textview/macros/macro_steps.h"

namespace pleko {

class MacroRecorder {
public:
    bool recording() const noexcept { return recording_; }

    // Starts recording at the edit buffer's undo position; earlier units are gone.
    void start(int64_t undoPosition);
    // Ends recording and returns the step lines (empty when nothing was recorded).
    std::vector<std::string> stop(int64_t undoPosition);
    // Ends recording without keeping anything (the pane lost the focus).
    void abandon();

    // The hooks. undoPosition is the edit buffer's position before the unit's edit.
    // A key without a macro name is ignored.
    void recordKey(int vk, bool shift, bool ctrl, int64_t undoPosition);
    // One typed character (1 or 2 bytes) joins the character line; more is a text line.
    void recordText(std::string_view cp932, int64_t undoPosition);
    void recordCommand(std::string_view word, int64_t undoPosition);
    // Before an undo (redo = false) or a redo: false refuses an undo at or below the start position.
    bool allowsStep(bool redo, int64_t undoPosition);

    // The step lines of the units live at undoPosition.
    std::vector<std::string> stepLines(int64_t undoPosition);
    // How many units are live (counted for tests and the status).
    size_t liveUnits() const noexcept { return live_; }

private:
    struct Unit {
        StepKind kind;
        std::string bytes;  // the character, text, key item or word
        int64_t undoAfter = -1;
        bool changesText() const;
    };

    // Gives pending units their position and makes the units above it undone (or redone).
    void follow(int64_t undoPosition);
    void add(StepKind kind, std::string bytes, int64_t undoPosition);
    std::vector<std::string> liveLines() const;

    std::vector<Unit> units_;
    size_t live_ = 0;  // units_[0, live_) are recorded; the rest were undone and may be redone
    int64_t startPosition_ = 0;
    bool recording_ = false;
};

}  // namespace pleko
