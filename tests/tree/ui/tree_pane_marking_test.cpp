// Marking siblings with Ctrl and Shift clicks, the pane's own keys and focus duties, through the widget.
#include <QTest>

#include "document/tree_flags.h"
#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"
#include "tree/tree_fixture.h"
#include "tree/ui/tree_pane.h"

namespace pleko::testing {
namespace {

class TreePaneMarkingTest : public TreeTest {
protected:
    void SetUp() override {
        load({"Alpha", "1\t", "Kid", "1\t", "Kid two", "\t", "Beta", "\t", "Gamma", "\t", "Delta", "\t", "Epsilon"});
        ASSERT_EQ(pane.makeTree(BUILD_SELECT_FIRST), 1);
        view.resize(240, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void click(std::string_view text, Qt::KeyboardModifiers mods = {}) {
        plat::TreeItem item = find(text);
        ASSERT_TRUE(item) << text;
        QRect rect = view.visualRect(view.indexOf(item));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, mods, QPoint(rect.left() + 24, rect.center().y()));
    }
    // Texts of the marked items in marking order, and every item carrying TF_MARK agrees with them.
    std::string marks() {
        std::string out;
        for (plat::TreeItem item : pane.state().marked) {
            if (!out.empty()) out += ',';
            out += tree.itemTextRef(item);
            EXPECT_TRUE(tree.itemData(item).flags & TF_MARK) << tree.itemTextRef(item);
        }
        size_t flagged = 0;
        for (plat::TreeItem item = tree.rootItem(); item; item = nextInSubtree(tree, item, plat::TREE_ROOT))
            flagged += (tree.itemData(item).flags & TF_MARK) ? 1 : 0;
        EXPECT_EQ(flagged, pane.state().marked.size());
        return out;
    }
    std::string current() { return tree.itemTextRef(pane.currentTreeItem()); }

    TreePane view{pane};
};

TEST_F(TreePaneMarkingTest, CtrlClicksMarkSiblingsAndAnotherParentStartsAgain) {
    ASSERT_EQ(current(), "Alpha");
    click("Beta", Qt::ControlModifier);
    EXPECT_EQ(marks(), "Alpha,Beta");  // the selected item is marked first
    EXPECT_EQ(current(), "Beta");      // a Ctrl click still switches
    click("Delta", Qt::ControlModifier);
    EXPECT_EQ(marks(), "Alpha,Beta,Delta");
    click("Alpha", Qt::ControlModifier);  // a marked sibling is unmarked
    EXPECT_EQ(marks(), "Beta,Delta");
    EXPECT_FALSE(pane.state().linkCopyAllowed);  // two or more marks: no link copy

    // The selected item itself toggles while marks exist.
    click("Alpha", Qt::ControlModifier);
    EXPECT_EQ(marks(), "Beta,Delta,Alpha");
    click("Alpha", Qt::ControlModifier);
    EXPECT_EQ(marks(), "Beta,Delta");

    // Under another parent: the marks go, the item is marked alone.
    tree.expand(find("Alpha"), plat::TreeAction::Expand);
    click("Kid", Qt::ControlModifier);
    EXPECT_EQ(marks(), "Kid");
    EXPECT_EQ(current(), "Kid");
    // A plain click clears them.
    click("Kid two");
    EXPECT_EQ(marks(), "");
    EXPECT_EQ(current(), "Kid two");
    EXPECT_TRUE(pane.state().linkCopyAllowed);
}

TEST_F(TreePaneMarkingTest, ShiftClickMarksTheSiblingsBetweenAndKeepsTheCurrentItem) {
    click("Gamma");
    ASSERT_EQ(current(), "Gamma");
    const std::string edit = editText();
    click("Alpha", Qt::ShiftModifier);
    EXPECT_EQ(marks(), "Alpha,Beta,Gamma");  // both ends included, in sibling order
    EXPECT_EQ(current(), "Gamma");
    EXPECT_EQ(tree.selectedItem(), find("Gamma"));
    EXPECT_EQ(editText(), edit);
    click("Epsilon", Qt::ShiftModifier);  // a new range replaces the old one
    EXPECT_EQ(marks(), "Gamma,Delta,Epsilon");

    // An item under another parent switches to it and marks nothing.
    tree.expand(find("Alpha"), plat::TreeAction::Expand);
    click("Kid", Qt::ShiftModifier);
    EXPECT_EQ(marks(), "");
    EXPECT_EQ(current(), "Kid");
    expectClean();
}

TEST_F(TreePaneMarkingTest, LosingTheFocusClearsMarksAndTheCtrlFlag) {
    tree.setFocused(true);
    click("Beta", Qt::ControlModifier);
    ASSERT_EQ(marks(), "Alpha,Beta");
    ASSERT_TRUE(view.input()->ctrlHeld());
    tree.setFocused(false);
    EXPECT_EQ(marks(), "");
    EXPECT_FALSE(view.input()->ctrlHeld());
    EXPECT_TRUE(outline.selectedRanges.ranges.empty());
}

TEST_F(TreePaneMarkingTest, CtrlBackspaceAndCtrlHomeRunTreeUndoAndRedo) {
    int undos = 0, redos = 0;
    view.input()->treeUndo = [&] { return ++undos > 0; };
    view.input()->treeRedo = [&] { return ++redos > 0; };
    click("Gamma");
    QTest::keyClick(&view, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(redos, 1);
    EXPECT_EQ(current(), "Gamma");  // the control's own Home did not run
    // Key-up cleared the held flags: plain Home and Backspace are the control's again.
    EXPECT_FALSE(view.input()->ctrlHeld());
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(current(), "Alpha");
    EXPECT_EQ(undos, 1);

    // Shift key-down and key-up set and clear its held flag.
    QTest::keyPress(&view, Qt::Key_Shift);
    EXPECT_TRUE(view.input()->shiftHeld());
    QTest::keyRelease(&view, Qt::Key_Shift);
    EXPECT_FALSE(view.input()->shiftHeld());
}

TEST_F(TreePaneMarkingTest, TheDeleteCommandTakesTheMarkedItemsAndTheKeysUndoIt) {
    const std::string before = bufferDump(doc.documentBuffer());
    click("Beta", Qt::ControlModifier);
    click("Delta", Qt::ControlModifier);
    ASSERT_EQ(marks(), "Alpha,Beta,Delta");
    services.prompt.expectExact(QString::fromUtf8("Alpha\n- - - - - -\nDelta\n を削除します"), plat::IDYES);
    ASSERT_TRUE(view.commandState(cmd::TREE_DELETE).enabled);
    EXPECT_TRUE(view.runCommand(cmd::TREE_DELETE));
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "Gamma|/>|/Epsilon/");
    EXPECT_TRUE(view.commandState(cmd::TREE_UNDO).enabled);
    EXPECT_FALSE(view.commandState(cmd::TREE_REDO).enabled);
    QTest::keyClick(&view, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(bufferDump(doc.documentBuffer()), before);
    EXPECT_TRUE(view.commandState(cmd::REDO).enabled);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "Gamma|/>|/Epsilon/");
}

TEST_F(TreePaneMarkingTest, ReadOnlyLeavesCopyAndTheFoldingCommands) {
    view.menuConditions = [] {
        TreeMenuConditions c;
        c.readOnly = true;
        return c;
    };
    for (int id : {cmd::TREE_ADD, cmd::TREE_DELETE, cmd::CUT, cmd::PASTE, cmd::TREE_UNDO})
        EXPECT_FALSE(view.commandState(id).enabled) << id;
    for (int id : {cmd::COPY, cmd::TREE_EXPAND_ALL, cmd::TREE_COLLAPSE_BELOW})
        EXPECT_TRUE(view.commandState(id).enabled) << id;
    const std::string before = bufferDump(doc.documentBuffer());
    EXPECT_TRUE(view.runCommand(cmd::TREE_ADD)) << "answered, though refused";
    EXPECT_EQ(bufferDump(doc.documentBuffer()), before);
}

}  // namespace
}  // namespace pleko::testing
