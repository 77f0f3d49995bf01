// Deleting and cutting from the pane: the question, the lines that go, the item selected afterwards,
// the transfer buffer, and one undo bringing everything back.
#include "tree_fixture.h"

namespace pleko::testing {
namespace {

using TreeDeleteTest = EditCommandTest;

// Gives the item to select and delete, the expected text and tree dump afterwards, and the title
// of the item that ends up selected.
struct DeleteCase {
    const char* item;
    const char* text;
    const char* tree;
    const char* selectedAfter;
};

TEST_F(TreeDeleteTest, YesDeletesTheSubtreeSelectsANeighbourAndUndoBringsItBack) {
    // The neighbour chosen depends on the position: B and C select the item before them, the first
    // item A selects the next one, and B1, the only child, selects its parent B; item numbers
    // close up after the gap.
    const DeleteCase cases[] = {
        {"B", "A|/a1|/>|/C/", "A#0; C#1", "A"},
        {"A", "B|/b1|/1>|/B1|/>|/C/", "B#0; .B1#1; C#2", "B"},
        {"B1", "A|/a1|/>|/B|/b1|/>|/C/", "A#0; B#1; C#2", "B"},
        {"C", "A|/a1|/>|/B|/b1|/1>|/B1|//", "A#0; B#1; .B1#2", "B"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case reloads and rebuilds the tree, because the previous case ends with a redone
        // deletion.
        load(kOutline);
        pane.makeTree(BUILD_SELECT_FIRST);
        ASSERT_TRUE(pane.selectItem(find(c.item)));
        services.prompt.expectExact(QString::fromUtf8(c.item) + QStringLiteral(" を削除します"), plat::IDYES);
        EXPECT_TRUE(pane.deleteItems(false));
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(dump(), c.tree);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), c.selectedAfter);
        // A plain delete empties the transfer marker, so an earlier copy cannot be pasted
        // afterwards.
        EXPECT_EQ(doc.transfer().marker(), TransferBuffer::EMPTY);
        EXPECT_TRUE(doc.isModified());
        expectClean();

        EXPECT_TRUE(pane.treeUndo());
        EXPECT_EQ(text(), original);
        // The undo selects the deleted item again, not the neighbour.
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), c.item);
        EXPECT_FALSE(doc.isModified());
        EXPECT_TRUE(pane.treeRedo());
        EXPECT_EQ(text(), c.text);
        expectClean();
    }
}

TEST_F(TreeDeleteTest, NoChangesNothingAndLeavesNoStep) {
    ASSERT_TRUE(pane.selectItem(find("B")));
    services.prompt.expectExact(QStringLiteral("B を削除します"), plat::IDNO);
    // Answering no returns false and records no history step.
    EXPECT_FALSE(pane.deleteItems(false));
    EXPECT_EQ(text(), original);
    EXPECT_FALSE(pane.canTreeUndo());
    expectClean();
}

TEST_F(TreeDeleteTest, CutFillsTheTransferBufferFromThisDocument) {
    ASSERT_TRUE(pane.selectItem(find("B")));
    services.prompt.expectExact(QStringLiteral("B を切り取ります"), plat::IDYES);
    EXPECT_TRUE(pane.deleteItems(true));
    EXPECT_EQ(text(), "A|/a1|/>|/C/");
    EXPECT_TRUE(doc.transfer().isFrom(doc.id()));
    // The buffer holds B1, so the cut took B's whole subtree and not just B.
    EXPECT_NE(bufferDump(doc.transfer().buffer()).find("B1"), std::string::npos);
    expectClean();
}

TEST_F(TreeDeleteTest, TypedTextIsStoredBeforeTheDeleteAndSurvivesIt) {
    ASSERT_TRUE(pane.selectItem(find("A")));
    setEditText({"A typed"});
    ASSERT_TRUE(pane.selectItem(find("C")));
    setEditText({"C typed"});
    ASSERT_TRUE(pane.selectItem(find("B")));
    services.prompt.expectExact(QStringLiteral("B を削除します"), plat::IDYES);
    EXPECT_TRUE(pane.deleteItems(false));
    // Both typed texts are stored before B's lines go, so they survive in the remaining text.
    EXPECT_EQ(text(), "A typed|/>|/C typed/");
    expectClean();
}

TEST_F(TreeDeleteTest, TheOnlyItemIsNotDeleted) {
    load({"only"});
    pane.makeTree(BUILD_SELECT_FIRST);
    // No prompt is expected here: the sole item is refused before any question is asked.
    EXPECT_FALSE(pane.deleteItems(false));
    EXPECT_EQ(text(), "only/");
}

}  // namespace
}  // namespace pleko::testing
