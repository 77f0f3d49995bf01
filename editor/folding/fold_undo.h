#pragma once
// Fold toggles in the undo history: a toggle is one step holding one record of kind 12 (collapse) or 13
// (expand). The record carries the region, not an index into a list rebuilt after every edit: x1 its
// start kind, y1 its first line, x2 its end kind, y2 its last line. Undo and redo find the region again
// by first line and start kind, the way a toggle finds it, and skip it when it is gone.
#include "editor/folding/fold_state.h"
#include "storage/text_position.h"
#include "storage/undo_replay.h"

namespace pleko {

// Stores the step for a toggle made with the caret at `caret`.
void recordFoldToggle(LineBuffer& buffer, const FoldState::Toggled& toggled, TextPosition caret);

// The undo hooks of a text with folds: collapses and expands through the fold state, rewriting the
// trailer when writeTrailer is set.
class FoldUndoHooks : public UndoHooks {
public:
    FoldUndoHooks(FoldState& folds, bool writeTrailer) : folds_(folds), writeTrailer_(writeTrailer) {}
    bool collapseFold(LineBuffer& buffer, int startKind, int line) override;
    bool expandFold(LineBuffer& buffer, int line) override;

private:
    FoldState& folds_;
    bool writeTrailer_;
};

}  // namespace pleko
