// Every hit that repeated searches select across the tree, in both directions, with and without link
// items, in body and title mode.
#include "tree/search_hit_list.h"

#include <gtest/gtest.h>

#include "document/document_fixture.h"
#include "document/tree_flags.h"

namespace pleko {
namespace {

using plat::TreeItem;
using Hits = std::vector<ListedHit>;

// Pre-order: 0 Plan (0-1), 1 Tasks (3), 2 Buy (5), 3 a link to Plan (7), 4 its mirror of Plan, 5 Last
// (9-10).
class SearchHitListTest : public testing::DocumentTest {
protected:
    void SetUp() override {
        load({"Plan", "zq zq", "\t", "Tasks", "1\t", "Buy", "1\t", "0 1 ", "\t", "Last zq", "zqzq"});
        const TreeItem plan = add(plat::TREE_ROOT, 0);
        const TreeItem tasks = add(plat::TREE_ROOT, 1);
        add(tasks, 2);
        const TreeItem link = add(tasks, 3, TF_LINK);
        add(link, 0, TF_MIRROR);
        add(plat::TREE_ROOT, 4);
        (void)plan;
        for (int n = 0; n < doc.itemCount(); ++n) doc.setItemHandle(n, handles[static_cast<size_t>(n)]);
    }
    TreeItem add(TreeItem parent, int number, uint32_t flags = 0) {
        TreeItem item = tree.insertItem("item", parent);
        tree.setItemData(item, {flags, number});
        if (!(flags & TF_MIRROR)) handles.push_back(item);
        return item;
    }
    Hits list(const char* pattern, bool word, bool title, bool skipLinks, bool down) {
        return listSearchHits(doc, tree, {pattern, true, word}, {title, skipLinks, down});
    }

    plat::TreeCtrl tree;
    std::vector<TreeItem> handles;
};

TEST_F(SearchHitListTest, BodyModeBothWaysWithAndWithoutLinkItems) {
    const Hits skipping = {{0, 1, 0, 2}, {0, 1, 3, 2}, {5, 0, 5, 2}};
    EXPECT_EQ(list("zq", true, false, true, true), skipping);
    const Hits walking = {{0, 1, 0, 2}, {0, 1, 3, 2}, {3, 1, 0, 2}, {3, 1, 3, 2},
                          {4, 1, 0, 2}, {4, 1, 3, 2}, {5, 0, 5, 2}};
    EXPECT_EQ(list("zq", true, false, false, true), walking);
    EXPECT_EQ(list("zq", true, false, false, false), Hits(walking.rbegin(), walking.rend()));
    EXPECT_EQ(list("zq", true, false, true, false), Hits(skipping.rbegin(), skipping.rend()));
    // String search finds the two in "zqzq" too.
    const Hits strings = list("zq", false, false, true, true);
    ASSERT_EQ(strings.size(), 5u);
    EXPECT_EQ(strings[3], (ListedHit{5, 1, 0, 2}));
    EXPECT_EQ(strings[4], (ListedHit{5, 1, 2, 2}));
}

TEST_F(SearchHitListTest, TitleModeAndMissingPatterns) {
    EXPECT_EQ(list("zq", true, true, true, true), (Hits{{5, 0, 5, 2}}));
    // The link item shows its source, so its title is "Plan" as well.
    EXPECT_EQ(list("Plan", true, true, false, true), (Hits{{0, 0, 0, 4}, {3, 0, 0, 4}, {4, 0, 0, 4}}));
    EXPECT_EQ(list("Plan", true, true, true, true), (Hits{{0, 0, 0, 4}}));
    EXPECT_TRUE(list("none", true, false, false, true).empty());
    EXPECT_TRUE(list("", true, false, false, true).empty());
}

}  // namespace
}  // namespace pleko
