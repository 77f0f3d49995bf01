// Moving an item with the move dialog: the steps shown in the pane while it is up, OK moving exactly the
// order shown as one tree step that undo gives back byte for byte, Cancel putting the pane back.
#include "tree/tree_commands.h"
#include "tree/tree_move_request.h"
#include "tree_fixture.h"

namespace pleko::testing {
namespace {

using TreeMoveTest = EditCommandTest;

// One row per case: item is the title selected before the move, and steps holds the dialog
// presses, 'u' for one step up, any other non-space character for one down, spaces skipped. text
// is the expected buffer dump after OK and tree the expected pane dump.
struct MoveCase {
    const char* item;
    const char* steps;
    const char* preview;  // the top-level titles the pane showed before OK
    const char* text;
    const char* tree;
};

// Example "B", "ddu d": B starts second of A B C, the first d gives A C B, the second does nothing
// since B is already last, u gives A B C and the last d gives A C B again, the preview shown.
TEST_F(TreeMoveTest, OkMovesTheOrderShownAsOneStepAndUndoGivesBackTheBytes) {
    const MoveCase cases[] = {
        {"C", "uu", "C A B", "C|/>|/A|/a1|/>|/B|/b1|/1>|/B1/", "C#0; A#1; B#2; .B1#3"},
        {"A", "d", "B A C", "B|/b1|/1>|/B1|/>|/A|/a1|/>|/C/", "B#0; .B1#1; A#2; C#3"},
        {"A", "ddd", "B C A", "B|/b1|/1>|/B1|/>|/C|/>|/A|/a1/", "B#0; .B1#1; C#2; A#3"},
        {"B", "u", "B A C", "B|/b1|/1>|/B1|/>|/A|/a1|/>|/C/", "B#0; .B1#1; A#2; C#3"},
        {"B", "ddu d", "A C B", "A|/a1|/>|/C|/>|/B|/b1|/1>|/B1/", "A#0; C#1; B#2; .B1#3"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.steps);
        // Each case reloads kOutline and rebuilds the tree, so no case sees an earlier case's move
        // or undo history.
        load(kOutline);
        pane.makeTree(BUILD_SELECT_FIRST);
        const plat::TreeItem item = find(c.item);
        ASSERT_TRUE(pane.selectItem(item));
        std::string preview;
        // The callback runs while the dialog is up. It applies the steps to the request and reads
        // the pane then, so preview records what the pane showed before OK. Returning true stands
        // for OK.
        services.prompt.expectDialog<TreeMoveRequest>(DIALOG_TREE_MOVE, [&](TreeMoveRequest& request) {
            for (const char* s = c.steps; *s; ++s)
                if (*s != ' ') request.step(*s == 'u' ? -1 : 1);
            // Only top-level siblings from the root are read; children are not part of the
            // preview.
            for (plat::TreeItem top = tree.rootItem(); top; top = tree.nextSiblingItem(top))
                preview += (preview.empty() ? "" : " ") + tree.itemTextRef(top);
            EXPECT_EQ(tree.selectedItem(), item) << "the moved item stays selected";
            return true;
        });
        EXPECT_TRUE(pane.moveItems());
        EXPECT_EQ(preview, c.preview);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(dump(), c.tree);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), c.item);
        EXPECT_TRUE(doc.isModified());
        expectClean();

        // One undo giving back the original bytes, with nothing left to undo afterwards, shows the
        // whole sequence of steps was stored as a single tree step.
        EXPECT_TRUE(pane.treeUndo());
        EXPECT_EQ(text(), original);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), c.item);
        EXPECT_FALSE(doc.isModified());
        EXPECT_FALSE(pane.canTreeUndo());
        EXPECT_TRUE(pane.treeRedo());
        EXPECT_EQ(text(), c.text);
        expectClean();
    }
}

// Uses the fixture's default outline without reloading it. C is third at top level, so two steps
// up succeed and the third is refused.
TEST_F(TreeMoveTest, CancelPutsThePaneBackAndLeavesNoStep) {
    const plat::TreeItem item = find("C");
    ASSERT_TRUE(pane.selectItem(item));
    const std::string before = dump();
    std::string preview;
    services.prompt.expectDialog<TreeMoveRequest>(DIALOG_TREE_MOVE, [&](TreeMoveRequest& request) {
        EXPECT_TRUE(request.step(-1));
        EXPECT_TRUE(request.step(-1));
        EXPECT_FALSE(request.step(-1)) << "already first";
        preview = dump();
        return false;
    });
    EXPECT_FALSE(pane.moveItems());
    // Inside the dialog the pane already showed C on top, each item keeping its number after #.
    EXPECT_EQ(preview, "C#3; A#0; B#1; .B1#2") << "the pane showed the moves";
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(tree.selectedItem(), item);
    EXPECT_EQ(text(), original);
    EXPECT_FALSE(pane.canTreeUndo());
    EXPECT_FALSE(doc.isModified());
    expectClean();
}

// One step up and one down return B to where it started, so OK moves nothing and leaves no undo
// step.
TEST_F(TreeMoveTest, OkAfterAsManyStepsUpAsDownChangesNothing) {
    ASSERT_TRUE(pane.selectItem(find("B")));
    services.prompt.expectDialog<TreeMoveRequest>(DIALOG_TREE_MOVE, [&](TreeMoveRequest& request) {
        request.step(-1);
        request.step(1);
        return true;
    });
    EXPECT_FALSE(pane.moveItems());
    EXPECT_EQ(text(), original);
    EXPECT_FALSE(pane.canTreeUndo());
    EXPECT_FALSE(doc.isModified());
    expectClean();
}

// Text typed into A is stored before the move as its own undo step, which is why two undos are
// needed to reach the original bytes.
TEST_F(TreeMoveTest, TypedTextIsStoredFirstAndMovesWithItsItem) {
    ASSERT_TRUE(pane.selectItem(find("A")));
    setEditText({"A2", "typed"});
    services.prompt.expectDialog<TreeMoveRequest>(DIALOG_TREE_MOVE, [&](TreeMoveRequest& request) {
        request.step(1);
        return true;
    });
    EXPECT_TRUE(pane.moveItems());
    EXPECT_EQ(text(), "B|/b1|/1>|/B1|/>|/A2|/typed|/>|/C/");
    EXPECT_EQ(editText(), "A2|/typed|//");  // no longer the last item: its line end is loaded
    EXPECT_TRUE(pane.treeUndo());
    EXPECT_TRUE(pane.treeUndo());
    EXPECT_EQ(text(), original);
    expectClean();
}

// B1 is B's only child, so it has nowhere to move, while B among its siblings can.
TEST_F(TreeMoveTest, AnOnlyChildCannotMove) {
    ASSERT_TRUE(pane.selectItem(find("B1")));
    EXPECT_FALSE(canRunTreeEdit(pane, TreeEdit::Move, false));
    EXPECT_FALSE(runTreeEdit(pane, TreeEdit::Move, false));
    ASSERT_TRUE(pane.selectItem(find("B")));
    EXPECT_TRUE(canRunTreeEdit(pane, TreeEdit::Move, false));
    EXPECT_FALSE(canRunTreeEdit(pane, TreeEdit::Move, true));
}

}  // namespace
}  // namespace pleko::testing
