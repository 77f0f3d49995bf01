#pragma once
// Walks over the tree-control model for links and bookmarks: the range an item shows, the link top
// above a tree item with the line lists gathered on the way (Srch_PasteTop_HT), and link line reading
// in its three forms (GetLinkLineNum).
//
// Tree items carry their item number and tree flags in their data word; the item number indexes the
// item table. Cost: the walks are O(depth); the shown range of a link item is O(source item lines).
#include <vector>

#include "document/item_recogniser.h"
#include "document/item_table.h"
#include "document/line_range.h"
#include "platform/core/tree_ctrl.h"
#include "storage/line_buffer.h"

namespace pleko {

// GetLinkLineNum modes.
enum class LinkRead {
    Numbers = 0,         // both numbers from the text
    SourceItem = 1,      // the first number; the end is the last line of the item starting there
    AllowRelative = 2,   // both numbers, the relative form "+A B " accepted too
};
// The numbers of a link line text (with or without its newline); first = -1 when the text is not a link
// line in that form. In SourceItem mode a first number that starts no item also gives first = -1.
LinkNumbers readLinkNumbers(std::string_view text, LinkRead mode, const LineBuffer* document = nullptr);

// GetNodeSrcRange with parse mode 1: the record's lines, or for a link item the lines of the item its
// link line names (none when that is no item). None for a freed or bad record.
LineRange shownRange(const ItemTable& items, const LineBuffer& document, int n);
// The same for a tree item (through its data word's item number).
LineRange shownRangeOf(const plat::TreeCtrl& tree, const ItemTable& items, const LineBuffer& document,
                       plat::TreeItem item);
// GetItemLineNum: the record's own lines of a tree item.
LineRange recordLinesOf(const plat::TreeCtrl& tree, const ItemTable& items, plat::TreeItem item);

struct LinkTopWalk {
    plat::TreeItem top = plat::TREE_NULL;  // the link top, null when none
    std::vector<int> ancestorLines;        // first line of item's record, then of each parent passed
    std::vector<int> shownLines;           // first shown line of each parent passed, then of the top
};

// Srch_PasteTop_HT: walking up from item, the first parent carrying TF_LINK (realOnly: TF_LINK without
// TF_MIRROR). collect >= 1 fills ancestorLines (item's record first, then in realOnly mode every parent
// passed); collect 2 also fills shownLines while the parents passed are mirrors (it drops to 1 after the
// first parent that is not) and, at the top, the first line the top shows. Meeting the control's root
// handle shows "Link Data ERROR (Srch_PasteTop_HT) " and gives no top.
LinkTopWalk findLinkTop(const plat::TreeCtrl& tree, const ItemTable& items, const LineBuffer& document,
                        plat::TreeItem item, bool realOnly, int collect);

}  // namespace pleko
