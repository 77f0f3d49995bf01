#pragma once
// The long edit commands of the text pane: delete, cut, copy and paste of a selection or of the
// clipboard, undo and redo. A large one runs under the progress dialog (plat::ProgressRunner), which the
// line buffer feeds with (done, total) reports; a small one runs at once.
//
// Large means: a stream selection above PROGRESS_THRESHOLD bytes (a column selection never), clipboard
// text above PROGRESS_THRESHOLD bytes, an undo or redo step that inserts more than PROGRESS_THRESHOLD
// bytes. Each command is one undo step.
#include <cstdint>

#include "editor/editing/edit_engine.h"
#include "storage/undo_replay.h"

namespace pleko {

enum class EditOp : int { Delete = 0, Cut = 1, Copy = 2, Paste = 3, Undo = 4, Redo = 5 };

constexpr int64_t PROGRESS_THRESHOLD = 9999;

// Bytes the operation handles (selection length, clipboard text length, undo step size); -1 when there
// is nothing to do (no selection, no clipboard text, nothing to undo or redo).
int64_t editOpSize(EditEngine& engine, EditOp op);
// Whether the operation would run under the progress dialog.
bool editOpNeedsProgress(EditEngine& engine, EditOp op);

struct EditOpResult {
    bool done = false;      // the operation did something and succeeded
    bool progress = false;  // it ran under the progress dialog
};

// Runs op on the engine's buffer (inside the caller's transaction). Undo and redo put the caret where
// the step left it and clear the selection. Never throws; an op outside the enum shows
// "parameter error ! (EditCommand_Prgls)". hooks replay what the buffer cannot (fold toggles); null =
// the default hooks.
EditOpResult runEditOp(EditEngine& engine, EditOp op, UndoHooks* hooks = nullptr);

}  // namespace pleko
