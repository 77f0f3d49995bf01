#pragma once
// OutlineTree: the logic of one document's tree pane. It builds the tree-control model from the
// document buffer (makeTree), resolves link items into mirrored copies of their sources' subtrees,
// keeps those copies in step when a source changes, and makes the selected item the current item
// (its text in the edit buffer). It owns no copy of the outline: the document buffer is the only truth.
//
// Invariants after a successful build: one tree item and one item record per recognised item, item
// numbers in document order; every resolved link item is replaced by a copy of its source's subtree
// (top: TF_LINK and the link's own number; below: TF_MIRROR and the mirrored items' numbers); every
// resolved link line holds its source's current first and last line; the link-source records hold one
// record per item that links show. After a failed build (returns 0) the tree is usable and consistent
// but there is no current item until the user selects one, and nothing is stored back meanwhile.
//
// Every exit of makeTree clears the building and busy flags and the wait cursor. Messages go through
// plat::messageBox; nothing throws. Single-threaded.
// Cost: a build is O(lines + items) plus the size of the mirrored copies; the model hears one reset.
#include <string>
#include <unordered_map>
#include <vector>

#include "document/document.h"
#include "document/item_recogniser.h"
#include "storage/undo_record.h"
#include "platform/core/tree_ctrl.h"
#include "tree/current_item.h"
#include "tree/tree_data.h"
#include "tree/tree_pane_state.h"

namespace pleko {

struct LinkScan;
struct TreeUndoResult;

// makeTree modes.
enum BuildMode : int {
    BUILD_AFTER_EDIT = 1,       // restore the saved selection
    BUILD_AFTER_OPEN = 2,       // restore the selection kept by the document (view state)
    BUILD_SELECT_FIRST = -1,    // any negative mode: select the first item
    BUILD_FROM_PLAIN_TEXT = -2, // convert the buffer from plain text first, then select the first item
};

// What the last build found (for the headless check).
struct BuildSummary {
    int lines = 0;            // buffer lines
    int items = 0;            // item records made
    int maxDepth = 0;         // deepest depth of an item in the tree (as --items lists it)
    int links = 0;            // link items
    int unresolvedLinks = 0;  // link items left plain
    int structureProblems = 0;
    int linkProblems = 0;
    bool failed = false;      // makeTree returned 0
};

class OutlineTree : public plat::TreeEvents, public CurrentItem, private LineListener {
public:
    // Registers itself as the control's event listener and as a line listener of the document; both
    // must outlive it.
    OutlineTree(Document& doc, plat::TreeCtrl& tree);
    ~OutlineTree() override;
    OutlineTree(const OutlineTree&) = delete;
    OutlineTree& operator=(const OutlineTree&) = delete;

    // ---- building ----
    // Rebuilds the tree from the document buffer; 1 on success, 0 after a reported error.
    int makeTree(int mode);
    // The pane's first update: an empty document buffer gets its single "Untitled" item (no undo, not
    // modified); the document becomes unmodified and item 0 current.
    void initialUpdate();
    // Empties the control without selection churn; no current item afterwards.
    void clearTree();
    const BuildSummary& lastBuild() const noexcept { return lastBuild_; }

    // ---- links ----
    // LnkCopyItem: inserts a mirrored copy of source and its subtree under parent after insertAfter;
    // n >= 0 makes the copy's top a link item with number n. Returns the copy's top.
    plat::TreeItem mirrorSubtree(plat::TreeItem source, plat::TreeItem parent, plat::TreeItem insertAfter, int n,
                                 bool nested);
    // The text of document line `line` changed: every shown copy of the innermost link source holding it,
    // other than skipItem, is replaced by a fresh copy.
    void refreshLinkCopies(int line, plat::TreeItem skipItem);
    // The item a link finally shows (following links to links); number itself when it is no link.
    int realSourceOf(int number) const;

