/*
 * Steps through the tree in pre-order, forward and backward, using only parent, child and sibling
 * queries, with a variant that treats items flagged TF_LINK or TF_MIRROR as closed.
 * nextAfterSubtree climbs ancestors until one has a next sibling; lastPlainChild picks the descent
 * target when stepping up without entering links.
 */
#include "tree/search_walk.h"

#include "document/tree_flags.h"

namespace pleko {

namespace {

// The item after item's whole subtree in pre-order.
plat::TreeItem nextAfterSubtree(const plat::TreeCtrl& tree, plat::TreeItem item) {
    // Climbs from item until it or an ancestor has a next sibling; reaching the top with none
    // gives null.
    for (plat::TreeItem at = item; at; at = tree.parentItem(at)) {
        if (plat::TreeItem sibling = tree.nextSiblingItem(at)) return sibling;
    }
    return plat::TREE_NULL;
}

// The last child of item that is no link item, null when there is none.
plat::TreeItem lastPlainChild(const plat::TreeCtrl& tree, plat::TreeItem item) {
    plat::TreeItem child = tree.lastChildItem(item);
    while (child && isLinkItem(tree, child)) child = tree.prevSiblingItem(child);
    return child;
}

}  // namespace

bool isLinkItem(const plat::TreeCtrl& tree, plat::TreeItem item) {
    return item && (tree.itemData(item).flags & (TF_LINK | TF_MIRROR)) != 0;
}

plat::TreeItem nextInPreOrder(const plat::TreeCtrl& tree, plat::TreeItem item) {
    if (!item) return plat::TREE_NULL;
    if (plat::TreeItem child = tree.childItem(item)) return child;
    return nextAfterSubtree(tree, item);
}

plat::TreeItem previousInPreOrder(const plat::TreeCtrl& tree, plat::TreeItem item) {
    if (!item) return plat::TREE_NULL;
    plat::TreeItem at = tree.prevSiblingItem(item);
    // With no previous sibling the parent comes next, or null at the first top-level item.
    if (!at) return tree.parentItem(item);
    while (plat::TreeItem last = tree.lastChildItem(at)) at = last;
    return at;
}

plat::TreeItem nextPlainItem(const plat::TreeCtrl& tree, plat::TreeItem item, bool down) {
    if (!item) return plat::TREE_NULL;
    if (down) {
        // A link item's children are never entered: from a link item the step goes straight past
        // its subtree.
        plat::TreeItem at = isLinkItem(tree, item) ? plat::TREE_NULL : tree.childItem(item);
        if (!at) at = nextAfterSubtree(tree, item);
        while (at && isLinkItem(tree, at)) at = nextAfterSubtree(tree, at);
        return at;
    }
    plat::TreeItem at = item;
    for (;;) {
        plat::TreeItem sibling = tree.prevSiblingItem(at);
        while (sibling && isLinkItem(tree, sibling)) sibling = tree.prevSiblingItem(sibling);
        if (sibling) {
            while (plat::TreeItem last = lastPlainChild(tree, sibling)) sibling = last;
            return sibling;
        }
        at = tree.parentItem(at);
        if (!at || !isLinkItem(tree, at)) return at;
        // Inside a link item's subtree: go on before the link item itself.
    }
}

}  // namespace pleko
