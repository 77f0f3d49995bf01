#pragma once
// The tree pane's view of a tree item's data word (item number and tree flags), the item images and the
// limits of a build. The data word is two fields of plat::TreeItemData; these helpers read and write
// them the way the tree logic needs. A stale handle reads as number -1 and no flags.
#include <cstdint>

#include "document/tree_flags.h"
#include "platform/core/tree_ctrl.h"

namespace pleko {

// The most items one build inserts; the next one stops the build with "Data Size Over ERROR".
inline constexpr int MAX_TREE_ITEMS = 65530;

// Image bases in the pane's icon strip; an expanded item with children shows base + 1.
enum ItemImage : int { IMAGE_PLAIN = 0, IMAGE_LINK_SOURCE = 2, IMAGE_IN_SOURCE = 4, IMAGE_LINK = 6, IMAGE_MIRROR = 8 };

// How setItemFlags combines: replace the flags, OR them in, or keep only the given ones.
enum class FlagMode : int { Replace = 0, Or = 1, And = 2 };

inline int itemNumberOf(const plat::TreeCtrl& tree, plat::TreeItem item) {
    return tree.isItem(item) ? tree.itemData(item).number : -1;
}
inline uint32_t itemFlagsOf(const plat::TreeCtrl& tree, plat::TreeItem item) {
    return tree.isItem(item) ? tree.itemData(item).flags : 0;
}
void setItemFlags(plat::TreeCtrl& tree, plat::TreeItem item, uint32_t flags, FlagMode mode);

// The image base for the flags: link, then mirror, then link source, then inside a source, else plain.
int imageBaseFor(uint32_t flags) noexcept;
// Sets the item's image from its flags and expanded state.
void refreshItemImage(plat::TreeCtrl& tree, plat::TreeItem item);

// The tree item after item in depth-first order, staying below top (TREE_NULL at the end). The whole
// tree is walked with top = TREE_ROOT.
plat::TreeItem nextInSubtree(const plat::TreeCtrl& tree, plat::TreeItem item, plat::TreeItem top);

}  // namespace pleko
