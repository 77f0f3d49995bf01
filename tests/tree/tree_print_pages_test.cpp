// The printed tree's pages: shown items in next-visible order, closed branches left out, rows per page
// from the page and item heights (at least one), every shown item on exactly one page.
#include "tree/tree_print_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace pleko {
namespace {

// Items "0" ... with `children` children each, those of every other item collapsed.
struct Tree {
    plat::TreeCtrl ctrl;
    int shown = 0;
    Tree(int top, int children) {
        for (int i = 0; i < top; ++i) {
            const plat::TreeItem item = ctrl.insertItem(std::to_string(i));
            ++shown;
            for (int c = 0; c < children; ++c) ctrl.insertItem(std::to_string(i) + "." + std::to_string(c), item);
            if (children > 0 && i % 2 == 0) {
                ctrl.expand(item, plat::TreeAction::Expand);
                shown += children;
            }
        }
    }
};

TEST(TreePrintPagesTest, RowsAndPagesFromTheHeights) {
    struct Row {
        const char* name;
        int top;
        int children;
        int pageHeight;
        int itemHeight;
        int rows;
        int pages;
    } rows[] = {
        {"exactly R items", 10, 0, 18 * 18, 18, 10, 1},
        {"R + 1 items", 11, 0, 18 * 18, 18, 10, 2},
        {"closed branches do not count", 4, 3, 18 * 18, 18, 10, 1},  // 4 + 2 x 3 = 10 shown
        {"no items: one page", 0, 0, 18 * 18, 18, 10, 1},
        {"big item height on a small page: one row", 3, 0, 400, 200, 1, 3},
        {"no page height", 2, 0, 0, 18, 1, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Tree t(r.top, r.children);
        const TreePrintPages pages(t.ctrl, r.pageHeight, r.itemHeight);
        EXPECT_EQ(static_cast<int>(pages.items().size()), t.shown);
        EXPECT_EQ(pages.rowsPerPage(), r.rows);
        EXPECT_EQ(pages.pageCount(), r.pages);
    }
}

TEST(TreePrintPagesTest, EveryShownItemOnceInDisplayOrder) {
    Tree t(25, 4);
    const TreePrintPages pages(t.ctrl, 15 * 20, 20);  // 7 rows a page
    std::vector<plat::TreeItem> printed;
    for (int p = 1; p <= pages.pageCount(); ++p) {
        EXPECT_LE(pages.endItemOf(p) - pages.firstItemOf(p), pages.rowsPerPage());
        for (int i = pages.firstItemOf(p); i < pages.endItemOf(p); ++i) printed.push_back(pages.items()[i]);
    }
    std::vector<plat::TreeItem> shown;
    for (plat::TreeItem i = t.ctrl.rootItem(); i != plat::TREE_NULL; i = t.ctrl.nextVisibleItem(i)) shown.push_back(i);
    EXPECT_EQ(printed, shown);
    for (const plat::TreeItem item : printed) EXPECT_TRUE(t.ctrl.isShown(item));
    EXPECT_EQ(pages.firstItemOf(pages.pageCount() + 1), pages.endItemOf(pages.pageCount() + 1));
}

}  // namespace
}  // namespace pleko
