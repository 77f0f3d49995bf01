#include "document/item_table.h"

#include <gtest/gtest.h>

#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"

namespace pleko {
namespace {

using plat::TreeItem;

class ItemTableTest : public plat::testing::ServicesFixture {
protected:
    void SetUp() override {
        // Plan (0-1), Tasks (3), Buy (5), a link to Plan (7).
        table.add(0, 1, TreeItem{1});
        table.add(3, 3, TreeItem{2});
        table.add(5, 5, TreeItem{3});
        table.add(7, 7, TreeItem{4}, /*link=*/0);
    }
    void expectConsistent() {
        std::string why;
        EXPECT_TRUE(table.checkInvariants(&why)) << why;
    }
    ItemTable table;
};

TEST_F(ItemTableTest, RangesByMode) {
    using M = ItemTable::RangeMode;
    EXPECT_EQ(table.range(0), (LineRange{0, 1}));
    EXPECT_EQ(table.range(3, M::LinkSource), (LineRange{0, 1}));
    EXPECT_EQ(table.range(3, M::LinkSourceAndLinkLine), (LineRange{0, 7}));
    // An ordinary item of several lines has no link source.
    EXPECT_EQ(table.range(0, M::LinkSource), LineRange{});
    table.free(1);
    EXPECT_EQ(table.range(1), LineRange{});
    expectConsistent();
}

TEST_F(ItemTableTest, BadNumbersAreReported) {
    services.prompt.expectExact("data over error (GetNodeLineNum_TB) data_n = 9, dmax = 4", plat::IDOK);
    EXPECT_EQ(table.range(9), LineRange{});
    services.prompt.expectExact("data over error (GetNode_hItem)", plat::IDOK);
    EXPECT_EQ(table.handle(-1), plat::TREE_NULL);
    table.setLink(3, 40);
    services.prompt.expectExact("link data over error (GetNodeLineNum_TB) data_n = 40, dmax = 4", plat::IDOK);
    EXPECT_EQ(table.range(3, ItemTable::RangeMode::LinkSource), LineRange{});
    services.prompt.expectExact("Link Data ERROR (Chng_HItem)", plat::IDOK);
    EXPECT_EQ(table.changeHandle(TreeItem{77}, TreeItem{78}), -1);
    services.prompt.expectExact("Link Data ERROR (Chng_HItem)", plat::IDOK);
    EXPECT_EQ(table.changeHandleAtLine(4, TreeItem{78}), -1);
    ItemTable empty;
    EXPECT_EQ(empty.range(0), LineRange{});  // an empty table answers quietly
}

TEST_F(ItemTableTest, LookupsByLine) {
    EXPECT_EQ(table.handleAtLine(5), TreeItem{3});
    EXPECT_EQ(table.handleAtLine(4), plat::TREE_NULL);
    EXPECT_EQ(table.numberContaining(1), 0);
    EXPECT_EQ(table.numberContaining(2), -1);  // a node info line
    EXPECT_EQ(table.numberContaining(7), 3);
    EXPECT_EQ(table.changeHandleAtLine(3, TreeItem{20}), 1);
    EXPECT_EQ(table.handle(1), TreeItem{20});
    EXPECT_EQ(table.changeHandle(TreeItem{20}, TreeItem{21}), 1);
    // A freed record no longer answers for its line, and a new record may take the line.
    table.free(2);
    EXPECT_EQ(table.handleAtLine(5), plat::TREE_NULL);
    EXPECT_EQ(table.add(5, 6, TreeItem{30}), 4);
    EXPECT_EQ(table.numberContaining(6), 4);
    expectConsistent();
}

TEST_F(ItemTableTest, ShiftMovesLaterRecordsOnly) {
    // Item 0 grew from 2 to 4 lines.
    table.setLines(0, 0, 3);
    table.shiftAfter(0, 2, 0);
    EXPECT_EQ(table.range(0), (LineRange{0, 3}));
    EXPECT_EQ(table.range(1), (LineRange{5, 5}));
    EXPECT_EQ(table.range(3), (LineRange{9, 9}));
    // Lines 4..6 deleted: the record starting at 5 lost its lines and is freed, later ones move up.
    table.shiftAfter(4, -3, -1);
    EXPECT_FALSE(table.isLive(1));
    EXPECT_EQ(table.range(2), (LineRange{4, 4}));
    EXPECT_EQ(table.range(3), (LineRange{6, 6}));
    expectConsistent();
}

TEST_F(ItemTableTest, TwoRecordsNeverClaimOneLine) {
    int n = table.add(3, 4, TreeItem{40});
    EXPECT_FALSE(table.isLive(1));
    EXPECT_EQ(table.handleAtLine(3), TreeItem{40});
    EXPECT_EQ(table.record(n).last, 4);
    // A record registered without a handle is not live until it gets one.
    int late = table.add(11, 11, plat::TREE_NULL);
    EXPECT_EQ(table.numberAtLine(11), -1);
    table.setHandle(late, TreeItem{50});
    EXPECT_EQ(table.numberAtLine(11), late);
    expectConsistent();
}

TEST_F(ItemTableTest, LinkLineRecordsAreTracked) {
    table.setLinkLine(3, true);
    table.setLinkLine(3, true);
    EXPECT_EQ(table.linkLineRecords(), std::vector<int>{3});
    table.add(7, 7, TreeItem{9}, -1, 3);  // overwriting a record forgets what it was
    EXPECT_TRUE(table.linkLineRecords().empty());
    expectConsistent();
}

}  // namespace
}  // namespace pleko