    // ---- the current item ----
    // SetCurItem: makes item current; with refresh it is loaded into the edit buffer. fromUser: a user's
    // switch, which first stores the previous item back.
    void setCurItem(bool refresh, plat::TreeItem item, bool fromUser);
    // UpdItemTitle: stores the edit buffer into item `number` (or item's number when -1) and refreshes
    // the titles and the shown copies it affects. The caller has handed the edit buffer's bookmark
    // marks to the list first (storeEditBufferMarks), while the left item is still the pending one.
    void updItemTitle(plat::TreeItem item, int number, bool reselect);
    // The next user switch does not store back (cleared by it).
    void skipStoreOnce() noexcept { skipStoreOnce_ = true; }
    // The next setCurItem does not load the edit buffer (cleared by it).
    void suppressLoadOnce() noexcept { suppressLoadOnce_ = true; }

    // ---- adding an item (tree_add.cpp) ----
    // Adds, for an item outside every link, a new empty item after the selected item's subtree
    // (AddAfter), before it (InsertBefore) or as its first child (AddChild), inserted into the tree
    // without a rebuild, selected and current. The edit buffer is stored first. With undo the insertion
    // is one tree step. Returns the new item number; -1 when nothing was added (no selection, the
    // 65,531st item, or a selected item that is, shows or lies inside a link or link source: those go
    // through the link cases, not built yet).
    enum class AddMode : int { AddAfter = 0, InsertBefore = 1, AddChild = 2 };
    int addNewItem(AddMode mode, bool withUndo = true);

    // ---- marks (tree_marks.cpp) ----
    // Unmarks every marked item and forgets the collected ranges.
    void clearMarks();
    // Orders the marked items by their first lines (dropping deleted ones); with addRanges appends each
    // one's subtree range to the document's selected ranges. Returns how many are marked.
    int collectMarked(bool addRanges);
    // Fills the selected ranges from the selection: the marked items' subtrees in document order, else
    // the selected item's subtree. False when there is nothing to collect.
    bool collectRanges();

    // ---- deleting and cutting (tree_delete.cpp) ----
    // Deletes the marked items, else the selected item, with their subtrees (a mirror: the real item it
    // shows), after the question "<title> を削除します" or " を切り取ります" (one item: a link item's title
    // after "リンクコピー "; marked items: the first title, "- - - - - -" when more than two, the last).
    // Yes: the edit buffer is stored first, the lines go (link sources inside moved out to a link first;
    // with cut into the transfer buffer) as one tree step, the tree is built again with the previous
    // sibling, else the next, else the parent selected. Refused with one item. Returns whether lines went.
    bool deleteItems(bool cut);

    // ---- copying and pasting (tree_copy_paste.cpp) ----
    // Copies the marked items' subtrees in document order, else the selected item's (a mirror: the real
    // item's), into the transfer buffer, marked as from this document, and clears the marks. The edit
    // buffer is stored first. Returns whether something was copied.
    bool copyItems();
    // Pastes the transfer buffer: into the selected item when it is empty (one empty line, no children),
    // else into a new item inserted before it; one tree step, the tree built again. Refused when nothing
    // can be pasted, and for now below a link, a mirror or a link source (those need the recursion
    // check). Returns whether it pasted.
    bool pasteItems();

    // ---- moving (tree_move.cpp) ----
    // Moves the selected item with its subtree among its siblings through dialog 165 (TreeMoveRequest):
    // each step the dialog asks for moves it in the pane only; OK moves its lines to the place shown as
    // one tree step and builds the tree again with it selected, Cancel puts the pane back. The edit
    // buffer is stored first; marks are cleared (the selected item moves). Returns whether lines moved.
    bool moveItems();
    // One preview step of the running move: -1 up, +1 down among the siblings, in the pane only. False
    // when there is no sibling that way; the steps that moved are counted.
    bool moveStep(int direction);

    // ---- sorting (tree_sort.cpp) ----
    // Sorts the selected item's siblings (the top-level items for a top-level item) by their titles,
    // ignoring case, keeping equal titles in order: each subtree's lines move into place, all moves one
    // tree step, then the tree is built again with the same item selected. The edit buffer is stored
    // first. Siblings already in order leave no step and no rebuild. Returns whether lines moved.
    bool sortChildren();

    // ---- bookmarks across items (bookmark_step.cpp) ----
    // NextMarkedItem: selects the next (down) or previous item holding bookmarks, in document order and
    // wrapping around, as an ordinary switch (the item left is stored first, its marks with it). A
    // group that no longer designates an item is dropped and the step tried again. True when an item
    // was selected (with one bookmarked item, that item again); the edit buffer then holds it.
    bool moveToItemWithMarks(bool down);
    // Whether the document has bookmarks: groups in the list or marks in the edit buffer.
    bool hasBookmarks() const;

