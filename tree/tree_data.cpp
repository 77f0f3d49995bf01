/*
 * Reads and writes the tree flags in an item's data word, and chooses the item's image from those
 * flags. setItemFlags merges new flags into the word, imageBaseFor picks an image base by flag
 * priority, and refreshItemImage adds one to that base. nextInSubtree steps depth-first through a
 * subtree without recursion.
 */
#include "tree/tree_data.h"

namespace pleko {

void setItemFlags(plat::TreeCtrl& tree, plat::TreeItem item, uint32_t flags, FlagMode mode) {
    if (!tree.isItem(item)) return;
    plat::TreeItemData data = tree.itemData(item);
    switch (mode) {
    case FlagMode::Replace:
        data.flags = flags;
        break;
    case FlagMode::Or:
        data.flags |= flags;
        break;
    case FlagMode::And:
        data.flags &= flags;
        break;
    }
    tree.setItemData(item, data);
}

int imageBaseFor(uint32_t flags) noexcept {
    if (flags & TF_LINK) return IMAGE_LINK;
    if (flags & TF_MIRROR) return IMAGE_MIRROR;
    if (flags & TF_LNKSRC) return IMAGE_LINK_SOURCE;
    if (flags & TF_INSRC) return IMAGE_IN_SOURCE;
    return IMAGE_PLAIN;
}

void refreshItemImage(plat::TreeCtrl& tree, plat::TreeItem item) {
    if (!tree.isItem(item)) return;
    int image = imageBaseFor(tree.itemData(item).flags);
    // An expanded link item that has children shows base 6 + 1, so 7.
    if (tree.isExpanded(item) && tree.hasChildren(item)) ++image;
    tree.setItemImage(item, image, image);
}

plat::TreeItem nextInSubtree(const plat::TreeCtrl& tree, plat::TreeItem item, plat::TreeItem top) {
    if (plat::TreeItem child = tree.childItem(item)) return child;
    // Climbs from item itself: the first item below top that has a next sibling gives the next
    // item, and reaching top ends the walk.
    for (plat::TreeItem up = item; up && up != top; up = tree.parentItem(up)) {
        if (plat::TreeItem next = tree.nextSiblingItem(up)) return next;
    }
    return plat::TREE_NULL;
}

}  // namespace pleko
