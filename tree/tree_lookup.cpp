/*
 * Finds tree items from record lines, and describes an item by lines so it can be found again
 * after a rebuild. All walks share nextInWalk, which goes depth-first below a top item and can
 * skip an item's children. identifyItem fills a SelectionState that findSavedItem resolves through
 * the item table's line handles. Repeats of a record below one link item are told apart by
 * countBefore.
 */
#include "tree/tree_lookup.h"

#include "document/links/link_tree_walk.h"
#include "document/tree_flags.h"
#include "platform/core/message_box.h"

namespace pleko {

namespace {

// Depth-first order below `top` (top itself excluded when top is TREE_ROOT): the item after `item`,
// descending into its children when `descend`; null when the walk leaves top's subtree.
plat::TreeItem nextInWalk(const plat::TreeCtrl& tree, plat::TreeItem item, plat::TreeItem top, bool descend) {
    if (descend) {
        plat::TreeItem child = tree.childItem(item);
        if (child) return child;
    }
    // An item's next sibling follows it, else the next sibling of its nearest ancestor that has
    // one. Stopping at top means top's own siblings are never visited.
    while (item && item != top) {
        plat::TreeItem sibling = tree.nextSiblingItem(item);
        if (sibling) return sibling;
        item = tree.parentItem(item);
        if (!item && top == plat::TREE_ROOT) return plat::TREE_NULL;
    }
    return plat::TREE_NULL;
}

// First item of a walk below top.
plat::TreeItem firstInWalk(const plat::TreeCtrl& tree, plat::TreeItem top) {
    // For the whole tree the walk starts at the first top-level item; otherwise it starts at top's
    // first child, so top itself is not visited.
    return top == plat::TREE_ROOT ? tree.rootItem() : tree.childItem(top);
}

// The record's lines of a tree item, none for a null or stale handle.
LineRange recordLines(const ItemTable& items, const plat::TreeCtrl& tree, plat::TreeItem item) {
    if (!item || !tree.isItem(item)) return {};
    return items.lines(tree.itemData(item).number);
}

}  // namespace

int checkedItemNumber(const plat::TreeCtrl& tree, plat::TreeItem item) {
    if (!item) {
        plat::messageBoxCp932("data error ! hITEM == NULL (GetItemDataNum)");
        return 0;
    }
    return tree.itemData(item).number;
}

uint32_t checkedItemFlags(const plat::TreeCtrl& tree, plat::TreeItem item) {
    if (!item) {
        plat::messageBoxCp932("data error ! hITEM == NULL (GetItemDataFlg)");
        return 0;
    }
    return tree.itemData(item).flags;
}

LineRange checkedItemLines(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem item) {
    if (!item) {
        plat::messageBoxCp932("data error ! hItem == NULL (GetNodeLineNum_TB)");
        return {-1, -1};
    }
    return doc.itemLines(tree.itemData(item).number);
}

LineRange shownLinesOf(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem item) {
    return doc.shownLines(checkedItemNumber(tree, item));
}

plat::TreeItem findItemByLine(const ItemTable& items, const plat::TreeCtrl& tree, int line, uint32_t skipFlags) {
    for (plat::TreeItem item = tree.rootItem(); item;) {
        plat::TreeItemData data = tree.itemData(item);
        // An item with a skipped flag or a dead record is not matched. Passing searchable as
        // descend also keeps the walk out of its children.
        bool searchable = (data.flags & skipFlags) == 0 && items.isLive(data.number);
        if (searchable && items.lines(data.number).first == line) return item;
        item = nextInWalk(tree, item, plat::TREE_ROOT, searchable);
    }
    return plat::TREE_NULL;
}

plat::TreeItem findNthBelow(const Document& doc, const plat::TreeCtrl& tree, int line, plat::TreeItem start,
                            int occurrence) {
    if (!start) return plat::TREE_NULL;
    int seen = 0;
    for (plat::TreeItem item = firstInWalk(tree, start); item; item = nextInWalk(tree, item, start, true)) {
        int n = tree.itemData(item).number;
        // Occurrence 0 compares shown lines. Any other value compares the record's own lines and
        // counts matches, so occurrence 2 returns the second item below start whose record starts
        // at line.
        if (occurrence == 0) {
            if (doc.shownLines(n).first == line) return item;
        } else if (doc.items().lines(n).first == line && ++seen == occurrence) {
            return item;
        }
    }
    return plat::TREE_NULL;
}

int countBefore(const ItemTable& items, const plat::TreeCtrl& tree, plat::TreeItem parent, plat::TreeItem target,
                int line) {
    if (!parent) return 0;
    int count = 0;
    for (plat::TreeItem item = firstInWalk(tree, parent); item; item = nextInWalk(tree, item, parent, true)) {
        // Counting comes before the target test, so the target itself is counted: a target that is
        // the first match gives 1.
        if (items.lines(tree.itemData(item).number).first == line) ++count;
        if (item == target) return count;
    }
    return 0;
}

plat::TreeItem linkTopOf(const plat::TreeCtrl& tree, plat::TreeItem item, bool realOnly) {
    for (plat::TreeItem up = item ? tree.parentItem(item) : plat::TREE_NULL; up; up = tree.parentItem(up)) {
        uint32_t flags = tree.itemData(up).flags;
        // With realOnly, a link item that is also a mirror is passed over and the climb goes on to
        // a higher one.
        if ((flags & TF_LINK) && !(realOnly && (flags & TF_MIRROR))) return up;
    }
    return plat::TREE_NULL;
}

int identifyItem(const ItemTable& items, const plat::TreeCtrl& tree, plat::TreeItem item, SelectionState& out,
                 bool withTop) {
    int number = checkedItemNumber(tree, item);
    if (!item) return number;
    uint32_t flags = tree.itemData(item).flags;
    bool mirror = (flags & TF_MIRROR) != 0;
    // A mirror always needs its real link top to be named; other items look it up only when
    // withTop asks.
    plat::TreeItem top = (withTop || mirror) ? linkTopOf(tree, item, true) : plat::TREE_NULL;
    int own = items.lines(number).first;
    out.linkTopLine = withTop && top ? recordLines(items, tree, top).first : -1;
    out.mirror = mirror;
    // A mirror is named by its link top's line, its own record line and an occurrence count, and
    // itemLine -1 marks this case. Its record line can recur below one link item.
    out.itemLine = mirror ? -1 : own;
    out.mirrorTopLine = mirror && top ? recordLines(items, tree, top).first : -1;
    out.mirrorItemLine = mirror ? own : -1;
    out.occurrence = mirror && top ? countBefore(items, tree, top, item, own) : 0;
    return number;
}

plat::TreeItem findSavedItem(Document& doc, const plat::TreeCtrl& tree, const SelectionState& saved, bool exact) {
    const bool mirror = saved.mirror || saved.itemLine < 0;
    const int itemLine = mirror ? saved.mirrorTopLine : saved.itemLine;
    if (itemLine < 0 && exact) return plat::TREE_NULL;
    const ItemTable& items = doc.items();
    plat::TreeItem item = items.handleAtLine(itemLine);
    // Only a real link item (TF_LINK without TF_MIRROR) is searched below for the occurrence-th
    // item starting at mirrorItemLine; otherwise the handle at the top line stands.
    if (item && saved.mirrorItemLine >= 0 && saved.occurrence > 0) {
        uint32_t flags = tree.itemData(item).flags;
        if ((flags & TF_LINK) && !(flags & TF_MIRROR))
            item = findNthBelow(doc, tree, saved.mirrorItemLine, item, saved.occurrence);
    }
    if (!item && !exact) {
        LineBuffer& buffer = doc.documentBuffer();
        TextPosition p = buffer.lastEditPosition();
        p.line = 0;
        buffer.setLastEditPosition(p);
        item = items.handleAtLine(0);
    }
    return item;
}

BookmarkGroup bookmarkIdentity(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem item) {
    BookmarkGroup g;
    if (!item || !tree.isItem(item)) return g;
    const ItemTable& items = doc.items();
    const LineRange shown = shownRangeOf(tree, items, doc.documentBuffer(), item);
    if (!shown.valid()) return g;
    if (!(tree.itemData(item).flags & TF_MIRROR)) {
        g.itemLine = recordLines(items, tree, item).first;
    } else {
        const plat::TreeItem top = linkTopOf(tree, item, true);
        if (!top) return g;
        g.itemLine = recordLines(items, tree, top).first;
        // Inserting at the front while climbing toward top makes path run from top's child down to
        // item, so its back is item's own record line.
        for (plat::TreeItem up = item; up && up != top; up = tree.parentItem(up))
            g.path.insert(g.path.begin(), recordLines(items, tree, up).first);
        g.occurrence = countBefore(items, tree, top, item, g.path.back());
    }
    g.first = shown.first;
    g.last = shown.last;
    return g;
}

}  // namespace pleko
