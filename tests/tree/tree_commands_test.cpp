// The tree editing commands as menus and keys reach them: the rule that greys an entry also refuses a
// run, read-only leaves only copy and the expand and collapse commands, and expanding or collapsing a
// branch reaches every item below it.
#include "tree/tree_commands.h"
#include "tree_fixture.h"

namespace pleko::testing {
namespace {

using TreeCommandsTest = EditCommandTest;

// The order of this array fixes the position of each command in the strings that allowed() builds:
// Paste is the 7th character, Undo the 14th, Redo the 15th, and the last three are LinkCopy,
// LinkPaste and MoveSourceHere.
constexpr TreeEdit kAll[] = {
    TreeEdit::Add,         TreeEdit::AddChild,    TreeEdit::Insert,        TreeEdit::Delete,   TreeEdit::Cut,
    TreeEdit::Copy,        TreeEdit::Paste,       TreeEdit::Move,          TreeEdit::Sort,     TreeEdit::ExpandAll,
    TreeEdit::CollapseAll, TreeEdit::ExpandBelow, TreeEdit::CollapseBelow, TreeEdit::Undo,     TreeEdit::Redo,
    TreeEdit::LinkCopy,    TreeEdit::LinkPaste,   TreeEdit::MoveSourceHere,
};

// '+' for each command of kAll that can run, '-' for one that cannot.
std::string allowed(OutlineTree& pane, bool readOnly) {
    std::string out;
    // Each command is asked through canRunTreeEdit, the same rule that greys a menu entry, so one
    // string records the whole menu state.
    for (TreeEdit edit : kAll) out += canRunTreeEdit(pane, edit, readOnly) ? '+' : '-';
    return out;
}

TEST_F(TreeCommandsTest, RulesFollowTheTransferBufferTheHistoryAndReadOnly) {
    // Before any copy, Paste (7th) is refused because the transfer buffer is empty, and Undo and
    // Redo are refused because the history is empty; the three link commands are refused
    // throughout this test.
    EXPECT_EQ(allowed(pane, false), "++++++-++++++-----");
    // Read-only allows only Copy (6th) and the four expand and collapse commands (10th to 13th).
    EXPECT_EQ(allowed(pane, true), "-----+---++++-----");

    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::Copy, false));
    // After the copy, Paste becomes runnable, and nothing else changes.
    EXPECT_EQ(allowed(pane, false), "+++++++++++++-----");
    EXPECT_EQ(allowed(pane, true), "-----+---++++-----") << "no paste while read-only";

    // The fake prompt expects exactly this question about the selected first item, A, and answers
    // yes.
    services.prompt.expectExact(QStringLiteral("A を削除します"), plat::IDYES);
    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::Delete, false));
    // The delete makes Undo (14th) runnable while Paste goes back to refused.
    EXPECT_EQ(allowed(pane, false), "++++++-+++++++----") << "a delete empties the transfer marker";
    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::Undo, false));
    // After the undo, Undo is refused again and Redo (15th) becomes runnable.
    EXPECT_EQ(allowed(pane, false), "++++++-++++++-+---");
    // A refused redo must leave the text untouched, which the next check confirms.
    EXPECT_FALSE(runTreeEdit(pane, TreeEdit::Redo, true)) << "no redo while read-only";
    EXPECT_EQ(text(), original);
    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::Redo, false));
    // The redone delete removes A with its text line and its separator, leaving B first.
    EXPECT_EQ(text(), "B|/b1|/1>|/B1|/>|/C/");
    expectClean();
}

