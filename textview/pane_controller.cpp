// PaneController: construction, the engine's flags, focus, the paint gate and timer 3.
#include "textview/pane_controller.h"

#include "platform/core/services.h"

namespace pleko {

PaneController::PaneController(TextViewModel& model, PaneHost& host) : model_(model), host_(host) {}

// Killing every timer owned by this controller keeps the continuation timer from firing on a
// destroyed object.
PaneController::~PaneController() { plat::timers().killAll(this); }

bool PaneController::editable() const {
    // Editing needs a writable document, the edit buffer on display and an engine; losing any one
    // of the three makes the pane read-only.
    return !host_.isReadOnly() && !otherBuffer_ && model_.engine() != nullptr;
}

void PaneController::sync() {
    // When the document has become writable while another buffer is shown, the display goes back
    // to the edit buffer before the flags are set.
    if (otherBuffer_ && !host_.isReadOnly()) showBufferStep(true);
    if (EditEngine* e = model_.engine()) {
        e->setReadOnly(!editable());
        e->setInsertMode(insertMode_);
        // Per-command stepping in the engine is switched off while a macro replays.
        e->setStepPerCommand(!host_.macroReplaying());
    }
}

void PaneController::showBufferStep(bool back) {
    // The edit buffer is remembered only when the display leaves it, so stepping through several
    // other buffers still comes back to the original one.
    if (!otherBuffer_) editBuffer_ = model_.buffer();
    LineBuffer* next = host_.stepBufferDisplay(back);
    // A null buffer, the edit buffer itself, or back = true ends the other-buffer display.
    if (!back && next && next != editBuffer_) {
        otherBuffer_ = true;
        model_.setBuffer(next);
    } else {
        otherBuffer_ = false;
        model_.setBuffer(editBuffer_);
    }
    if (EditEngine* e = model_.engine()) e->setReadOnly(!editable());
}

LineBuffer* PaneController::editBufferShown() const { return otherBuffer_ ? nullptr : model_.buffer(); }

void PaneController::focusIn() {
    host_.setActiveDocument(true);
    host_.paneFocused();
}

void PaneController::focusOut(bool popup) {
    // Opening a menu or a popup is no loss of focus: recording, the assist list and the menus survive it.
    if (popup) return;
    host_.setActiveDocument(true);
    if (host_.macroRecording()) host_.stopMacroRecording();
    if (host_.assistPopupShown()) host_.closeAssistPopup();
}

bool PaneController::mayPaint() const {
    return !host_.isBusy() && !host_.paintInProgress() && host_.isActiveDocument() && longOperation_ == 0;
}

void PaneController::paintStarted() { host_.setPaintInProgress(true); }

void PaneController::paintFinished() { host_.setPaintInProgress(false); }

void PaneController::onTimer(int id) {
    if (id != CONTINUATION_TIMER) return;
    // The timer is killed at its first tick, which makes it one-shot.
    plat::killTimer(this, id);
    LineBuffer* b = editBufferShown();
    if (!b) return;
    // Searching forward from -1 finds the first mark; searching backward from lineCount finds the
    // last one.
    const int line = pendingForward_ ? b->nextMark(-1, true) : b->previousMark(b->lineCount(), true);
    if (line < 0) return;
    runEdit(
        [line](EditEngine& e) {
            e.cancelSelection();
            e.setCaret({0, line});
            e.ensureVisible({0, line}, 4);
            return true;
        },
        false);
}

// Without an engine nothing runs; the document is marked modified only when the edit both
// succeeded and was declared modifying.
bool PaneController::runEdit(const std::function<bool(EditEngine&)>& run, bool modifies) {
    if (!model_.engine()) return false;
    const bool done = model_.command(run);
    if (done && modifies) host_.textModified();
    return done;
}

}  // namespace pleko
