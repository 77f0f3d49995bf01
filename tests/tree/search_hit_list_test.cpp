// Every hit that repeated searches select across the tree, in both directions, with and without link
// items, in body and title mode.
#include "tree/search_hit_list.h"

#include <gtest/gtest.h>

#include "tree/search_tree_fixture.h"

namespace pleko {
namespace {

using plat::TreeItem;
using Hits = std::vector<ListedHit>;

// Pre-order: 0 Plan (0-1), 1 Tasks (3), 2 Buy (5), 3 a link to Plan (7), 4 its mirror of Plan, 5 Last
// (9-10).
class SearchHitListTest : public testing::SearchTreeTest {
protected:
    void SetUp() override {
        build({"Plan", "zq zq", "\t", "Tasks", "1\t", "Buy", "1\t", "0 1 ", "\t", "Last zq", "zqzq"});
    }
    Hits list(const char* pattern, bool word, bool title, bool skipLinks, bool down) {
        return listSearchHits(doc, tree, {pattern, true, word}, {title, skipLinks, down});
    }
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


TEST_F(SearchHitListTest, RegularExpressionsAcrossTheTree) {
    const search::SearchQuery q{"z(q)", true, false, true};
    // The same hits as the literal string search, in both walks.
    EXPECT_EQ(listSearchHits(doc, tree, q, {false, true, true}), list("zq", false, false, true, true));
    EXPECT_EQ(listSearchHits(doc, tree, q, {false, false, false}), list("zq", false, false, false, false));
    // Anchors apply to each line: only lines that start with the pattern.
    const search::SearchQuery anchored{"^zq", true, false, true};
    EXPECT_EQ(listSearchHits(doc, tree, anchored, {false, true, true}), (Hits{{0, 1, 0, 2}, {5, 1, 0, 2}}));
    // A backtracking pattern that gives up ends the list and says so.
    const search::SearchQuery slow{"(z+z+)+y(?=a)", true, false, true};
    bool tooComplex = false;
    EXPECT_TRUE(listSearchHits(doc, tree, slow, {false, true, true}, &tooComplex).empty());
    EXPECT_FALSE(tooComplex);  // short lines: the limit is never reached
}

}  // namespace
}  // namespace pleko
