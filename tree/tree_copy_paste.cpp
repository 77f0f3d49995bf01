// Copying the selected subtree into the transfer buffer and pasting the transfer buffer back.
#include "document/subtree/subtree_copy.h"
#include "document/subtree/subtree_paste.h"
#include "document/tree_undo.h"
#include "platform/core/wait_cursor.h"
#include "tree/outline_tree.h"

namespace pleko {

bool OutlineTree::copyItems() {
    const plat::TreeItem selected = state_.selectedItem;
    // Copy needs a selected item that is also current; a currentNumber below zero means none is.
    if (!tree_.isItem(selected) || state_.currentNumber < 0) return false;
    storeBeforeCommand();
    // A failed range collection returns before anything is copied or any mark is cleared.
    if (!collectRanges()) return false;
    SubtreeContext context = doc_.context();
    const bool copied = copySelectedTrees(context) > 0;
    // The marks are cleared whether or not anything was copied.
    clearMarks();
    // The transfer buffer records this document as its source only when at least one tree was
    // copied.
    if (copied) doc_.transfer().markFrom(doc_.id());
    return copied;
}

bool OutlineTree::pasteItems() {
    CommandFlagsScope commandScope(state_);

    if (!doc_.transfer().canPaste()) return false;
    const plat::TreeItem selected = state_.selectedItem;
    if (!tree_.isItem(selected) || state_.currentNumber < 0) return false;
    const plat::TreeItem parent = tree_.parentItem(selected);
    const uint32_t linked = TF_LINK | TF_MIRROR | TF_LNKSRC | TF_INSRC;
    // No paste goes onto a link or mirrored item, nor under a parent carrying any of the four link
    // flags.
    if ((itemFlagsOf(tree_, selected) & (TF_LINK | TF_MIRROR)) || (parent && (itemFlagsOf(tree_, parent) & linked)))
        return false;
    plat::WaitCursor wait;
    storeBeforeCommand();

    const int selectedNumber = itemNumberOf(tree_, selected);
    const LineRange own = doc_.itemLines(selectedNumber);
    if (!own.valid()) return false;
    // An item of one empty line with no children is pasted into where it stands; any other item
    // gets an empty item inserted before it as the paste target.
    const bool empty = own.first == own.last && doc_.documentBuffer().lineContent(own.first).empty() &&
                       !tree_.hasChildren(selected);
    int target = selectedNumber;
    if (empty) {
        // The in-place case opens its own undo step, since no insertion opened one.
        openTreeStep(doc_, stepSelectionOf(doc_.selection()));
    } else {
        // The new item's insertion opens the step the paste then joins.
        target = addNewItem(AddMode::InsertBefore, true);
        if (target < 0) return false;
    }
    state_.inSelectionChange = true;
    SubtreeContext context = doc_.context();
    const PasteResult pasted = pasteToItem(context, target, true);
    // The step is closed whether or not the paste worked, so the undo below takes back the whole
    // step, the added empty item included.
    closeTreeStep(doc_, stepSelectionOf(doc_.selection()));
    if (!pasted.ok && !empty) {
        // Nothing went in: the empty item added for it goes again.
        const TreeUndoResult undone = undoTree(doc_);
        if (undone.hasSelection) doc_.setSelection(selectionOfStep(undone.selection));
    }
    state_.inSelectionChange = false;
    // The tree is built again from the document buffer after the paste, with or without the
    // paste's lines.
    makeTree(BUILD_AFTER_EDIT);
    // makeTree refilled the edit buffer, so it is marked saved and the document's modified state
    // is worked out again.
    doc_.editBuffer().undoRing().markSaved();
    doc_.refreshModified();
    doc_.setTextModified(false);
    notifyDocument();
    return pasted.ok;
}

}  // namespace pleko
