// Moving the selected item among its siblings with dialog 165: the moves are shown in the pane only,
// and OK moves the item's subtree lines to the place shown as one tree step.
#include <cstdlib>

#include "document/subtree/subtree_lines.h"
#include "document/subtree/subtree_move.h"
#include "document/tree_undo.h"
#include "platform/core/services.h"
#include "platform/core/wait_cursor.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"
#include "tree/tree_move_request.h"

namespace pleko {

bool OutlineTree::moveStep(int direction) {
    if (direction == 0 || !tree_.moveAmongSiblings(state_.selectedItem, direction < 0)) return false;
    state_.moveSteps += direction < 0 ? -1 : 1;
    return true;
}

bool OutlineTree::moveItems() {
    CommandFlagsScope commandScope(state_);

    const plat::TreeItem selected = state_.selectedItem;
    if (!tree_.isItem(selected) || state_.currentNumber < 0) return false;
    if (!tree_.prevSiblingItem(selected) && !tree_.nextSiblingItem(selected)) return false;
    storeBeforeCommand();
    // The store may have rebuilt nothing but changed lines; the pane's item is still the one selected.
    clearMarks();
    state_.building = true;
    state_.moveSteps = 0;

    TreeMoveRequest request;
    request.step = [this](int direction) { return moveStep(direction); };
    const bool accepted = plat::runDialog(request);
    const int steps = state_.moveSteps;
    if (!accepted) {
        // The pane goes back to the order before the dialog.
        for (int i = 0; i < std::abs(steps); ++i) moveStep(steps > 0 ? -1 : 1);
    }
    state_.moveSteps = 0;
    if (!accepted || steps == 0) return false;

    plat::WaitCursor wait;
    const int number = itemNumberOf(tree_, selected);
    const int first = doc_.itemLines(number).first;
    const int last = first < 0 ? -1 : subtreeEnd(doc_.documentBuffer(), first);
    // Down by n: in front of the node info line that ends the n-th next sibling (the first one counted
    // is the item's own); up by n: in front of the n-th previous sibling's node info line.
    const int to = last < 0 ? -1 : doc_.siblingInfoLine(steps > 0 ? steps + 1 : steps, first, last);

    SelectionState selection;
    identifyItem(doc_.items(), tree_, selected, selection, true);
    doc_.setSelection(selection);
    openTreeStep(doc_, stepSelectionOf(selection));
    SubtreeContext context = doc_.context();
    const bool moved = to >= 0 && moveTreeLines(context, to, first, last, true);
    closeTreeStep(doc_, stepSelectionOf(doc_.selection()));
    // Built again either way: after a refused move the pane shows the document's order.
    makeTree(BUILD_AFTER_EDIT);
    doc_.editBuffer().undoRing().markSaved();
    doc_.refreshModified();
    notifyDocument();
    return moved;
}

}  // namespace pleko
