// Sorting the selected item's siblings by their titles: the lines of each sibling's subtree are moved
// into the sorted order, all moves one tree step.
#include <algorithm>
#include <vector>

#include "document/subtree/subtree_lines.h"
#include "document/subtree/subtree_move.h"
#include "document/tree_undo.h"
#include "platform/core/wait_cursor.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"

namespace pleko {

namespace {

struct SiblingRange {
    int number = -1;
    int first = -1;
    int last = -1;
};

}  // namespace

bool OutlineTree::sortChildren() {
    CommandFlagsScope commandScope(state_);

    const plat::TreeItem selected = state_.selectedItem;
    if (!tree_.isItem(selected) || state_.currentNumber < 0) return false;
    if (!tree_.prevSiblingItem(selected) && !tree_.nextSiblingItem(selected)) return false;
    plat::WaitCursor wait;
    storeBeforeCommand();
    state_.building = true;
    clearMarks();

    // The siblings' subtrees in their current order (after the store, which may have moved lines).
    plat::TreeItem parent = tree_.parentItem(selected);
    if (!parent) parent = plat::TREE_ROOT;
    std::vector<SiblingRange> ranges;
    for (plat::TreeItem item = tree_.childItem(parent); item; item = tree_.nextSiblingItem(item)) {
        SiblingRange range;
        range.number = itemNumberOf(tree_, item);
        range.first = doc_.itemLines(range.number).first;
        range.last = range.first < 0 ? -1 : subtreeEnd(doc_.documentBuffer(), range.first);
        if (range.last < 0) return false;
        ranges.push_back(range);
    }
    tree_.sortChildren(parent);
    std::vector<int> sorted;
    for (plat::TreeItem item = tree_.childItem(parent); item; item = tree_.nextSiblingItem(item))
        sorted.push_back(itemNumberOf(tree_, item));

    // The selection follows the moved lines.
    SelectionState selection;
    identifyItem(doc_.items(), tree_, selected, selection, true);
    doc_.setSelection(selection);
    const TreeStepSelection before = stepSelectionOf(selection);
    bool opened = false;
    bool ok = true;
    SubtreeContext context = doc_.context();
    for (size_t i = 0; i < sorted.size() && ok; ++i) {
        const auto found = std::find_if(ranges.begin() + static_cast<std::ptrdiff_t>(i), ranges.end(),
                                        [&](const SiblingRange& r) { return r.number == sorted[i]; });
        if (found == ranges.end()) {
            ok = false;
            break;
        }
        const size_t j = static_cast<size_t>(found - ranges.begin());
        if (j == i) continue;
        if (!opened) {
            openTreeStep(doc_, before);
            opened = true;
        }
        // In front of the node info line of the range at i; the document's first item has none, its
        // place is line 0.
        const int to = std::max(ranges[i].first - 1, 0);
        SiblingRange moved = ranges[j];
        if (!moveTreeLines(context, to, moved.first, moved.last, true)) {
            ok = false;
            break;
        }
        const int length = moved.last - moved.first + 1;
        moved.last = ranges[i].first + length - 1;
        moved.first = ranges[i].first;
        for (size_t k = i; k < j; ++k) {
            ranges[k].first += length + 1;
            ranges[k].last += length + 1;
        }
        ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(j));
        ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(i), moved);
    }
    if (!opened) {
        // Already in order (or nothing could move): no step, no rebuild; the tree shows the text's order.
        if (!ok) makeTree(BUILD_AFTER_EDIT);
        return false;
    }
    closeTreeStep(doc_, stepSelectionOf(doc_.selection()));
    if (!ok) {
        const TreeUndoResult undone = undoTree(doc_);
        if (undone.hasSelection) doc_.setSelection(selectionOfStep(undone.selection));
    }
    makeTree(BUILD_AFTER_EDIT);
    doc_.editBuffer().undoRing().markSaved();
    doc_.refreshModified();
    notifyDocument();
    return ok;
}

}  // namespace pleko
