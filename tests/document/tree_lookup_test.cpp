// Finding tree items by their records' lines, over the in-memory tree control.
#include <gtest/gtest.h>

#include "document/tree_flags.h"
#include "document_fixture.h"
#include "platform/core/message_box.h"
#include "platform/core/tree_ctrl.h"

namespace pleko {
namespace {

using plat::TreeItem;

// Plan (0-1); Tasks (3) with Buy (5) and a link to Plan (7) shown as a mirror of Plan; Last (9).
class TreeLookupTest : public testing::DocumentTest {
protected:
    void SetUp() override {
        load({"Plan", "first idea", "\t", "Tasks", "1\t", "Buy", "1\t", "0 1 ", "\t", "Last", ""});
        // The number given to add is the item's index in document order, from 0 for Plan to 4 for
        // Last.
        plan = add(plat::TREE_ROOT, 0);
        tasks = add(plat::TREE_ROOT, 1);
        buy = add(tasks, 2);
        link = add(tasks, 3, TF_LINK);
        mirror = add(link, 0, TF_MIRROR);  // Plan shown under the link item
        last = add(plat::TREE_ROOT, 4);
        // Binds document item n to handles[n], so the non-mirror calls to add must run in
        // item-number order.
        for (int n = 0; n < doc.itemCount(); ++n) doc.setItemHandle(n, handles[static_cast<size_t>(n)]);
    }
    TreeItem add(TreeItem parent, int number, uint32_t flags = 0) {
        TreeItem item = tree.insertItem("item", parent);
        tree.setItemData(item, {flags, number});
        // Mirrors are left out of handles so that its index keeps matching the document's item
        // numbers.
        if (!(flags & TF_MIRROR)) handles.push_back(item);
        return item;
    }

    plat::TreeCtrl tree;
    // One tree handle per document item, excluding the mirror.
    std::vector<TreeItem> handles;
    TreeItem plan, tasks, buy, link, mirror, last;
};

TEST_F(TreeLookupTest, FindsItemsByLine) {
    EXPECT_EQ(doc.findItemByLine(5, tree), buy);
    EXPECT_EQ(doc.findItemByLine(0, tree), plan);
    EXPECT_EQ(doc.findItemByLine(4, tree), plat::TREE_NULL);
    // Skipped flags are neither matched nor searched below.
    EXPECT_EQ(doc.findItemByLine(7, tree, TF_LINK), plat::TREE_NULL);
    EXPECT_EQ(doc.findItemByLine(7, tree), link);
    EXPECT_EQ(doc.findNthBelow(0, link, tree, 1), mirror);
    EXPECT_EQ(doc.findNthBelow(0, link, tree, 2), plat::TREE_NULL);
    EXPECT_EQ(doc.findNthBelow(5, tasks, tree, 1), buy);
    EXPECT_EQ(doc.findNthBelow(0, tasks, tree, 0), link);  // the link shows lines 0..1
    EXPECT_EQ(doc.countBefore(tasks, mirror, 0, tree), 1);
    EXPECT_EQ(doc.countBefore(tasks, last, 0, tree), 0);
    EXPECT_EQ(doc.itemLines(buy, tree), (LineRange{5, 5}));
    // The link's source range comes from its link line "0 1 ", which names Plan's lines.
    EXPECT_EQ(doc.itemSourceRange(link, tree), (LineRange{0, 1}));
    EXPECT_EQ(doc.nodeLinesOf(last, tree), (LineRange{9, 9}));
}

TEST_F(TreeLookupTest, SavedSelectionRoundTrip) {
    SelectionState state{};
    // For a mirror the state keeps the link's line (7), the mirrored item's line (0) and an
    // occurrence count.
    EXPECT_EQ(doc.makeSelState(mirror, state, tree, true), 0);
    EXPECT_EQ(state, (SelectionState{.linkTopLine = 7, .mirror = true, .itemLine = -1, .mirrorTopLine = 7,
                                     .mirrorItemLine = 0, .occurrence = 1}));
    EXPECT_EQ(doc.findSelItem(state.mirrorTopLine, state.mirrorItemLine, state.occurrence, tree, true), mirror);
    EXPECT_EQ(doc.makeSelState(buy, state, tree, true), 2);
    EXPECT_EQ(state, (SelectionState{.linkTopLine = -1, .itemLine = 5, .mirrorTopLine = -1}));
    EXPECT_EQ(doc.findSelItem(state.itemLine, state.mirrorItemLine, state.occurrence, tree, true), buy);
    // Nothing found: exact gives none, otherwise the first item and the caret line 0.
    EXPECT_EQ(doc.findSelItem(4, -1, 0, tree, true), plat::TREE_NULL);
    doc.documentBuffer().setLastEditPosition({3, 8});
    EXPECT_EQ(doc.findSelItem(4, -1, 0, tree, false), plan);
    EXPECT_EQ(doc.documentBuffer().lastEditPosition().line, 0);
}

TEST_F(TreeLookupTest, NullHandlesAreReported) {
    // Each lookup on a null handle raises exactly this prompt and returns a neutral value: 0, 0u
    // or {-1, -1}.
    services.prompt.expectExact(QStringLiteral("data error ! hITEM == NULL (GetItemDataNum)"), plat::IDOK);
    EXPECT_EQ(doc.itemNumber(plat::TREE_NULL, tree), 0);
    services.prompt.expectExact(QStringLiteral("data error ! hITEM == NULL (GetItemDataFlg)"), plat::IDOK);
    EXPECT_EQ(doc.itemFlags(plat::TREE_NULL, tree), 0u);
    services.prompt.expectExact(QStringLiteral("data error ! hItem == NULL (GetNodeLineNum_TB)"), plat::IDOK);
    EXPECT_EQ(doc.nodeLinesOf(plat::TREE_NULL, tree), (LineRange{-1, -1}));
}

}  // namespace
}  // namespace pleko
