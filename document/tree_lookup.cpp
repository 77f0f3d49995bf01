// Finding tree items by the lines of their records, through the tree pane's tree control.
#include "document/document.h"
#include "document/tree_flags.h"
#include "platform/core/message_box.h"
#include "platform/core/tree_ctrl.h"

namespace pleko {

namespace {

// Depth-first order below `top` (top itself excluded when top is TREE_ROOT): the item after `item`,
// descending into its children when `descend`; null when the walk leaves top's subtree.
plat::TreeItem nextInWalk(const plat::TreeCtrl& tree, plat::TreeItem item, plat::TreeItem top, bool descend) {
    // With descend false, the item's children are skipped, so the walk passes over a whole
    // subtree.
    if (descend) {
        plat::TreeItem child = tree.childItem(item);
        if (child) return child;
    }
    // Climbs until an ancestor has a next sibling; stopping at top keeps the walk inside top's
    // subtree.
    while (item && item != top) {
        plat::TreeItem sibling = tree.nextSiblingItem(item);
        if (sibling) return sibling;
        item = tree.parentItem(item);
        // For a walk of the whole tree, a top-level item with no next sibling ends it.
        if (!item && top == plat::TREE_ROOT) return plat::TREE_NULL;
    }
    return plat::TREE_NULL;
}

// First item of a walk below top.
plat::TreeItem firstInWalk(const plat::TreeCtrl& tree, plat::TreeItem top) {
    // Top itself is never visited unless it is TREE_ROOT, where the walk starts at the first root
    // item.
    return top == plat::TREE_ROOT ? tree.rootItem() : tree.childItem(top);
}

}  // namespace

int Document::itemNumber(plat::TreeItem item, const plat::TreeCtrl& tree) const {
    if (!item) {
        // A null handle shows a message and yields 0 rather than failing.
        plat::messageBoxCp932("data error ! hITEM == NULL (GetItemDataNum)");
        return 0;
    }
    return tree.itemData(item).number;
}

uint32_t Document::itemFlags(plat::TreeItem item, const plat::TreeCtrl& tree) const {
    if (!item) {
        plat::messageBoxCp932("data error ! hITEM == NULL (GetItemDataFlg)");
        return 0;
    }
    return tree.itemData(item).flags;
}

LineRange Document::nodeLinesOf(plat::TreeItem item, const plat::TreeCtrl& tree) const {
    if (!item) {
        plat::messageBoxCp932("data error ! hItem == NULL (GetNodeLineNum_TB)");
        return {-1, -1};
    }
    return itemLines(tree.itemData(item).number);
}

LineRange Document::itemLines(plat::TreeItem item, const plat::TreeCtrl& tree) const {
    // Unlike nodeLinesOf, an invalid handle gives an empty range silently.
    if (!item || !tree.isItem(item)) return {};
    return items_.lines(tree.itemData(item).number);
}

LineRange Document::itemSourceRange(plat::TreeItem item, const plat::TreeCtrl& tree) const {
    return shownLines(itemNumber(item, tree));
}

plat::TreeItem Document::findItemByLine(int line, const plat::TreeCtrl& tree, uint32_t skipFlags) const {
    for (plat::TreeItem item = tree.rootItem(); item;) {
        plat::TreeItemData data = tree.itemData(item);
        // Items carrying any of skipFlags, or whose records are not live, are neither matched nor
        // descended into.
        bool searchable = (data.flags & skipFlags) == 0 && items_.isLive(data.number);
        if (searchable && items_.lines(data.number).first == line) return item;
        item = nextInWalk(tree, item, plat::TREE_ROOT, searchable);
    }
    return plat::TREE_NULL;
}

plat::TreeItem Document::findNthBelow(int line, plat::TreeItem start, const plat::TreeCtrl& tree, int occurrence) const {
    if (!start) return plat::TREE_NULL;
    int seen = 0;
    for (plat::TreeItem item = firstInWalk(tree, start); item; item = nextInWalk(tree, item, start, true)) {
        int n = tree.itemData(item).number;
        // Occurrence 0 returns the first item whose shown lines start at line; a positive
        // occurrence counts items whose records start there, so 2 returns the second such item
        // below start.
        if (occurrence == 0) {
            if (shownLines(n).first == line) return item;
        } else if (items_.lines(n).first == line && ++seen == occurrence) {
            return item;
        }
    }
    return plat::TREE_NULL;
}

plat::TreeItem Document::findSelItem(int itemLine, int childLine, int occurrence, const plat::TreeCtrl& tree,
                                     bool exact) const {
    plat::TreeItem item = items_.handleAtLine(itemLine);
    if (item && childLine >= 0 && occurrence > 0) {
        uint32_t flags = tree.itemData(item).flags;
        // Only a real link item (TF_LINK without TF_MIRROR) is searched below for the wanted copy
        // of childLine.
        if ((flags & TF_LINK) && !(flags & TF_MIRROR)) item = findNthBelow(childLine, item, tree, occurrence);
    }
    if (!item && !exact) {
        TextPosition p = documentBuffer_->lastEditPosition();
        p.line = 0;
        documentBuffer_->setLastEditPosition(p);
        item = items_.handleAtLine(0);
    }
    return item;
}

plat::TreeItem Document::linkTopOf(plat::TreeItem item, const plat::TreeCtrl& tree, bool realOnly) const {
    // The search starts at the parent, so the item itself is never returned; realOnly passes over
    // mirrored link items.
    for (plat::TreeItem up = item ? tree.parentItem(item) : plat::TREE_NULL; up; up = tree.parentItem(up)) {
        uint32_t flags = tree.itemData(up).flags;
        if ((flags & TF_LINK) && !(realOnly && (flags & TF_MIRROR))) return up;
    }
    return plat::TREE_NULL;
}

int Document::countBefore(plat::TreeItem parent, plat::TreeItem target, int line, const plat::TreeCtrl& tree) const {
    if (!parent) return 0;
    int count = 0;
    // Counts matching items below parent up to and including target; 0 when target is not below
    // parent.
    for (plat::TreeItem item = firstInWalk(tree, parent); item; item = nextInWalk(tree, item, parent, true)) {
        if (items_.lines(tree.itemData(item).number).first == line) ++count;
        if (item == target) return count;
    }
    return 0;
}

int Document::makeSelState(plat::TreeItem item, SelectionState& out, const plat::TreeCtrl& tree, bool withTop) {
    int number = itemNumber(item, tree);
    if (!item) return number;
    uint32_t flags = tree.itemData(item).flags;
    bool mirror = (flags & TF_MIRROR) != 0;
    // The real link top is looked up only when withTop asks for it or the item is a mirror.
    plat::TreeItem top = (withTop || mirror) ? linkTopOf(item, tree, true) : plat::TREE_NULL;
    int own = items_.lines(number).first;
    out.linkTopLine = withTop && top ? itemLines(top, tree).first : -1;
    out.mirror = mirror;
    // A mirror fills the mirror fields and leaves itemLine -1; a plain item does the reverse.
    out.itemLine = mirror ? -1 : own;
    out.mirrorTopLine = mirror && top ? itemLines(top, tree).first : -1;
    out.mirrorItemLine = mirror ? own : -1;
    // occurrence is the same count findNthBelow uses, so findSelItem can later find this mirror
    // again under its link top.
    out.occurrence = mirror && top ? countBefore(top, item, own, tree) : 0;
    // An optional hook is told which item the state describes.
    if (hooks_.selectionIdentified) hooks_.selectionIdentified(item, out);
    return number;
}

}  // namespace pleko
