// Sorting siblings: the subtrees' lines in title order as one tree step, the same item selected, undo
// giving back the bytes; siblings already in order leave nothing to undo.
#include "tree_fixture.h"

namespace pleko::testing {
namespace {

using TreeSortTest = TreeTest;

// One row per case: name labels the trace, lines are the document's lines, select is the title
// selected before sorting, text the expected buffer dump and tree the expected pane dump.
struct SortCase {
    const char* name;
    std::vector<std::string> lines;
    const char* select;
    const char* text;
    const char* tree;
};

TEST_F(TreeSortTest, SiblingsTakeTitleOrderAsOneStepAndUndoGivesBackTheBytes) {
    const SortCase cases[] = {
        {"top level, the first item moves off line 0",
         {"C", "c1", "\t", "a", "a1", "1\t", "a2", "\t", "B"},
         "B",
         "a|/a1|/1>|/a2|/>|/B|/>|/C|/c1/",
         "a#0; .a2#1; B#2; C#3"},
        {"top level, an item moves onto line 0",
         {"B", "\t", "C", "\t", "A", "a1", "1\t", "A1"},
         "C",
         "A|/a1|/1>|/A1|/>|/B|/>|/C/",
         "A#0; .A1#1; B#2; C#3"},
        {"children of one item, the rest untouched",
         {"P", "1\t", "z", "z1", "2\t", "zz", "1\t", "y", "1\t", "x", "\t", "Q"},
         "y",
         "P|/1>|/x|/1>|/y|/1>|/z|/z1|/2>|/zz|/>|/Q/",
         "P#0; .x#1; .y#2; .z#3; ..zz#4; Q#5"},
        {"case ignored, equal titles keep their order",
         {"b", "\t", "B", "\t", "a", "first", "\t", "A", "second"},
         "a",
         "a|/first|/>|/A|/second|/>|/b|/>|/B/",
         "a#0; A#1; b#2; B#3"},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.lines);
        pane.makeTree(BUILD_SELECT_FIRST);
        // Recorded per case, after loading, because each case loads different lines.
        const std::string original = bufferDump(doc.documentBuffer());
        ASSERT_TRUE(pane.selectItem(find(c.select)));

        EXPECT_TRUE(pane.sortChildren());
        EXPECT_EQ(bufferDump(doc.documentBuffer()), c.text);
        EXPECT_EQ(dump(), c.tree);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), c.select);
        // rfind from position 0 returns 0 only when the edit text begins with the selected title.
        EXPECT_EQ(editText().rfind(c.select, 0), 0u) << "the selected item stays loaded: " << editText();
        EXPECT_TRUE(doc.isModified());
        expectClean();

        EXPECT_TRUE(pane.treeUndo());
        EXPECT_EQ(bufferDump(doc.documentBuffer()), original);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), c.select);
        EXPECT_FALSE(doc.isModified());
        EXPECT_FALSE(pane.canTreeUndo());  // all moves were one step
        EXPECT_TRUE(pane.treeRedo());
        EXPECT_EQ(bufferDump(doc.documentBuffer()), c.text);
        EXPECT_EQ(dump(), c.tree);
        expectClean();
    }
}

// B's own children b2 and b1 are out of order, but only B's siblings A, B and C are compared, and
// they are already in order. So nothing changes.
TEST_F(TreeSortTest, SiblingsInOrderLeaveNoStepAndNoRebuild) {
    load({"A", "\t", "B", "1\t", "b2", "1\t", "b1", "\t", "C"});
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_TRUE(pane.selectItem(find("B")));
    const plat::TreeItem before = find("C");
    EXPECT_FALSE(pane.sortChildren());
    EXPECT_EQ(find("C"), before);  // the same tree items: not built again
    EXPECT_FALSE(pane.canTreeUndo());
    EXPECT_FALSE(doc.isModified());
    expectClean();
}

// Without an explicit selection, BUILD_SELECT_FIRST leaves A selected, and the typed Z replaces
// A's title before the sort puts it last.
TEST_F(TreeSortTest, TypedTitleIsStoredFirstAndSortedByItsNewText) {
    load({"A", "\t", "B", "\t", "C"});
    pane.makeTree(BUILD_SELECT_FIRST);
    setEditText({"Z"});
    EXPECT_TRUE(pane.sortChildren());
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "B|/>|/C|/>|/Z/");
    EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), "Z");
    // Z is now the last item, so its loaded text has no line end after it.
    EXPECT_EQ(editText(), "Z/");

    EXPECT_TRUE(pane.treeUndo());  // the sort
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "Z|/>|/B|/>|/C/");
    // The stored title was its own undo step, separate from the sort.
    EXPECT_TRUE(pane.treeUndo());  // the store
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "A|/>|/B|/>|/C/");
    EXPECT_FALSE(doc.isModified());
    expectClean();
}

// An only child has no siblings to reorder, so the sort reports false and stores no step.
TEST_F(TreeSortTest, AnOnlyChildHasNothingToSort) {
    load({"A", "1\t", "a"});
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_TRUE(pane.selectItem(find("a")));
    EXPECT_FALSE(pane.sortChildren());
    EXPECT_FALSE(pane.canTreeUndo());
    expectClean();
}

}  // namespace
}  // namespace pleko::testing
