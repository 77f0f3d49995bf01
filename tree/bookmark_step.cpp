// Stepping from one bookmarked item to the next across the tree.
#include "document/bookmarks/bookmark_tree.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"

namespace pleko {

namespace {

// The group to go to from the current item's identity: the one after (before) its own group, or, when
// it has none, the first group past (before) its line; wrapping around. The list is in document order.
int stepTarget(const BookmarkList& list, bool down) {
    const int b = list.count();
    if (b == 1) return 0;
    const int own = list.hasPending() ? list.find(list.pending()) : -1;
    if (own >= 0) return down ? (own + 1) % b : (own + b - 1) % b;
    const int line = list.hasPending() ? list.pending().itemLine : -1;
    if (down) {
        for (int i = 0; i < b; ++i)
            if (list.group(i).itemLine > line) return i;
        return 0;
    }
    for (int i = b - 1; i >= 0; --i)
        if (list.group(i).itemLine < line) return i;
    return b - 1;
}

}  // namespace

bool OutlineTree::hasBookmarks() const {
    return outline_.bookmarks.count() > 0 || doc_.editBuffer().isMarked(-1);
}

bool OutlineTree::moveToItemWithMarks(bool down) {
    if (state_.building) return false;
    BookmarkList& list = outline_.bookmarks;
    // The item left keeps its marks: they go to its group before the step looks at the list.
    storeEditBufferMarks(list, doc_.editBuffer());
    list.sortByItemLine();
    while (list.count() > 0) {
        const int n = stepTarget(list, down);
        const plat::TreeItem item = bookmarkItem(list.group(n), tree_, doc_.items(), doc_.documentBuffer());
        if (item) return selectItem(item);
        list.removeAt(n);
    }
    return false;
}

}  // namespace pleko
