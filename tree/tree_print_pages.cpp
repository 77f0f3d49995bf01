/*
 * Splits the tree's shown items into printed pages once, in the constructor; the lookups then turn
 * a 1-based page number into a half-open index range over items().
 */
#include "tree/tree_print_pages.h"

#include <algorithm>

namespace pleko {

TreePrintPages::TreePrintPages(const plat::TreeCtrl& tree, int pageHeight, int itemHeight) {
    for (plat::TreeItem item = tree.rootItem(); item != plat::TREE_NULL; item = tree.nextVisibleItem(item))
        items_.push_back(item);
    // Example: page height 600 and item height 20 give 600 / 20 - 8 = 22 rows, so 45 items make
    // (45 - 1) / 22 + 1 = 3 pages, the last holding items 44 to 44.
    rows_ = std::max(1, std::max(0, pageHeight) / std::max(1, itemHeight) - TREE_PRINT_RESERVED_ROWS);
    const int count = static_cast<int>(items_.size());
    pages_ = count == 0 ? 1 : (count - 1) / rows_ + 1;
}

int TreePrintPages::firstItemOf(int page) const {
    if (page < 1 || page > pages_) return 0;
    return std::min(static_cast<int>(items_.size()), (page - 1) * rows_);
}

int TreePrintPages::endItemOf(int page) const {
    if (page < 1 || page > pages_) return 0;
    return std::min(static_cast<int>(items_.size()), page * rows_);
}

}  // namespace pleko
