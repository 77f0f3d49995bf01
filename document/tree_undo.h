#pragma once
// Tree undo and redo: the tree pane's edits (add, delete, paste, move, a stored item text, a link source
// exchanged with its link) are line edits of the document buffer, grouped into tree steps in the document
// buffer's own undo ring. A step starts with a marker that holds the tree selection before the edit and,
// once closed, the selection after it (TreeStepSelection: y, x and the extra value of each side).
//
// undoTree / redoTree walk one step back or forward through the document's SubtreeUndoHooks, so every
// replayed record is passed on as a line change: link lines, link-source records, bookmarks, selected
// ranges and the line listeners follow, as after the edit itself. The item records are left alone: the
// tree pane builds the tree again after every undo and redo.
//
// A record that does not fit the text stops the walk: the records of the step already applied are
// applied back the other way, so the text is the one before the walk; the history is cleared ("data error
// ! ( UndoTree )" or "( RedoTree )", after "data error ! ( UndoTreeSub )" for a text record: the text
// to take out is not there, or the place to put it in is not in the text) and the document is left
// modified.
//
// While a walk runs the document's tree-undo-running flag is set. Each opened and closed step counts
// one tree step on the document. Afterwards the document is modified exactly when the document buffer's
// undo position is off its saved one.
// Cost: linear in the step's records and bytes (a failed walk twice that).
#include "document/selection_state.h"
#include "storage/undo_record.h"

namespace pleko {

class Document;

// The tree selection a step marker holds for one side: the first line of the selected item's record (of
// its link top for an item shown below a link), that item's own first line (-1 for a plain item), and
// which of the tree items below the link top starting at that line it is (0 for a plain item).
struct TreeStepSelection {
    int line = 0;
    int mirrorLine = -1;
    int occurrence = 0;

    friend bool operator==(const TreeStepSelection&, const TreeStepSelection&) = default;
};

// The selection a marker keeps for a tree selection state, and the state it names again.
TreeStepSelection stepSelectionOf(const SelectionState& state) noexcept;
SelectionState selectionOfStep(const TreeStepSelection& step) noexcept;

// Opens a tree step with the selection before the edit (nothing while a step is open or a walk runs).
void openTreeStep(Document& doc, const TreeStepSelection& before);
// Closes the open step with the selection after the edit.
void closeTreeStep(Document& doc, const TreeStepSelection& after);

struct TreeUndoResult {
    bool moved = false;       // a step was undone or redone
    bool more = false;        // another step can be undone (undoTree) or redone (redoTree)
    bool failed = false;      // a record did not fit: the step was rolled back and the history cleared
    bool hasSelection = false;
    TreeStepSelection selection;  // undo: the marker's selection before; redo: the one after
};

TreeUndoResult undoTree(Document& doc, const UndoProgress& progress = {});
TreeUndoResult redoTree(Document& doc, const UndoProgress& progress = {});

}  // namespace pleko