    // ---- expanding and collapsing (tree_expand.cpp) ----
    // Expands or collapses top and every item below it (null: the whole tree), their images following.
    // Expanding everything scrolls the selected item into view; collapsing everything stores the edit
    // buffer and makes the first item current.
    void expandBranch(plat::TreeItem top, bool expand);

    // ---- tree undo and redo (tree_history.cpp) ----
    // Stores the edit buffer into the current item as one tree step before a command that edits lines or
    // rebuilds, also in a one-item document; a text equal to the stored one leaves no step.
    void storeBeforeCommand();
    // Undoes (redoes) one tree step of the document buffer, then builds the tree again and selects the
    // item the step's marker names. Typed text not yet stored is stored first as its own step, which the
    // undo then takes back (a redo after it has nothing left to redo). Returns whether a step moved.
    bool treeUndo(const UndoProgress& progress = {});
    bool treeRedo(const UndoProgress& progress = {});
    bool canTreeUndo() const;
    bool canTreeRedo() const;

    // CurrentItem
    int currentNumber() const override { return state_.currentNumber; }
    LineRange currentRange() const override { return state_.currentRange; }
    plat::TreeItem currentTreeItem() const override { return state_.selectedItem; }
    bool selectItem(plat::TreeItem item) override;
    bool selectNumber(int number) override;
    void storeCurrentItem(int extra) override;
    void refreshTitleFromEditBuffer() override;
    void setCurrentItemListener(CurrentItemListener listener) override { listener_ = std::move(listener); }

    // TreeEvents
    void selChanged(plat::TreeItem oldItem, plat::TreeItem newItem, plat::TreeCause cause) override;
    void itemExpanded(plat::TreeItem item, plat::TreeAction action, plat::TreeCause cause) override;

    TreePaneState& state() noexcept { return state_; }
    const TreePaneState& state() const noexcept { return state_; }
    Document& document() noexcept { return doc_; }
    const Document& document() const noexcept { return doc_; }
    plat::TreeCtrl& tree() noexcept { return tree_; }
    const plat::TreeCtrl& tree() const noexcept { return tree_; }

private:
    class BuildScope;
    bool insertItems(const ItemScan& scan, bool resolveLater);
    void resolveLinkItems(const LinkScan& links);
    void markInsideSources();
    // Replaces every shown copy of item shownNumber (other than skipItem and source) by a fresh copy.
    void replaceLinkCopies(plat::TreeItem source, int shownNumber, plat::TreeItem skipItem);
    void replaceCopy(plat::TreeItem item, plat::TreeItem source);
    void noCurrentItem();
    // After a tree undo or redo: select what the marker names, rebuild, reset the pane's pending state.
    void rebuildAfterHistory(const TreeUndoResult& result);
    // Drops every record of the built items (count, first item, item and link lists, marks, pending
    // links, shown copies); the tree control itself is left as it is.
    void forgetItems();
    void emptyEditBuffer();
    void selectSilently(plat::TreeItem item);
    void reselectIfLost();
    void notifyCurrent();
    void notifyDocument();
    // The pane's remembered lines (the item a switch goes to, the enclosing link range, the current
    // range) follow the document's line changes.
    void linesReplaced(const LineReplace& change) override;
    void linesMoved(const LineMove& move) override;

    Document& doc_;
    plat::TreeCtrl& tree_;
    OutlineState& outline_;  // the document's
    TreePaneState state_;
    BuildSummary lastBuild_;
    CurrentItemListener listener_;
    // Link items not yet replaced by their copies during a build: tree item -> item number of the item
    // they finally show.
    std::unordered_map<plat::TreeItem, int> pendingLinks_;
    // Every link copy made (tree items carrying TF_LINK), by the item number they finally show; deleted
    // ones are dropped when met. Finding the copies of a changed source is then O(its copies).
    std::unordered_map<int, std::vector<plat::TreeItem>> copiesOf_;
    bool skipStoreOnce_ = false;
    bool suppressLoadOnce_ = false;
};

}  // namespace pleko
