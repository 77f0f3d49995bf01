#pragma once
// The bookmark list against the tree, the edit buffer and the profile.
//
// A group designates a tree item: with no path, the item whose record starts at L, provided the range it
// shows is still the group's (first, last); with a path, the walk from L's item down through the children
// whose records start at p1 .. pk. Groups that designate nothing are pruned after the tree is built.
//
// The text pane's marks live in the edit buffer while an item is shown: they are taken from the list
// when the item is opened and stored back (replacing the item's group) when it is left or saved.
#include <QString>

#include "document/bookmarks/bookmark_list.h"
#include "document/item_table.h"
#include "platform/core/tree_ctrl.h"
#include "storage/line_buffer.h"

namespace plat {
class Profile;
}

namespace pleko {

// Get_HItem_BookMarkChild: the tree item a group designates, or null. A group with a path but no
// occurrence, or a path no child matches, shows "link child BookMark data error !
// (Get_HItem_BookMarkChild)".
plat::TreeItem bookmarkItem(const BookmarkGroup& group, const plat::TreeCtrl& tree, const ItemTable& items,
                            const LineBuffer& document);

// ResolveBookMarks: drops every group that designates no tree item; returns how many went.
int resolveBookmarks(BookmarkList& list, const plat::TreeCtrl& tree, const ItemTable& items,
                     const LineBuffer& document);

// The profile key "bookmark" of the document's section (its full path). Reading keeps the well-formed
// groups whose lines lie below lineCount; returns the number of groups dropped.
int readBookmarkProfile(BookmarkList& list, plat::Profile& profile, const QString& section, int lineCount);
bool writeBookmarkProfile(const BookmarkList& list, plat::Profile& profile, const QString& section);

// SyncBookMarks(true): the edit buffer's marks replace the pending item's group (no marks remove it).
// Nothing when no item is pending.
void storeEditBufferMarks(BookmarkList& list, const LineBuffer& edit);
// The pending item's marks put on the edit buffer (its marks are replaced); marks past its text are
// left out. Returns the number of marks set.
int loadEditBufferMarks(const BookmarkList& list, LineBuffer& edit);

}  // namespace pleko
