#pragma once
// SelectionState: how a tree item is found again after the tree was built anew, by the lines of the
// records involved (item numbers and tree handles do not survive a build). A plain item is named by the
// first line of its record; an item shown below a link item (a mirror) by the link top's first line, its
// own first line and which of the tree items below that top starting at that line it is. Its lines follow
// line changes as start lines (mapLines).
#include "document/line_shift_events.h"

namespace pleko {

struct SelectionState {
    int linkTopLine = 0;      // first line of the nearest real link item above the item (when asked), -1 none
    bool mirror = false;      // the item is a mirror (shown below a link item)
    int itemLine = 0;         // plain items: first line of the item's record; -1 for mirrors
    int mirrorTopLine = 0;    // mirrors: first line of the link top's record; -1 otherwise
    int mirrorItemLine = -1;  // mirrors: first line of the item's own record; -1 otherwise
    int occurrence = 0;       // mirrors: 1-based occurrence below the link top; 0 otherwise

    friend bool operator==(const SelectionState&, const SelectionState&) = default;
};

// Every line of the state mapped as a start line.
void mapLines(SelectionState& state, const LineReplace& change);
void mapLines(SelectionState& state, const LineMove& move);

}  // namespace pleko
