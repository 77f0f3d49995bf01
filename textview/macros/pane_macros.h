#pragma once
// PaneMacros: the keyboard-macro state of one text pane: the recording, the macro it holds (the last
// recording, or the stored macro run last) and the replay flag. The pane's host owns one and answers
// the PaneHost macro hooks with it; the undo positions come from the pane's edit buffer.
#include <string>
#include <string_view>
#include <vector>

#include "textview/macros/macro_recorder.h"

namespace pleko {

class PaneController;

class PaneMacros {
public:
    explicit PaneMacros(PaneController& pane) : pane_(pane) {}

    bool recording() const noexcept { return recorder_.recording(); }
    bool replaying() const noexcept { return replaying_; }
    // A completed recording or a loaded macro is held (enables the run of the held macro).
    bool holds() const noexcept { return !held_.empty(); }
    const std::vector<std::string>& held() const noexcept { return held_; }

    // Starts recording; the held macro is dropped.
    void startRecording();
    // Ends recording; the recorded steps become the held macro. True when there are steps (to be named
    // and stored).
    bool stopRecording();
    // Ends recording after a loss of focus: nothing is kept.
    void abandonRecording();

    // The PaneHost hooks.
    void recordKey(int vk, bool shift, bool ctrl) { recorder_.recordKey(vk, shift, ctrl, undoPosition()); }
    void recordText(std::string_view cp932) { recorder_.recordText(cp932, undoPosition()); }
    void recordCommand(std::string_view word) { recorder_.recordCommand(word, undoPosition()); }
    bool allowsStep(bool redo) { return recorder_.allowsStep(redo, undoPosition()); }

    // Runs the held macro (on a copy of its steps); false while recording or when the pane cannot edit.
    bool runHeld();
    // Holds steps (a stored macro) and runs them.
    bool run(std::vector<std::string> steps);

private:
    int64_t undoPosition() const;

    PaneController& pane_;
    MacroRecorder recorder_;
    std::vector<std::string> held_;
    bool replaying_ = false;
};

}  // namespace pleko
