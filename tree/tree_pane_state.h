#pragma once
// The state of one document's tree pane that the build, the link mirrors and the current item share.
// Item numbers are full ints; -1 means none. Line ranges are document-buffer lines ((-1, -2) = none).
#include <vector>

#include "document/document.h"
#include "document/line_range.h"
#include "platform/core/tree_item.h"

namespace pleko {

struct TreePaneState {
    int itemCount = 0;                          // items inserted by the last build
    plat::TreeItem firstItem;                   // tree item of item number 0
    plat::TreeItem selectedItem;                // the current item's tree item
    plat::TreeItem previousSelectedItem;
    int currentNumber = -1;                     // the current item; -1: none (nothing is stored back)
    int previousNumber = -1;
    LineRange currentRange;                     // the current item's own lines
    LineRange displayRange;                     // the lines loaded into the edit buffer
    LineRange enclosingLinkRange;               // for a current mirror: its nearest non-mirror ancestor
    plat::TreeItem currentLinkTop;              // the last link item (not a mirror) a user made current
    plat::TreeItem walkItem;                    // where a search or bookmark step stands
    SelectionState linkState;                   // the item a switch goes to, while the left item is stored
    std::vector<plat::TreeItem> allItems;       // collected by the build, document order
    std::vector<plat::TreeItem> linkItems;      // link items collected by the build, document order
    std::vector<plat::TreeItem> marked;         // the multi-selection
    bool building = false;                      // selection notifications are ignored meanwhile
    bool busy = false;                          // the text pane does not paint meanwhile
    bool inSelectionChange = false;
    bool inCommand = false;                     // a command runs: its own box keeps the marks
    int moveSteps = 0;                          // sibling places the move dialog moved (+ down)
    // Command-enable flags.
    bool linkCopyAllowed = false;
    bool linkCopyPending = false;
    bool moveSourceHereAllowed = false;
    bool moveAllowed = false;
    bool sortAllowed = false;
};

// Marks a command as running and clears the building and in-selection-change flags when it ends, on
// every exit.
class CommandFlagsScope {
public:
    explicit CommandFlagsScope(TreePaneState& state) : state_(state) { state_.inCommand = true; }
    ~CommandFlagsScope() {
        state_.building = false;
        state_.inSelectionChange = false;
        state_.inCommand = false;
    }
    CommandFlagsScope(const CommandFlagsScope&) = delete;
    CommandFlagsScope& operator=(const CommandFlagsScope&) = delete;

private:
    TreePaneState& state_;
};

}  // namespace pleko
