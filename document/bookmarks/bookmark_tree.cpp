/*
 * Ties bookmark groups to tree items, to the profile and to the edit buffer's marks. bookmarkItem
 * resolves a group either by the shown range of the item at L or by walking children by record
 * start line, and resolveBookmarks uses it to prune the list. storeEditBufferMarks and
 * loadEditBufferMarks move marks between the pending group and the edit buffer, so the marks must
 * be stored before the pending identity changes, or they land in the new item's group.
 */
#include "document/bookmarks/bookmark_tree.h"

#include "document/links/link_tree_walk.h"
#include "platform/core/message_box.h"
#include "platform/core/profile.h"

namespace pleko {

namespace {

const QString BOOKMARK_KEY = QStringLiteral("bookmark");

void childError() { plat::messageBox(QStringLiteral("link child BookMark data error ! (Get_HItem_BookMarkChild)")); }

}  // namespace

plat::TreeItem bookmarkItem(const BookmarkGroup& group, const plat::TreeCtrl& tree, const ItemTable& items,
                            const LineBuffer& document) {
    // The handle from the table must be non-null and also be an item of the tree before it is
    // used.
    plat::TreeItem item = items.handleAtLine(group.itemLine);
    if (group.path.empty()) {
        if (!item || !tree.isItem(item)) return plat::TREE_NULL;
        LineRange shown = shownRangeOf(tree, items, document, item);
        // If the item's shown range has changed, the group no longer designates it.
        return shown == LineRange{group.first, group.last} ? item : plat::TREE_NULL;
    }
    // The occurrence is checked before L's item is looked up, so the error message shows even when
    // L names no item. The walk below does not use the occurrence any further.
    if (group.occurrence <= 0) {
        childError();
        return plat::TREE_NULL;
    }
    if (!item || !tree.isItem(item)) return plat::TREE_NULL;
    for (int line : group.path) {
        plat::TreeItem found = plat::TREE_NULL;
        // The first child whose record starts at the path line is taken.
        for (plat::TreeItem c = tree.childItem(item); c; c = tree.nextSiblingItem(c)) {
            if (recordLinesOf(tree, items, c).first == line) {
                found = c;
                break;
            }
        }
        if (!found) {
            childError();
            return plat::TREE_NULL;
        }
        item = found;
    }
    return item;
}

int resolveBookmarks(BookmarkList& list, const plat::TreeCtrl& tree, const ItemTable& items,
                     const LineBuffer& document) {
    // All flags are computed before anything is removed, so the indices stay valid while the
    // groups are checked.
    std::vector<bool> drop(static_cast<size_t>(list.count()), false);
    for (int i = 0; i < list.count(); ++i)
        drop[static_cast<size_t>(i)] = !bookmarkItem(list.group(i), tree, items, document);
    return list.removeWhere(drop);
}

int readBookmarkProfile(BookmarkList& list, plat::Profile& profile, const QString& section, int lineCount) {
    return list.fromString(profile.getStringCp932(section, BOOKMARK_KEY), lineCount);
}

bool writeBookmarkProfile(const BookmarkList& list, plat::Profile& profile, const QString& section) {
    return profile.writeStringCp932(section, BOOKMARK_KEY, list.toString());
}

void storeEditBufferMarks(BookmarkList& list, const LineBuffer& edit) {
    if (!list.hasPending()) return;
    std::vector<int> marks;
    // The marks are taken in the edit buffer's order; store sorts and dedupes them.
    for (int i = 0; i < edit.markCount(); ++i) marks.push_back(edit.markAt(i));
    list.store(list.pending(), std::move(marks));
}

int loadEditBufferMarks(const BookmarkList& list, LineBuffer& edit) {
    // The marks are cleared even when nothing is pending, so an item with no group shows no marks.
    edit.clearMarks();
    if (!list.hasPending()) return 0;
    int i = list.find(list.pending());
    if (i < 0) return 0;
    int set = 0;
    for (int k : list.group(i).marks) {
        // Marks at or past the edit buffer's line count are skipped and not counted. Stored marks
        // are unique, so toggling sets each one once.
        if (k >= edit.lineCount()) continue;
        edit.toggleMark(k);
        ++set;
    }
    return set;
}

}  // namespace pleko
