// The marked items (the multi-selection) as the commands see them: ordered by their first lines and
// turned into the document's selected ranges.
#include <algorithm>

#include "document/subtree/subtree_lines.h"
#include "tree/outline_tree.h"

namespace pleko {

void OutlineTree::clearMarks() {
    for (plat::TreeItem item : state_.marked)
        if (tree_.isItem(item)) setItemFlags(tree_, item, ~TF_MARK, FlagMode::And);
    state_.marked.clear();
    outline_.selectedRanges.ranges.clear();
}

int OutlineTree::collectMarked(bool addRanges) {
    std::vector<plat::TreeItem>& marked = state_.marked;
    std::erase_if(marked, [this](plat::TreeItem item) { return !tree_.isItem(item); });
    // A mirror's number is the real item it shows, so its lines are the real item's.
    auto firstLine = [this](plat::TreeItem item) { return doc_.itemLines(itemNumberOf(tree_, item)).first; };
    std::stable_sort(marked.begin(), marked.end(),
                     [&](plat::TreeItem a, plat::TreeItem b) { return firstLine(a) < firstLine(b); });
    if (addRanges) {
        for (plat::TreeItem item : marked) {
            const int first = firstLine(item);
            const int last = first >= 0 ? subtreeEnd(doc_.documentBuffer(), first) : -1;
            if (last >= 0) outline_.selectedRanges.ranges.push_back({first, last});
        }
    }
    return static_cast<int>(marked.size());
}

bool OutlineTree::collectRanges() {
    outline_.selectedRanges.ranges.clear();
    if (collectMarked(true) > 0) return !outline_.selectedRanges.ranges.empty();
    const plat::TreeItem selected = state_.selectedItem;
    if (!tree_.isItem(selected)) return false;
    const LineRange own = doc_.itemLines(itemNumberOf(tree_, selected));
    if (!own.valid()) return false;
    const int last = subtreeEnd(doc_.documentBuffer(), own.first);
    if (last < 0) return false;
    outline_.selectedRanges.ranges = {LineRange{own.first, last}};
    return true;
}

}  // namespace pleko
