// Adding an item without a rebuild: where its lines go for each mode, that the tree then shows what a
// fresh build of the text shows, and that one undo takes the item back.
#include <regex>

#include "tree_fixture.h"

namespace pleko::testing {
namespace {

// The tree dump without item numbers (an added item keeps the next free number until a rebuild).
std::string shape(const std::string& dump) { return std::regex_replace(dump, std::regex("#[0-9]+"), ""); }

// TreeAddTest adds two views of the document. text() is the raw document buffer dump. freshShape()
// is what makeTree builds from scratch out of the same text, so each add done in place can be
// checked against a full rebuild.
class TreeAddTest : public TreeTest {
protected:
    std::string text() { return bufferDump(doc.documentBuffer()); }
    // The document buffer's line views are joined as they stand and read into a separate Document
    // and pane. The result goes through shape(), because an added item's number differs from the
    // one a rebuild would give it.
    std::string freshShape() {
        Document fresh;
        std::string all;
        for (int i = 0; i < doc.documentBuffer().lineCount(); ++i) all += doc.documentBuffer().lineView(i);
        fresh.documentBuffer().readBytes(all);
        plat::TreeCtrl freshTree;
        OutlineTree freshPane(fresh, freshTree);
        freshPane.makeTree(BUILD_SELECT_FIRST);
        return shape(treeDump(freshTree));
    }
};

// kOutline has items A, B with child B1, and C, numbered 0-3. kOriginal is its document buffer
// dump, which every undo must bring back exactly.
const std::vector<std::string> kOutline = {"A", "a1", "\t", "B", "b1", "1\t", "B1", "\t", "C"};
const std::string kOriginal = "A|/a1|/>|/B|/b1|/1>|/B1|/>|/C/";

// at names the item selected before the add. text is the expected document buffer dump afterwards,
// and tree is the expected shape, with children prefixed by a dot.
struct AddCase {
    const char* name;
    const char* at;
    OutlineTree::AddMode mode;
    const char* text;
    const char* tree;
};

TEST_F(TreeAddTest, EachModePutsTheItemWhereAFreshBuildShowsItAndUndoTakesItBack) {
    using M = OutlineTree::AddMode;
    const AddCase cases[] = {
        {"after B's subtree", "B", M::AddAfter, "A|/a1|/>|/B|/b1|/1>|/B1|/>|/|/>|/C/",
         "A; B; .B1; Untitled; C"},
        {"after the last item", "C", M::AddAfter, "A|/a1|/>|/B|/b1|/1>|/B1|/>|/C|/>|/|//",
         "A; B; .B1; C; Untitled"},
        {"after a child", "B1", M::AddAfter, "A|/a1|/>|/B|/b1|/1>|/B1|/1>|/|/>|/C/",
         "A; B; .B1; .Untitled; C"},
        {"before B", "B", M::InsertBefore, "A|/a1|/>|/|/>|/B|/b1|/1>|/B1|/>|/C/",
         "A; Untitled; B; .B1; C"},
        {"before the first item", "A", M::InsertBefore, "|/>|/A|/a1|/>|/B|/b1|/1>|/B1|/>|/C/",
         "Untitled; A; B; .B1; C"},
        {"first child of B", "B", M::AddChild, "A|/a1|/>|/B|/b1|/1>|/|/1>|/B1|/>|/C/",
         "A; B; .Untitled; .B1; C"},
        {"first child of a leaf", "C", M::AddChild, "A|/a1|/>|/B|/b1|/1>|/B1|/>|/C|/1>|/|//",
         "A; B; .B1; C; .Untitled"},
    };
    // Each case reloads kOutline and rebuilds, so no case sees an earlier case's add or undo. With
    // items 0-3 taken, the new item is always number 4.
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(kOutline);
        pane.makeTree(BUILD_SELECT_FIRST);
        ASSERT_TRUE(pane.selectItem(find(c.at)));
        const int number = pane.addNewItem(c.mode);
        ASSERT_EQ(number, 4);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(shape(dump()), c.tree);
        EXPECT_EQ(shape(dump()), freshShape());
        EXPECT_EQ(pane.currentNumber(), number);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), "Untitled");
        EXPECT_TRUE(doc.isModified());
        expectClean();

        // The add is the only step since the load, so one undo restores the text and the selection
        // of the item named by at, and clears the modified state. Redo reapplies the same text and
        // selects the new item again.
        EXPECT_TRUE(pane.treeUndo());
        EXPECT_EQ(text(), kOriginal);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), c.at);
        EXPECT_FALSE(doc.isModified());
        EXPECT_TRUE(pane.treeRedo());
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), "Untitled");
        expectClean();
    }
}

// Text typed into B's edit buffer is stored as its own undo step before the add. The first undo
// removes only the new item and keeps "B typed"; the second undo restores kOriginal.
TEST_F(TreeAddTest, TypedTextIsStoredAsItsOwnStepBeforeTheAdd) {
    load(kOutline);
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_TRUE(pane.selectItem(find("B")));
    setEditText({"B typed"});
    ASSERT_GE(pane.addNewItem(OutlineTree::AddMode::AddAfter), 0);
    EXPECT_EQ(text(), "A|/a1|/>|/B typed|/1>|/B1|/>|/|/>|/C/");
    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), "A|/a1|/>|/B typed|/1>|/B1|/>|/C/");
    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), kOriginal);
    expectClean();
}

// Text typed into the new item reaches the document buffer only when another item is selected. It
// then fills the new item's lines, and the tree title follows its first line.
TEST_F(TreeAddTest, TypingIntoTheNewItemIsStoredOnTheNextSwitch) {
    load(kOutline);
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_GE(pane.addNewItem(OutlineTree::AddMode::AddAfter), 0);
    setEditText({"new title", "body"});
    ASSERT_TRUE(pane.selectItem(find("C")));
    EXPECT_EQ(text(), "A|/a1|/>|/new title|/body|/>|/B|/b1|/1>|/B1|/>|/C/");
    EXPECT_EQ(shape(dump()), "A; new title; B; .B1; C");
    expectClean();
}

// A single item with no node info line still gets the new item after it, matching a fresh build.
TEST_F(TreeAddTest, OneItemDocumentGrows) {
    load({"only"});
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_GE(pane.addNewItem(OutlineTree::AddMode::AddAfter), 0);
    EXPECT_EQ(shape(dump()), "only; Untitled");
    EXPECT_EQ(shape(dump()), freshShape());
    expectClean();
}

}  // namespace
}  // namespace pleko::testing
