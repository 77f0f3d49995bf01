#pragma once
// The search's walk over the tree: pre-order steps forward and backward (every item, link items and the
// mirrored items under them included), and the same steps passing over link items and their subtrees,
// for the search that reads item texts from the document buffer.
#include "platform/core/tree_ctrl.h"

namespace pleko {

// A link item or a mirrored item under one (TF_LINK or TF_MIRROR).
bool isLinkItem(const plat::TreeCtrl& tree, plat::TreeItem item);

// The next item in pre-order: the first child; else the next sibling; else the next sibling of the
// nearest ancestor that has one. Null after the last item.
plat::TreeItem nextInPreOrder(const plat::TreeCtrl& tree, plat::TreeItem item);
// The previous item in pre-order: the previous sibling's deepest last descendant; else the parent.
// Null before the first item.
plat::TreeItem previousInPreOrder(const plat::TreeCtrl& tree, plat::TreeItem item);

// The next (down) or previous item in pre-order that is no link item, never entering a link item's
// subtree (from a link item downward, its subtree is passed over too). Null when there is none.
plat::TreeItem nextPlainItem(const plat::TreeCtrl& tree, plat::TreeItem item, bool down);

}  // namespace pleko
