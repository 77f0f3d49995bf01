// Bookmarks across items: an item's marks are taken over when it becomes current and go back to its
// group when it is left; the step to the next or previous marked item in document order, wrapping, with
// groups that no longer designate an item dropped; the stored selection found by a build after open.
#include "document/view_state.h"
#include "tree/tree_fixture.h"

namespace pleko::testing {
namespace {

class BookmarkStepTest : public EditCommandTest {
protected:
    // Marks line `line` of the edit buffer (the current item's text).
    void mark(int line) { doc.editBuffer().toggleMark(line); }
    std::string list() { return doc.outline().bookmarks.toString(); }
};

TEST_F(BookmarkStepTest, MarksFollowTheirItem) {
    mark(1);
    ASSERT_TRUE(pane.selectItem(find("B")));
    EXPECT_EQ(list(), "0,0,1,0,-2,");
    EXPECT_FALSE(doc.editBuffer().isMarked(-1));
    ASSERT_TRUE(pane.selectItem(find("A")));
    EXPECT_TRUE(doc.editBuffer().isMarked(1));
    // Every mark removed: the group goes when the item is left.
    mark(1);
    ASSERT_TRUE(pane.selectItem(find("C")));
    EXPECT_EQ(list(), "");
    EXPECT_FALSE(pane.hasBookmarks());
    expectClean();
}

TEST_F(BookmarkStepTest, StepsInDocumentOrderAndWraps) {
    ASSERT_TRUE(pane.selectItem(find("C")));
    mark(0);
    ASSERT_TRUE(pane.selectItem(find("A")));
    mark(0);
    ASSERT_TRUE(pane.selectItem(find("B")));
    EXPECT_TRUE(pane.hasBookmarks());
    // From B, which has none: down is C, then A (wrapped); up from A is C.
    ASSERT_TRUE(pane.moveToItemWithMarks(true));
    EXPECT_EQ(pane.currentNumber(), 3);
    ASSERT_TRUE(pane.moveToItemWithMarks(true));
    EXPECT_EQ(pane.currentNumber(), 0);
    EXPECT_TRUE(doc.editBuffer().isMarked(0));
    ASSERT_TRUE(pane.moveToItemWithMarks(false));
    EXPECT_EQ(pane.currentNumber(), 3);
    ASSERT_TRUE(pane.selectItem(find("B1")));
    ASSERT_TRUE(pane.moveToItemWithMarks(false));
    EXPECT_EQ(pane.currentNumber(), 0);
    expectClean();
}

TEST_F(BookmarkStepTest, TheOnlyMarkedItemIsSelectedAgain) {
    mark(0);
    ASSERT_TRUE(pane.moveToItemWithMarks(true));
    EXPECT_EQ(pane.currentNumber(), 0);
    EXPECT_TRUE(doc.editBuffer().isMarked(0));
}

TEST_F(BookmarkStepTest, AGroupThatNamesNoItemIsDroppedAndTheStepGoesOn) {
    // A group for lines that are no item, then C's.
    doc.outline().bookmarks.fromString("4,4,4,0,-1,8,8,8,0,-1,", doc.documentBuffer().lineCount());
    ASSERT_TRUE(pane.moveToItemWithMarks(true));
    EXPECT_EQ(pane.currentNumber(), 3);
    EXPECT_EQ(list(), "8,8,8,0,-1,");
    doc.outline().bookmarks.fromString("4,4,4,0,-1,", doc.documentBuffer().lineCount());
    doc.editBuffer().clearMarks();
    EXPECT_FALSE(pane.moveToItemWithMarks(true));
    EXPECT_EQ(list(), "");
    EXPECT_EQ(pane.currentNumber(), 3);
}

// The view state read before the build names the item the build selects (top_Ln, chld_Ln, ord_n).
TEST_F(TreeTest, TheStoredSelectionIsFoundByTheBuildAfterOpen) {
    load({"A", "\t", "B", "1\t", "B1", "\t", "C"});
    doc.setSelection(selectionFromProfile(6, -1, 0));
    pane.makeTree(BUILD_AFTER_OPEN);
    EXPECT_EQ(pane.currentNumber(), 3);
    // Past the end or nothing there: the first item.
    doc.setSelection(selectionFromProfile(5, -1, 0));
    pane.makeTree(BUILD_AFTER_OPEN);
    EXPECT_EQ(pane.currentNumber(), 0);
}

}  // namespace
}  // namespace pleko::testing
