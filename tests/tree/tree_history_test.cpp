// Tree undo and redo from the pane: a stored item text is one step, typed text is stored before an
// undo or redo, and after either the tree equals a fresh build with the step's item selected.
#include "tree_fixture.h"

namespace pleko::testing {
namespace {

class TreeHistoryTest : public TreeTest {
protected:
    void SetUp() override {
        load(kLines);
        pane.makeTree(BUILD_SELECT_FIRST);
    }
    std::string text() { return bufferDump(doc.documentBuffer()); }
    // The tree and the selection equal those of a fresh build of the same text selecting the same item.
    void expectFreshBuild() {
        Document fresh;
        fresh.documentBuffer().readBytes(doc.documentBuffer().lineCount() ? joinAll() : std::string());
        plat::TreeCtrl freshTree;
        OutlineTree freshPane(fresh, freshTree);
        freshPane.makeTree(BUILD_SELECT_FIRST);
        EXPECT_EQ(dump(), treeDump(freshTree));
        expectClean();
    }
    std::string joinAll() {
        std::string all;
        for (int i = 0; i < doc.documentBuffer().lineCount(); ++i) all += doc.documentBuffer().lineView(i);
        return all;
    }

    static inline const std::vector<std::string> kLines = {"A", "a1", "\t", "B", "b1", "\t", "C"};
    const std::string original = "A|/a1|/>|/B|/b1|/>|/C/";
};

TEST_F(TreeHistoryTest, StoredItemTextIsOneStepUndoneWithItsItemSelected) {
    ASSERT_TRUE(pane.selectItem(find("B")));
    EXPECT_FALSE(pane.canTreeUndo());  // looking at items stores nothing
    setEditText({"B2", "x"});
    ASSERT_TRUE(pane.selectItem(find("C")));
    const std::string stored = text();
    EXPECT_EQ(stored, "A|/a1|/>|/B2|/x|/>|/C/");

    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), original);
    EXPECT_EQ(dump(), "A#0; B#1; C#2");
    EXPECT_EQ(pane.currentNumber(), 1);
    EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), "B");
    EXPECT_EQ(editText(), "B|/b1|//");
    EXPECT_FALSE(doc.isModified());
    EXPECT_FALSE(pane.canTreeUndo());
    expectFreshBuild();

    EXPECT_TRUE(pane.treeRedo());
    EXPECT_EQ(text(), stored);
    EXPECT_EQ(dump(), "A#0; B2#1; C#2");
    EXPECT_EQ(pane.currentNumber(), 1);
    EXPECT_TRUE(doc.isModified());
    EXPECT_FALSE(pane.canTreeRedo());
    expectFreshBuild();
}

TEST_F(TreeHistoryTest, TypedTextIsStoredFirstAndUndoTakesBackJustThatStore) {
    ASSERT_TRUE(pane.selectItem(find("B")));
    setEditText({"B2"});
    ASSERT_TRUE(pane.selectItem(find("C")));
    const std::string first = text();
    setEditText({"C typed"});
    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), first);  // only the typing went
    EXPECT_EQ(pane.currentNumber(), 2);
    EXPECT_TRUE(pane.canTreeUndo());
    EXPECT_TRUE(pane.canTreeRedo());
    EXPECT_TRUE(pane.treeRedo());
    EXPECT_EQ(text(), "A|/a1|/>|/B2|/>|/C typed/");
    EXPECT_EQ(editText(), "C typed/");

    // Typing after an undo is a new step that ends the redo history.
    EXPECT_TRUE(pane.treeUndo());
    setEditText({"C other"});
    EXPECT_TRUE(pane.treeRedo() == false);
    EXPECT_EQ(text(), "A|/a1|/>|/B2|/>|/C other/");
    EXPECT_FALSE(pane.canTreeRedo());
    expectClean();
}

TEST_F(TreeHistoryTest, OneItemDocumentStoresBeforeUndoToo) {
    load({"only"});
    pane.makeTree(BUILD_SELECT_FIRST);
    setEditText({"only typed"});
    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), "only/");
    EXPECT_TRUE(pane.treeRedo());
    EXPECT_EQ(text(), "only typed/");
}

TEST_F(TreeHistoryTest, UndoAndRedoForgetTheTransferAndThePendingLinkCopy) {
    ASSERT_TRUE(pane.selectItem(find("B")));
    setEditText({"B2"});
    ASSERT_TRUE(pane.selectItem(find("C")));
    for (bool undo : {true, false}) {
        doc.transfer().markFrom(doc.id());
        pane.state().linkCopyPending = true;
        EXPECT_TRUE(undo ? pane.treeUndo() : pane.treeRedo());
        EXPECT_EQ(doc.transfer().marker(), TransferBuffer::EMPTY);
        EXPECT_FALSE(pane.state().linkCopyPending);
        EXPECT_FALSE(pane.state().inSelectionChange);
        expectClean();
    }
}

TEST_F(TreeHistoryTest, NothingToUndoOrRedoChangesNothing) {
    EXPECT_FALSE(pane.treeUndo());
    EXPECT_FALSE(pane.treeRedo());
    EXPECT_EQ(text(), original);
    EXPECT_FALSE(doc.isModified());
    expectClean();
}

}  // namespace
}  // namespace pleko::testing
