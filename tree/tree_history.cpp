// Tree undo and redo commands of the tree pane, over the document's tree steps (document/tree_undo.h).
#include "document/tree_undo.h"
#include "platform/core/wait_cursor.h"
#include "tree/outline_tree.h"

namespace pleko {

void OutlineTree::storeBeforeCommand() {
    if (state_.building || state_.inSelectionChange) return;
    if (doc_.currentItem() < 0 || state_.currentNumber < 0 || doc_.editBuffer().lineCount() == 0) return;
    storeCurrentItem(2);  // the extra count lets a one-item document store too
}

bool OutlineTree::canTreeUndo() const { return doc_.documentBuffer().undoRing().canUndo(); }

bool OutlineTree::canTreeRedo() const { return doc_.documentBuffer().undoRing().canRedo(); }

bool OutlineTree::treeUndo(const UndoProgress& progress) {
    storeBeforeCommand();
    if (!canTreeUndo()) return false;
    plat::WaitCursor wait;
    state_.inSelectionChange = true;
    const TreeUndoResult result = undoTree(doc_, progress);
    // The pending link copy and the document's external links named lines of the text before.
    doc_.rememberRange(-1, -2);
    doc_.transfer().clearExternalLinks();
    rebuildAfterHistory(result);
    return result.moved;
}

bool OutlineTree::treeRedo(const UndoProgress& progress) {
    storeBeforeCommand();
    if (!canTreeRedo()) return false;
    plat::WaitCursor wait;
    state_.inSelectionChange = true;
    const TreeUndoResult result = redoTree(doc_, progress);
    rebuildAfterHistory(result);
    return result.moved;
}

void OutlineTree::rebuildAfterHistory(const TreeUndoResult& result) {
    if (result.hasSelection) doc_.setSelection(selectionOfStep(result.selection));
    state_.inSelectionChange = false;
    makeTree(BUILD_AFTER_EDIT);
    state_.linkCopyPending = false;
    // A replay does not renumber the transfer buffer's links: what it holds may no longer fit.
    doc_.transfer().setMarker(TransferBuffer::EMPTY);
    doc_.editBuffer().undoRing().markSaved();
    doc_.refreshModified();
    doc_.setTextModified(false);
    state_.inSelectionChange = false;
    state_.building = false;
    notifyDocument();
}

}  // namespace pleko
