// Copy and paste from the pane: the subtree goes in before the selected item, or into it when it is
// empty, and one undo takes the paste back.
#include "tree_fixture.h"

namespace pleko::testing {
namespace {

using TreeCopyPasteTest = EditCommandTest;

TEST_F(TreeCopyPasteTest, PasteGoesBeforeTheSelectedItemAsOneStep) {
    ASSERT_TRUE(pane.selectItem(find("B")));
    ASSERT_TRUE(pane.copyItems());
    EXPECT_TRUE(doc.transfer().isFrom(doc.id()));
    EXPECT_FALSE(pane.canTreeUndo());  // a copy changes no line
    ASSERT_TRUE(pane.selectItem(find("C")));
    ASSERT_TRUE(pane.pasteItems());
    EXPECT_EQ(text(), "A|/a1|/>|/B|/b1|/1>|/B1|/>|/B|/b1|/1>|/B1|/>|/C/");
    EXPECT_EQ(dump(), "A#0; B#1; .B1#2; B#3; .B1#4; C#5");
    EXPECT_TRUE(doc.isModified());
    expectClean();

    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), original);
    EXPECT_FALSE(pane.canTreeUndo());
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(pane.treeRedo());
    EXPECT_EQ(text(), "A|/a1|/>|/B|/b1|/1>|/B1|/>|/B|/b1|/1>|/B1|/>|/C/");
    expectClean();
}

TEST_F(TreeCopyPasteTest, PasteIntoAnEmptyItemFillsIt) {
    ASSERT_TRUE(pane.selectItem(find("B1")));
    ASSERT_TRUE(pane.copyItems());
    ASSERT_TRUE(pane.selectItem(find("A")));
    ASSERT_GE(pane.addNewItem(OutlineTree::AddMode::AddChild), 0);
    ASSERT_TRUE(pane.pasteItems());
    EXPECT_EQ(text(), "A|/a1|/1>|/B1|/>|/B|/b1|/1>|/B1|/>|/C/");
    EXPECT_EQ(dump(), "A#0; .B1#1; B#2; .B1#3; C#4");
    // The add and the paste are two steps.
    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), "A|/a1|/1>|/|/>|/B|/b1|/1>|/B1|/>|/C/");
    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), original);
    expectClean();
}

TEST_F(TreeCopyPasteTest, TypedTextIsStoredBeforeCopyAndPaste) {
    ASSERT_TRUE(pane.selectItem(find("B1")));
    setEditText({"B1 typed"});
    ASSERT_TRUE(pane.copyItems());
    ASSERT_TRUE(pane.selectItem(find("C")));
    setEditText({"C typed"});
    ASSERT_TRUE(pane.pasteItems());
    EXPECT_EQ(text(), "A|/a1|/>|/B|/b1|/1>|/B1 typed|/>|/B1 typed|/>|/C typed/");
    expectClean();
}

TEST_F(TreeCopyPasteTest, NothingToPasteChangesNothing) {
    EXPECT_FALSE(pane.pasteItems());
    EXPECT_EQ(text(), original);
    EXPECT_FALSE(pane.canTreeUndo());
    expectClean();
}

}  // namespace
}  // namespace pleko::testing
