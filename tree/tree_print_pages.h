#pragma once
// TreePrintPages: the pages of a printed tree. The items shown (every ancestor expanded) in next-visible
// order, R of them a page: R = page height / item height - 8, at least 1 (a big font on a small page still
// prints a row a page). Page p shows items (p - 1)R ... pR - 1; a tree without items prints one empty page.
// Cost: one walk over the shown items; memory one handle each.
#include <vector>

#include "platform/core/tree_ctrl.h"

namespace pleko {

// Rows a printed tree page holds besides its items (title, footer and the margins around them).
constexpr int TREE_PRINT_RESERVED_ROWS = 8;

class TreePrintPages {
public:
    // pageHeight and itemHeight in screen pixels.
    TreePrintPages(const plat::TreeCtrl& tree, int pageHeight, int itemHeight);

    const std::vector<plat::TreeItem>& items() const noexcept { return items_; }
    int rowsPerPage() const noexcept { return rows_; }
    int pageCount() const noexcept { return pages_; }
    // Index in items() of page p's first item and one past its last (empty for a page out of range).
    int firstItemOf(int page) const;
    int endItemOf(int page) const;

private:
    std::vector<plat::TreeItem> items_;
    int rows_ = 1;
    int pages_ = 1;
};

}  // namespace pleko
