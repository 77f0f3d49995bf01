// The next item holding a hit after the current one: by the document pass or the walk with link items,
// both ways, the hit in the item's own lines, the Shift stop, and the box each unfound end shows.
#include "tree/search_next_item.h"

#include <gtest/gtest.h>

#include "tree/search_tree_fixture.h"

namespace pleko {
namespace {

using Outcome = NextItemHit::Outcome;

class SearchNextItemTest : public testing::SearchTreeTest {
protected:
    void SetUp() override {
        build({"Plan", "zq zq", "\t", "Tasks", "1\t", "Buy", "1\t", "0 1 ", "\t", "Last zq", "zqzq"});
    }
    NextItemHit next(plat::TreeItem from, bool skipLinks, bool down, std::function<bool()> stop = {}) {
        return searchNextItem(doc, tree, from, {"zq", true, true}, false, skipLinks, down, stop);
    }
};

TEST_F(SearchNextItemTest, FindsTheNextItemBothWaysWithTheHitInItsOwnLines) {
    struct Case {
        bool skipLinks;
        bool down;
        plat::TreeItem expected;
        search::SearchHit hit;
    };
    const Case cases[] = {
        {true, true, last, {0, 5, 7}},     // the link item and its mirror are passed over
        {false, true, link, {1, 0, 2}},    // the link item shows Plan's text
        {true, false, plan, {1, 3, 5}},    // upward: the item's last hit
        {false, false, mirror, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        const NextItemHit found = next(c.down ? plan : last, c.skipLinks, c.down);
        EXPECT_EQ(found.outcome, Outcome::Found) << c.skipLinks << c.down;
        EXPECT_EQ(found.item, c.expected) << c.skipLinks << c.down;
        EXPECT_EQ(found.hit, c.hit) << c.skipLinks << c.down;
    }
    EXPECT_EQ(next(last, true, true).outcome, Outcome::NotFound);
    EXPECT_EQ(next(plan, false, false).outcome, Outcome::NotFound);
    EXPECT_EQ(next(plan, false, true, [] { return true; }).outcome, Outcome::Stopped);
}

TEST_F(SearchNextItemTest, EachUnfoundEndHasItsBox) {
    EXPECT_TRUE(nextItemMessage(Outcome::Found, "zq").isEmpty());
    EXPECT_EQ(nextItemMessage(Outcome::NotFound, "zq"), QStringLiteral(u" zq  \n\n は見つかりませんでした !"));
    EXPECT_EQ(nextItemMessage(Outcome::Stopped, "zq"), QStringLiteral(u"中止しました !"));
    EXPECT_EQ(nextItemMessage(Outcome::NoItemForHit, "zq"), QStringLiteral("node find error (TreeSrchUpDw)"));
    EXPECT_EQ(nextItemMessage(Outcome::TooComplex, "zq"), QStringLiteral(u"検索パターンが複雑すぎます"));
}

}  // namespace
}  // namespace pleko
