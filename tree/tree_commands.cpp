/*
 * Decides whether each TreeEdit command may run, and dispatches it to the OutlineTree method that
 * carries it out. runTreeEdit asks canRunTreeEdit first, so one rule both greys an entry and
 * refuses a run.
 */
#include "tree/tree_commands.h"

#include "tree/tree_data.h"

namespace pleko {

bool canRunTreeEdit(OutlineTree& outline, TreeEdit edit, bool readOnly) {
    const TreePaneState& state = outline.state();
    // hasItem needs at least one item and a selected handle the tree still holds.
    const bool hasItem = state.itemCount > 0 && outline.tree().isItem(state.selectedItem);
    // Copy and the expand and collapse commands are decided before readOnly is checked, so they
    // stay available in a read-only document.
    switch (edit) {
    case TreeEdit::Copy: return hasItem;
    case TreeEdit::ExpandAll:
    case TreeEdit::CollapseAll: return state.itemCount > 0;
    case TreeEdit::ExpandBelow:
    case TreeEdit::CollapseBelow: return hasItem;
    default: break;
    }
    // Every command left changes the document: read-only mode or no selected item refuses it.
    if (readOnly || !hasItem) return false;
    switch (edit) {
    case TreeEdit::Add:
    case TreeEdit::AddChild:
    case TreeEdit::Insert:
    case TreeEdit::Delete: return true;
    // Cut needs at least two items, so the tree's last item is never cut.
    case TreeEdit::Cut: return state.itemCount > 1;
    case TreeEdit::Paste: return outline.document().transfer().canPaste();
    case TreeEdit::Undo: return outline.canTreeUndo();
    case TreeEdit::Redo: return outline.canTreeRedo();
    case TreeEdit::Move:
    case TreeEdit::Sort:
        // Move and Sort need a sibling on either side; an only child has nothing to move or sort
        // against.
        return outline.tree().prevSiblingItem(state.selectedItem) || outline.tree().nextSiblingItem(state.selectedItem);
    default: return false;  // the link commands are not offered yet
    }
}

bool runTreeEdit(OutlineTree& outline, TreeEdit edit, bool readOnly) {
    if (!canRunTreeEdit(outline, edit, readOnly)) return false;
    switch (edit) {
    case TreeEdit::Add: outline.addNewItem(OutlineTree::AddMode::AddAfter); return true;
    case TreeEdit::AddChild: outline.addNewItem(OutlineTree::AddMode::AddChild); return true;
    case TreeEdit::Insert: outline.addNewItem(OutlineTree::AddMode::InsertBefore); return true;
    case TreeEdit::Delete: outline.deleteItems(false); return true;
    case TreeEdit::Cut: outline.deleteItems(true); return true;
    case TreeEdit::Copy: outline.copyItems(); return true;
    case TreeEdit::Paste: outline.pasteItems(); return true;
    case TreeEdit::Undo: outline.treeUndo(); return true;
    case TreeEdit::Redo: outline.treeRedo(); return true;
    case TreeEdit::Move: outline.moveItems(); return true;
    case TreeEdit::Sort: outline.sortChildren(); return true;
    // The All commands pass TREE_NULL to expandBranch; the Below commands pass the selected item.
    case TreeEdit::ExpandAll: outline.expandBranch(plat::TREE_NULL, true); return true;
    case TreeEdit::CollapseAll: outline.expandBranch(plat::TREE_NULL, false); return true;
    case TreeEdit::ExpandBelow: outline.expandBranch(outline.state().selectedItem, true); return true;
    case TreeEdit::CollapseBelow: outline.expandBranch(outline.state().selectedItem, false); return true;
    // LinkCopy, LinkPaste and MoveSourceHere are already refused by canRunTreeEdit, so this case
    // is not reached for them.
    default: return false;
    }
}

}  // namespace pleko
