// The running editor end to end inside one process: the application started with a file, the tree and
// text panes driven by mouse and keys, saving through Ctrl+S and the dialogs, one tab per path, and the
// save question when a modified document is closed or the program ends.
#include "tests/shell/ui/workspace_fixture.h"

namespace pleko {
namespace {

TEST_F(EditorWorkspaceTest, OpenedFileShowsItsTreeAndTheSelectedItemInTheTextPane) {
    const QString path = write("plan.plk", OUTLINE);
    // start opens the written file in a single tab named after it.
    start({path});
    EXPECT_EQ(tabTexts(), QStringList{"plan.plk"});
    DocumentSession& s = active();
    EXPECT_EQ(s.treePane()->model()->rowCount(), 2);  // Plan, Tasks (Buy below Tasks)
    // The text pane's model points at the document's edit buffer itself.
    EXPECT_EQ(s.textPane()->model().buffer(), &s.document().editBuffer());
    EXPECT_EQ(text(s.document().editBuffer()), "Plan|first idea|");

    // Selecting tree row 1 makes item 1 current and moves the text pane to that item's buffer.
    selectTreeRow(s, 1);
    EXPECT_EQ(s.outline().currentNumber(), 1);
    EXPECT_EQ(text(*s.textPane()->model().buffer()), "Tasks|");
}

TEST_F(EditorWorkspaceTest, TypedTextIsWrittenByCtrlS) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    DocumentSession& s = active();
    selectTreeRow(s, 1);
    s.textPane()->setFocus();
    // End puts the caret after Tasks, so the typed text extends that line in the saved file.
    QTest::keyClick(s.textPane(), Qt::Key_End);
    QTest::keyClicks(s.textPane(), " now");
    EXPECT_TRUE(s.document().isModified());
    QTest::keyClick(s.textPane(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(s.document().isModified());
    EXPECT_EQ(read(path), "Plan\r\nfirst idea\r\n\t\r\nTasks now\r\n1\t\r\nBuy\r\n");
    // The current item is still Tasks after the save.
    EXPECT_EQ(s.outline().currentNumber(), 1);
    // Saving leaves the caret where it was: typing goes on after the saved text.
    QTest::keyClicks(s.textPane(), " again");
    QTest::keyClick(s.textPane(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read(path), "Plan\r\nfirst idea\r\n\t\r\nTasks now again\r\n1\t\r\nBuy\r\n");
}

TEST_F(EditorWorkspaceTest, NewDocumentSavedAsGetsThePlkNameAndItsTab) {
    start({});
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
    DocumentSession& s = active();
    EXPECT_EQ(text(s.document().editBuffer()), "");
    s.textPane()->setFocus();
    QTest::keyClicks(s.textPane(), "A");
    // The user types a .txt name, but the save writes to the same name with .plk and never creates
    // the typed file.
    const QString typed = services.home() + "/notes.txt";
    services.prompt.expectDialog<plat::SaveFileRequest>(plat::DIALOG_SAVE_FILE, [&](plat::SaveFileRequest& r) {
        r.chosenPath = typed;
        return true;
    });
    workspace().runCommand(cmd::FILE_SAVE);
    const QString saved = services.home() + "/notes.plk";
    EXPECT_EQ(read(saved), "A\r\n");
    EXPECT_EQ(read(typed), "<missing>");
    // Both the tab and the session path follow the new name.
    EXPECT_EQ(tabTexts(), QStringList{"notes.plk"});
    EXPECT_EQ(s.path(), saved);
}

TEST_F(EditorWorkspaceTest, APathOpensOnceAndAnUntouchedUntitledDocumentIsReused) {
    const QString a = write("a.plk", OUTLINE);
    const QString b = write("b.plk", "B\r\n");
    start({});
    // The untouched untitled document is replaced rather than kept beside a.plk.
    EXPECT_TRUE(workspace().openPath(a));
    EXPECT_EQ(tabTexts(), QStringList{"a.plk"});
    // A path with a ./ part names the same file, so no second tab opens.
    EXPECT_TRUE(workspace().openPath(services.home() + "/./a.plk"));
    EXPECT_EQ(tabTexts(), QStringList{"a.plk"});
    services.prompt.expectDialog<plat::OpenFileRequest>(plat::DIALOG_OPEN_FILE, [&](plat::OpenFileRequest& r) {
        r.chosenPath = b;
        return true;
    });
    workspace().runCommand(cmd::FILE_OPEN);
    EXPECT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));
    // Opening a path that is already open selects its existing tab.
    EXPECT_TRUE(workspace().openPath(a));
    EXPECT_EQ(app().mainWindow()->tabs()->currentIndex(), 0);
    // A file that cannot be read leaves no window behind.
    services.prompt.expect("missing.plk が存在しません！", plat::IDOK);
    // Each failed open is answered with OK to the expected message and returns false.
    EXPECT_FALSE(workspace().openPath(services.home() + "/missing.plk"));
    const QString folder = services.home() + "/folder.plk";
    ASSERT_TRUE(QDir().mkpath(folder));
    services.prompt.expect("を開けませんでした。\n\nフォルダです。", plat::IDOK);
    EXPECT_FALSE(workspace().openPath(folder));
    EXPECT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));
    // Failed opens are not recorded, and reselecting a does not move it ahead of b.
    EXPECT_EQ(workspace().recent().paths(), (QStringList{b, a}));
}