TEST_F(TreeCommandsTest, ARefusedCommandChangesNothing) {
    for (TreeEdit edit : {TreeEdit::Add, TreeEdit::AddChild, TreeEdit::Insert, TreeEdit::Delete, TreeEdit::Cut,
                          TreeEdit::Paste, TreeEdit::Undo}) {
        // Read-only refuses each command that would change the lines, and each refusal returns
        // false.
        EXPECT_FALSE(runTreeEdit(pane, edit, true));
    }
    EXPECT_FALSE(runTreeEdit(pane, TreeEdit::Paste, false)) << "nothing copied";
    // LinkCopy is refused even when writing is allowed.
    EXPECT_FALSE(runTreeEdit(pane, TreeEdit::LinkCopy, false)) << "not offered yet";
    EXPECT_EQ(text(), original);
    // Refused commands must also leave no history step behind.
    EXPECT_FALSE(pane.canTreeUndo());
    expectClean();
}

TEST_F(TreeCommandsTest, TheOnlyItemCannotBeCutNorSorted) {
    load({"only"});
    pane.makeTree(BUILD_SELECT_FIRST);
    // With one item, a cut would leave no item and there is nothing to sort, but an add is still
    // allowed.
    EXPECT_FALSE(canRunTreeEdit(pane, TreeEdit::Cut, false));
    EXPECT_FALSE(canRunTreeEdit(pane, TreeEdit::Sort, false));
    EXPECT_TRUE(canRunTreeEdit(pane, TreeEdit::Add, false));
}

TEST_F(TreeCommandsTest, ExpandAndCollapseReachEveryItemOfTheBranch) {
    // A chain deeper than a recursion would like, beside a small branch.
    std::vector<std::string> lines = {"top"};
    // As in kOutline, where "1\t" comes before the child B1 and "\t" before a top-level item, each
    // "d\t" line puts the next item one level deeper. That gives a chain of 3000 items, 2999 of
    // which have a child; together with B the tree has 3000 expandable items.
    constexpr int kDepth = 3000;
    for (int d = 1; d < kDepth; ++d) {
        lines.push_back(std::to_string(d) + "\t");
        lines.push_back("deep" + std::to_string(d));
    }
    lines.insert(lines.end(), {"\t", "B", "1\t", "B1"});
    load(lines);
    pane.makeTree(BUILD_SELECT_FIRST);
    auto expandedCount = [&] {
        int n = 0;
        // The walk uses nextInSubtree in a loop, so counting the deep chain needs no recursion.
        for (plat::TreeItem item = tree.rootItem(); item; item = nextInSubtree(tree, item, plat::TREE_ROOT))
            if (tree.isExpanded(item)) ++n;
        return n;
    };
    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::CollapseAll, false));
    EXPECT_EQ(expandedCount(), 0);
    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::ExpandBelow, false));
    // ExpandBelow works from the selected item, top, and expands the 2999 parents of the chain but
    // leaves B, the only other parent, collapsed.
    EXPECT_EQ(expandedCount(), kDepth - 1) << "the chain, not B";
    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::ExpandAll, false));
    EXPECT_EQ(expandedCount(), kDepth);
    ASSERT_TRUE(pane.selectItem(find("B")));
    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::CollapseBelow, false));
    // Collapsing below B takes away exactly its one expanded item.
    EXPECT_EQ(expandedCount(), kDepth - 1);
    expectClean();
}

TEST_F(TreeCommandsTest, CollapseAllStoresTheTypedTextAndMakesTheFirstItemCurrent) {
    ASSERT_TRUE(pane.selectItem(find("B1")));
    setEditText({"B1 typed"});
    ASSERT_TRUE(runTreeEdit(pane, TreeEdit::CollapseAll, false));
    // CollapseAll first stores the typed text into B1, then selects the root item A, whose number
    // is 0, and loads A's text into the edit buffer.
    EXPECT_EQ(tree.selectedItem(), tree.rootItem());
    EXPECT_EQ(pane.currentNumber(), 0);
    EXPECT_EQ(editText(), "A|/a1|//");
    EXPECT_EQ(text(), "A|/a1|/>|/B|/b1|/1>|/B1 typed|/>|/C/");
    expectClean();
}

}  // namespace
}  // namespace pleko::testing
