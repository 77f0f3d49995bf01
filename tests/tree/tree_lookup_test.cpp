// Finding tree items by their records' lines, over the in-memory tree control.
#include "tree/tree_lookup.h"

#include <gtest/gtest.h>

#include "document/bookmarks/bookmark_tree.h"
#include "document/document_fixture.h"
#include "document/links/link_tree_walk.h"
#include "document/tree_flags.h"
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
        // The number passed to add is the item's record number in the document's table: Plan 0,
        // Tasks 1, Buy 2, the link 3, Last 4.
        plan = add(plat::TREE_ROOT, 0);
        tasks = add(plat::TREE_ROOT, 1);
        buy = add(tasks, 2);
        link = add(tasks, 3, TF_LINK);
        mirror = add(link, 0, TF_MIRROR);  // Plan shown under the link item
        last = add(plat::TREE_ROOT, 4);
        // handles grows in call order, which here is record order 0 to 4, so record n gets the nth
        // non-mirror item; the mirror shares record 0 with plan and is kept out of handles.
        for (int n = 0; n < doc.itemCount(); ++n) doc.setItemHandle(n, handles[static_cast<size_t>(n)]);
    }
    TreeItem add(TreeItem parent, int number, uint32_t flags = 0) {
        TreeItem item = tree.insertItem("item", parent);
        tree.setItemData(item, {flags, number});
        // Mirror items are left out so that handles stays one entry per record.
        if (!(flags & TF_MIRROR)) handles.push_back(item);
        return item;
    }

    plat::TreeCtrl tree;
    std::vector<TreeItem> handles;
    TreeItem plan, tasks, buy, link, mirror, last;
};

TEST_F(TreeLookupTest, FindsItemsByLine) {
    const ItemTable& items = doc.items();
    EXPECT_EQ(findItemByLine(items, tree, 5), buy);
    EXPECT_EQ(findItemByLine(items, tree, 0), plan);
    EXPECT_EQ(findItemByLine(items, tree, 4), plat::TREE_NULL);
    // Skipped flags are neither matched nor searched below.
    EXPECT_EQ(findItemByLine(items, tree, 7, TF_LINK), plat::TREE_NULL);
    EXPECT_EQ(findItemByLine(items, tree, 7), link);
    EXPECT_EQ(findNthBelow(doc, tree, 0, link, 1), mirror);
    EXPECT_EQ(findNthBelow(doc, tree, 0, link, 2), plat::TREE_NULL);
    EXPECT_EQ(findNthBelow(doc, tree, 5, tasks, 1), buy);
    EXPECT_EQ(findNthBelow(doc, tree, 0, tasks, 0), link);  // the link shows lines 0..1
    EXPECT_EQ(countBefore(items, tree, tasks, mirror, 0), 1);
    EXPECT_EQ(countBefore(items, tree, tasks, last, 0), 0);
    EXPECT_EQ(recordLinesOf(tree, items, buy), (LineRange{5, 5}));
    // An item's shown lines are those of its target, 0..1, while its record line is 7.
    EXPECT_EQ(shownLinesOf(doc, tree, link), (LineRange{0, 1}));
    EXPECT_EQ(checkedItemLines(doc, tree, last), (LineRange{9, 9}));
    EXPECT_EQ(linkTopOf(tree, mirror, true), link);
    EXPECT_EQ(linkTopOf(tree, buy, false), plat::TREE_NULL);
}

TEST_F(TreeLookupTest, SavedSelectionRoundTrip) {
    SelectionState state{};
    EXPECT_EQ(identifyItem(doc.items(), tree, mirror, state, true), 0);
    EXPECT_EQ(state, (SelectionState{.linkTopLine = 7, .mirror = true, .itemLine = -1, .mirrorTopLine = 7,
                                     .mirrorItemLine = 0, .occurrence = 1}));
    EXPECT_EQ(findSavedItem(doc, tree, state, true), mirror);
    EXPECT_EQ(identifyItem(doc.items(), tree, buy, state, true), 2);
    // A plain item records only its own line, 5, with both link lines set to -1.
    EXPECT_EQ(state, (SelectionState{.linkTopLine = -1, .itemLine = 5, .mirrorTopLine = -1}));
    EXPECT_EQ(findSavedItem(doc, tree, state, true), buy);
    // Nothing found: exact gives none, otherwise the first item and the caret line 0.
    const SelectionState gone{.linkTopLine = -1, .itemLine = 4, .mirrorTopLine = -1};
    EXPECT_EQ(findSavedItem(doc, tree, gone, true), plat::TREE_NULL);
    doc.documentBuffer().setLastEditPosition({3, 8});
    EXPECT_EQ(findSavedItem(doc, tree, gone, false), plan);
    EXPECT_EQ(doc.documentBuffer().lastEditPosition().line, 0);
}

TEST_F(TreeLookupTest, NullHandlesAreReported) {
    services.prompt.expectExact(QStringLiteral("data error ! hITEM == NULL (GetItemDataNum)"), plat::IDOK);
    // A checked read of a null handle reports through the prompt and returns 0; the line variant
    // below returns {-1, -1}.
    EXPECT_EQ(checkedItemNumber(tree, plat::TREE_NULL), 0);
    services.prompt.expectExact(QStringLiteral("data error ! hITEM == NULL (GetItemDataFlg)"), plat::IDOK);
    EXPECT_EQ(checkedItemFlags(tree, plat::TREE_NULL), 0u);
    services.prompt.expectExact(QStringLiteral("data error ! hItem == NULL (GetNodeLineNum_TB)"), plat::IDOK);
    EXPECT_EQ(checkedItemLines(doc, tree, plat::TREE_NULL), (LineRange{-1, -1}));
}

// The identity an item's bookmark group is stored under designates that item again.
TEST_F(TreeLookupTest, BookmarkIdentityDesignatesTheItemAgain) {
    const BookmarkGroup plain = bookmarkIdentity(doc, tree, buy);
    EXPECT_EQ(plain.itemLine, 5);
    EXPECT_TRUE(plain.path.empty());
    EXPECT_EQ(plain.first, 5);
    EXPECT_EQ(plain.last, 5);
    EXPECT_EQ(plain.occurrence, 0);
    const BookmarkGroup linked = bookmarkIdentity(doc, tree, link);
    EXPECT_EQ(linked.itemLine, 7);
    EXPECT_EQ(linked.first, 0);
    EXPECT_EQ(linked.last, 1);
    const BookmarkGroup below = bookmarkIdentity(doc, tree, mirror);
    EXPECT_EQ(below.itemLine, 7);
    EXPECT_EQ(below.path, std::vector<int>{0});
    EXPECT_EQ(below.occurrence, 1);
    // Each of the six items, mirror included, must come back from its own identity.
    for (TreeItem item : {plan, tasks, buy, link, mirror, last}) {
        const BookmarkGroup g = bookmarkIdentity(doc, tree, item);
        EXPECT_EQ(bookmarkItem(g, tree, doc.items(), doc.documentBuffer()), item) << g.itemLine;
    }
    // A null item yields an identity with itemLine -1.
    EXPECT_EQ(bookmarkIdentity(doc, tree, plat::TREE_NULL).itemLine, -1);
}

}  // namespace
}  // namespace pleko
