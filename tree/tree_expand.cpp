// Expanding and collapsing a whole branch, or the whole tree, from the commands.
#include "tree/outline_tree.h"

namespace pleko {

void OutlineTree::expandBranch(plat::TreeItem top, bool expand) {
    const plat::TreeAction action = expand ? plat::TreeAction::Expand : plat::TreeAction::Collapse;
    auto apply = [&](plat::TreeItem item) {
        if (!tree_.hasChildren(item)) return;
        tree_.expand(item, action);
        refreshItemImage(tree_, item);
    };
    if (top) {
        if (!tree_.isItem(top)) return;
        // A walk, not a recursion: a branch can be tens of thousands of items deep.
        for (plat::TreeItem item = top; item; item = nextInSubtree(tree_, item, top)) apply(item);
        return;
    }
    for (plat::TreeItem item = tree_.rootItem(); item; item = nextInSubtree(tree_, item, plat::TREE_ROOT)) apply(item);
    if (expand) {
        if (tree_.isItem(state_.selectedItem)) tree_.ensureVisible(state_.selectedItem);
        return;
    }
    // Everything folded: the first item becomes the current one, the typed text stored first.
    storeBeforeCommand();
    const plat::TreeItem first = tree_.rootItem();
    if (first && first != state_.selectedItem) selectItem(first);
    else if (first) setCurItem(true, first, false);
}

}  // namespace pleko
