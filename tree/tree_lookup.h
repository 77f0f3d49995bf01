#pragma once
// Finding tree items by the lines of their records, and naming a tree item so that it can be found again
// after the tree was built anew (SelectionState). Tree items carry their item number and tree flags in
// their data word; the number indexes the document's item table.
//
// The "checked" readers report a null handle with the program's messages (the tree pane never passes
// one; a message means a fault elsewhere). Cost: the finds walk the tree depth-first, O(tree items).
#include <cstdint>

#include "document/bookmarks/bookmark_list.h"
#include "document/document.h"
#include "document/item_table.h"
#include "document/line_range.h"
#include "document/selection_state.h"
#include "platform/core/tree_ctrl.h"

namespace pleko {

// The item number of a tree item; a null handle shows "data error ! hITEM == NULL (GetItemDataNum)" and
// gives 0.
int checkedItemNumber(const plat::TreeCtrl& tree, plat::TreeItem item);
// The tree flags; a null handle shows "data error ! hITEM == NULL (GetItemDataFlg)" and gives 0.
uint32_t checkedItemFlags(const plat::TreeCtrl& tree, plat::TreeItem item);
// The record's own lines of a tree item (Document::itemLines); a null handle shows "data error ! hItem
// == NULL (GetNodeLineNum_TB)" and gives (-1, -1).
LineRange checkedItemLines(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem item);
// The lines a tree item shows (Document::shownLines of its record).
LineRange shownLinesOf(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem item);

// The first tree item in depth-first order whose record starts at line; items sharing a flag with
// skipFlags, or without a live record, are neither matched nor searched below. Null when none.
plat::TreeItem findItemByLine(const ItemTable& items, const plat::TreeCtrl& tree, int line, uint32_t skipFlags = 0);
// Below start (depth-first, every item once), the occurrence-th item whose record starts at line; with
// occurrence 0 the first whose shown lines start at line. Null when none.
plat::TreeItem findNthBelow(const Document& doc, const plat::TreeCtrl& tree, int line, plat::TreeItem start,
                            int occurrence);
// 1-based number of tree items below parent, depth-first up to and including target, whose record
// starts at line; 0 when target is not met below parent.
int countBefore(const ItemTable& items, const plat::TreeCtrl& tree, plat::TreeItem parent, plat::TreeItem target,
                int line);
// The nearest ancestor carrying TF_LINK (realOnly: TF_LINK without TF_MIRROR), null when none.
plat::TreeItem linkTopOf(const plat::TreeCtrl& tree, plat::TreeItem item, bool realOnly);

// Names item by the lines of its records (see SelectionState); linkTopLine only with withTop. Returns
// the item number (checkedItemNumber).
int identifyItem(const ItemTable& items, const plat::TreeCtrl& tree, plat::TreeItem item, SelectionState& out,
                 bool withTop);
// The tree item a saved selection names, null when none. When none is found and exact is false, the
// document buffer's last edit line becomes 0 and the item at line 0 is returned.
plat::TreeItem findSavedItem(Document& doc, const plat::TreeCtrl& tree, const SelectionState& saved, bool exact);

// How a bookmark group names item (its identity, no marks; see BookmarkGroup): a plain or link item by
// its record's first line; an item below a link item by the link item's line, the record lines on the
// way down and its occurrence below the link item. first and last are the lines it shows. itemLine -1
// when the item cannot be named (null, or a mirror without its link item).
BookmarkGroup bookmarkIdentity(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem item);

}  // namespace pleko
