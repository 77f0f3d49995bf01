#pragma once
// The current item: the one item whose text the edit buffer holds. This is what the text pane and the
// window need from the tree pane (the shell wires them; textview/ does not include tree/):
//
//  - currentNumber() / currentRange(): the item shown (-1 / none after a failed build, until the user
//    selects an item; nothing is stored back while there is none).
//  - selectItem(item) / selectNumber(n): the user's switch. The edit buffer is stored back into the
//    document buffer first (trailing blanks removed, later lines shifted, the left item's title and
//    every shown copy of a link source refreshed), then the new item is loaded into the edit buffer.
//  - storeCurrentItem(extra): before saving or opening another file: stores the edit buffer back and
//    loads the same item again, so edit buffer and document buffer agree (extra 1 from save/open).
//  - refreshTitleFromEditBuffer(): a click in the pane: the selected item's title becomes line 0 of the
//    edit buffer, nothing is stored.
//  - setCurrentItemListener(): called after every switch and every build with the new number; the text
//    pane marks its layout stale and repaints. busyChanged tells when the pane must not paint.
//
// Cost: a switch is O(lines of the two items) plus O(link lines) when the stored item changed its line
// count, plus the rebuild of every shown copy when the item lies in a link source.
#include <functional>

#include "document/line_range.h"
#include "platform/core/tree_item.h"

namespace pleko {

struct CurrentItemListener {
    // The current item changed (number -1: none); the edit buffer holds its text.
    std::function<void(int number)> currentChanged;
    // The build started (true) or ended (false): no painting from the document meanwhile.
    std::function<void(bool busy)> busyChanged;
    // A title of the tree changed or the document became modified.
    std::function<void()> documentChanged;
};

class CurrentItem {
public:
    virtual ~CurrentItem() = default;
    virtual int currentNumber() const = 0;
    virtual LineRange currentRange() const = 0;
    virtual plat::TreeItem currentTreeItem() const = 0;
    // The user selects item: store back, load. False when item is not an item of the tree.
    virtual bool selectItem(plat::TreeItem item) = 0;
    // The same by item number (the tree item of that record).
    virtual bool selectNumber(int number) = 0;
    virtual void storeCurrentItem(int extra) = 0;
    virtual void refreshTitleFromEditBuffer() = 0;
    virtual void setCurrentItemListener(CurrentItemListener listener) = 0;
};

}  // namespace pleko
