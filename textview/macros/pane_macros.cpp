// PaneMacros: recording and running a text pane's keyboard macros.
#include "textview/macros/pane_macros.h"

#include "textview/macros/macro_player.h"
#include "textview/pane_controller.h"

namespace pleko {

// The undo ring's position is the stamp passed with every recorded step and check; a model without
// a buffer stamps 0.
int64_t PaneMacros::undoPosition() const {
    LineBuffer* b = pane_.model().buffer();
    return b ? b->undoRing().position() : 0;
}

void PaneMacros::startRecording() {
    held_.clear();
    recorder_.start(undoPosition());
}

bool PaneMacros::stopRecording() {
    if (!recorder_.recording()) return false;
    held_ = recorder_.stop(undoPosition());
    return !held_.empty();
}

void PaneMacros::abandonRecording() { recorder_.abandon(); }

bool PaneMacros::runHeld() {
    if (recording() || held_.empty()) return false;
    // Replay runs on a local copy, so a change to held_ during the replay cannot alter the steps
    // being run.
    const std::vector<std::string> steps = held_;
    return replayMacroSteps(pane_, steps, replaying_);
}

bool PaneMacros::run(std::vector<std::string> steps) {
    if (recording()) return false;
    // The steps replace the held macro before the run, so an empty list drops the held macro and
    // the call returns false.
    held_ = std::move(steps);
    return runHeld();
}

}  // namespace pleko
