// The search's steps over the tree: pre-order both ways over every item, and the steps that pass over
// link items and everything under them.
#include "tree/search_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/tree_flags.h"

namespace pleko {
namespace {

using plat::TreeItem;

// 0 A
//   1 A1
//     2 A1a
//   3 L (link) -> 4 M (mirror) -> 5 M1 (mirror)
//   6 A2
// 7 L2 (link, top level)
// 8 B
//   9 L3 (link, the only child)
class SearchWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        const TreeItem a = add(plat::TREE_ROOT, 0);
        const TreeItem a1 = add(a, 1);
        add(a1, 2);
        const TreeItem l = add(a, 3, TF_LINK);
        const TreeItem m = add(l, 4, TF_MIRROR);
        add(m, 5, TF_MIRROR);
        add(a, 6);
        add(plat::TREE_ROOT, 7, TF_LINK);
        const TreeItem b = add(plat::TREE_ROOT, 8);
        add(b, 9, TF_LINK);
    }
    TreeItem add(TreeItem parent, int number, uint32_t flags = 0) {
        TreeItem item = tree.insertItem("item", parent);
        tree.setItemData(item, {flags, number});
        items.push_back(item);
        return item;
    }
    // The numbers met by repeating step from item number `from` until it gives null.
    template <class Step>
    std::vector<int> walk(int from, Step step) {
        std::vector<int> out;
        for (TreeItem at = step(items[static_cast<size_t>(from)]); at; at = step(at)) {
            out.push_back(tree.itemData(at).number);
            if (out.size() > items.size()) break;  // a cycle would be a fault
        }
        return out;
    }

    plat::TreeCtrl tree;
    std::vector<TreeItem> items;
};

TEST_F(SearchWalkTest, PreOrderBothWaysVisitsEveryItemOnce) {
    EXPECT_EQ(walk(0, [&](TreeItem i) { return nextInPreOrder(tree, i); }),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(walk(9, [&](TreeItem i) { return previousInPreOrder(tree, i); }),
              (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(nextInPreOrder(tree, plat::TREE_NULL));
    EXPECT_FALSE(previousInPreOrder(tree, plat::TREE_NULL));
}

TEST_F(SearchWalkTest, PlainStepsPassOverLinkItemsAndTheirSubtrees) {
    EXPECT_EQ(walk(0, [&](TreeItem i) { return nextPlainItem(tree, i, true); }), (std::vector<int>{1, 2, 6, 8}));
    EXPECT_EQ(walk(8, [&](TreeItem i) { return nextPlainItem(tree, i, false); }), (std::vector<int>{6, 2, 1, 0}));
    // Starting on a link item or inside its mirrored subtree.
    EXPECT_EQ(walk(3, [&](TreeItem i) { return nextPlainItem(tree, i, true); }), (std::vector<int>{6, 8}));
    EXPECT_EQ(walk(5, [&](TreeItem i) { return nextPlainItem(tree, i, true); }), (std::vector<int>{6, 8}));
    EXPECT_EQ(walk(5, [&](TreeItem i) { return nextPlainItem(tree, i, false); }), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(walk(9, [&](TreeItem i) { return nextPlainItem(tree, i, false); }), (std::vector<int>{8, 6, 2, 1, 0}));
    EXPECT_TRUE(walk(9, [&](TreeItem i) { return nextPlainItem(tree, i, true); }).empty());
}

TEST(SearchWalk, ThousandLinkItemsInARow) {
    plat::TreeCtrl tree;
    const TreeItem first = tree.insertItem("first");
    tree.setItemData(first, {0, 0});
    for (int n = 1; n <= 1000; ++n) tree.setItemData(tree.insertItem("link"), {TF_LINK, n});
    const TreeItem last = tree.insertItem("last");
    tree.setItemData(last, {0, 1001});
    EXPECT_EQ(nextPlainItem(tree, first, true), last);
    EXPECT_EQ(nextPlainItem(tree, last, false), first);
    EXPECT_FALSE(nextPlainItem(tree, first, false));
}

}  // namespace
}  // namespace pleko