TEST_F(EditorWorkspaceTest, ClosingAModifiedDocumentAsksFirst) {
    const QString a = write("a.plk", OUTLINE);
    const QString b = write("b.plk", "B\r\n");
    start({a, b});
    ASSERT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));
    DocumentSession& s = active();
    s.textPane()->setFocus();
    QTest::keyClicks(s.textPane(), "x");

    // Cancel keeps the modified document open.
    services.prompt.expect(SAVE_QUESTION, plat::IDCANCEL);
    EXPECT_FALSE(workspace().closeActive());
    EXPECT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));

    // No closes it and leaves b's file unchanged.
    services.prompt.expect(SAVE_QUESTION, plat::IDNO);
    EXPECT_TRUE(workspace().closeActive());
    EXPECT_EQ(tabTexts(), QStringList{"a.plk"});
    EXPECT_EQ(read(b), "B\r\n");

    // The last window is emptied, not closed; Yes saves first.
    DocumentSession& left = active();
    left.textPane()->setFocus();
    QTest::keyClicks(left.textPane(), "y");
    services.prompt.expect(SAVE_QUESTION, plat::IDYES);
    EXPECT_TRUE(workspace().closeActive());
    // The y was typed at the start of the first line, so the saved file now begins with it.
    EXPECT_EQ(read(a), "yPlan\r\nfirst idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n");
    // The emptied window becomes a fresh untitled document.
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
    EXPECT_EQ(text(active().document().editBuffer()), "");
    // An untouched empty last window: closing does nothing.
    EXPECT_TRUE(workspace().closeActive());
    EXPECT_EQ(workspace().sessionCount(), 1);
}

TEST_F(EditorWorkspaceTest, LeavingWithAModifiedDocumentCanBeCancelled) {
    start({write("a.plk", OUTLINE)});
    DocumentSession& s = active();
    s.textPane()->setFocus();
    QTest::keyClicks(s.textPane(), "x");
    services.prompt.expect(SAVE_QUESTION, plat::IDCANCEL);
    // close() returns false while the Cancel answer keeps the window up; the No answer then lets
    // it close.
    EXPECT_FALSE(app().mainWindow()->close());
    EXPECT_TRUE(app().mainWindow()->isVisible());
    services.prompt.expect(SAVE_QUESTION, plat::IDNO);
    EXPECT_TRUE(app().mainWindow()->close());
}

}  // namespace
}  // namespace pleko
