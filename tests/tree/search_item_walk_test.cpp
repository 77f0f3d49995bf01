// The search across the tree with link items: the walk reads each item as it shows (a link item as its
// source's text), never wraps, stops when asked, and its hit lies where the loaded item holds it.
#include "tree/search_item_walk.h"

#include <gtest/gtest.h>

#include "tree/search_tree_fixture.h"

namespace pleko {
namespace {

using Outcome = ItemWalkResult::Outcome;
using plat::TreeItem;

// 0 Plan (0-1, "zq" in the body); 1 Tasks (3) with 2 Buy (5) and 3 a link to Plan (7) showing a mirror
// of Plan; 4 Last (9-10).
class SearchItemWalkTest : public testing::SearchTreeTest {
protected:
    void SetUp() override {
        build({"Plan", "first zq idea", "\t", "Tasks", "1\t", "Buy", "1\t", "0 1 ", "\t", "Last zq", "end"});
    }
    ItemWalkResult walk(TreeItem from, const char* pattern, bool title, bool down) {
        return searchItemWalk(doc, tree, from, {pattern, true, true}, title, down);
    }
    // The bytes of the hit in the item's text as loaded into the edit buffer.
    std::string hitText(const ItemWalkResult& r) {
        doc.loadItemText(r.itemNumber, true, true);
        return doc.editBuffer().lineText(r.hit.line).substr(static_cast<size_t>(r.hit.start),
                                                             static_cast<size_t>(r.hit.end - r.hit.start));
    }
};

TEST_F(SearchItemWalkTest, ALinkItemIsSearchedAsItsSourcesText) {
    ItemWalkResult r = walk(buy, "zq", false, true);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, link);
    EXPECT_EQ(r.hit, (search::SearchHit{1, 6, 8}));
    EXPECT_EQ(hitText(r), "zq");
    r = walk(link, "zq", false, true);  // then the mirror of Plan under it
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, mirror);
    r = walk(mirror, "zq", false, true);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, last);
    EXPECT_EQ(r.hit, (search::SearchHit{0, 5, 7}));
    EXPECT_EQ(hitText(r), "zq");
    EXPECT_EQ(walk(last, "zq", false, true).outcome, Outcome::NotFound);  // never wraps
}

TEST_F(SearchItemWalkTest, UpwardInReversePreOrder) {
    ItemWalkResult r = walk(last, "zq", false, false);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, mirror);
    r = walk(tasks, "zq", false, false);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, plan);
    EXPECT_EQ(walk(plan, "zq", false, false).outcome, Outcome::NotFound);
}

TEST_F(SearchItemWalkTest, TitleModeReadsTitlesOnly) {
    ItemWalkResult r = walk(plan, "zq", true, true);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, last);
    EXPECT_EQ(r.hit.line, 0);
    EXPECT_EQ(walk(plan, "idea", true, true).outcome, Outcome::NotFound);
    r = walk(last, "Plan", true, false);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, mirror);
}

TEST_F(SearchItemWalkTest, TheStopEndsTheWalkAfterAnItem) {
    int asked = 0;
    ItemWalkResult r = searchItemWalk(doc, tree, plan, {"none", true, true}, false, true, [&] {
        ++asked;
        return true;
    });
    EXPECT_EQ(r.outcome, Outcome::Stopped);
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace pleko
