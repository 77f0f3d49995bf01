// Keyboard macros in the running editor: recording with the banner and the wide caret, naming, the
// menu entries and status-bar buttons of stored macros, running them by menu, key and button, and no
// file opening while recording.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "resources/menu_table.h"
#include "tests/shell/ui/workspace_fixture.h"

namespace pleko {
namespace {

// Helpers over the running editor's main window: a stored macro's menu entry is found by the
// object name "id_" followed by its command number, and the pane's text is the active session's
// text-pane buffer in the fixture's text form.
class MacroWorkspaceTest : public EditorWorkspaceTest {
protected:
    MainWindow& window() { return *app().mainWindow(); }
    QAction* macroEntry(int id) { return window().findChild<QAction*>(QStringLiteral("id_%1").arg(id)); }
    std::string paneText() { return text(*active().textPane()->model().buffer()); }
};

TEST_F(MacroWorkspaceTest, RecordNameAndRunByMenuKeyAndButton) {
    start({write("one.plk", "T\r\n")});
    DocumentSession& s = active();
    TextPane* pane = s.textPane();
    pane->setFocus();
    // The text pane gets the focus and the session is told the tree did not have it, so the keys
    // and commands that follow go to the text pane.
    s.setTreeHadFocus(false);
    QTest::keyClick(pane, Qt::Key_End);
    const QString normalTitle = window().windowTitle();

    // The first MACRO_RECORD starts recording: the caption gains the recording notice, the text
    // pane stays shown, a file open is refused, and running the last macro is disabled.
    workspace().runCommand(cmd::MACRO_RECORD);
    EXPECT_TRUE(window().windowTitle().contains(u"キーマクロ記録中"));
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(workspace().openPath(write("other.plk", "O\r\n"))) << "no file opens while recording";
    EXPECT_EQ(window().documentCount(), 1);
    EXPECT_FALSE(workspace().commandState(cmd::MACRO_RUN_LAST).enabled);

    QTest::keyClicks(pane, "ab");
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, "c");
    QTest::keyClick(pane, Qt::Key_Left);
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    workspace().runCommand(cmd::COPY);
    // The name prompt is scripted before the second MACRO_RECORD, which stops the recording and
    // asks for a name; returning true accepts "t1".
    services.prompt.expectDialog<plat::NameRequest>(plat::DIALOG_NAME, [](plat::NameRequest& r) {
        r.name = QStringLiteral("t1");
        return true;
    });
    workspace().runCommand(cmd::MACRO_RECORD);
    EXPECT_EQ(window().windowTitle(), normalTitle);
    // Return splits the typed text into the quoted lines 'ab and 'c, the two caret moves share one
    // line, and the copy is stored as the command line +COPY after the name line.
    EXPECT_EQ(read(services.home() + "/km1.kmd"), "t1\r\n'ab\r\n'c\r\n\x81\xa9" "00,\x81\xa8" "10\r\n+COPY\r\n");
    ASSERT_NE(macroEntry(cmd::MACRO_FIRST), nullptr);
    EXPECT_EQ(macroEntry(cmd::MACRO_FIRST)->text(), QStringLiteral("t1\t Ctrl + 1"));
    EXPECT_EQ(window().macroButton(0)->text(), QStringLiteral("t1"));
    EXPECT_TRUE(window().macroButton(0)->isEnabled());
    EXPECT_FALSE(window().macroButton(1)->isEnabled());
    // Return split the line after "Tab", leaving "c" on its own line; the caret moves and the copy
    // leave the text unchanged.
    EXPECT_EQ(paneText(), "Tab|c|");

    // Each run starts at the end of the last line, so each types "ab", a new line and "c": the
    // last line "c" becomes "cab", followed by a new "c" line.
    QTest::keyClick(pane, Qt::Key_End);
    macroEntry(cmd::MACRO_FIRST)->trigger();
    EXPECT_EQ(paneText(), "Tab|cab|c|");
    QTest::keyClick(pane, Qt::Key_End);
    window().macroButton(0)->click();
    EXPECT_EQ(paneText(), "Tab|cab|cab|c|");
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClick(pane, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(paneText(), "Tab|cab|cab|cab|c|");
    QTest::keyClick(pane, Qt::Key_End);
    // Ctrl+Shift+1 runs the macro last recorded, not the stored entry that Ctrl+1 runs.
    QTest::keyClick(pane, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(paneText(), "Tab|cab|cab|cab|cab|c|") << "Ctrl+Shift+1 runs the macro held";

    // While recording the buttons are off.
    workspace().runCommand(cmd::MACRO_RECORD);
    // updateCommands follows each toggle so the buttons' enabled state is refreshed for recording
    // and then for its end.
    workspace().updateCommands();
    EXPECT_FALSE(window().macroButton(0)->isEnabled());
    workspace().runCommand(cmd::MACRO_RECORD);
    workspace().updateCommands();
    EXPECT_TRUE(window().macroButton(0)->isEnabled());
}

TEST_F(MacroWorkspaceTest, StoredMacrosAreListedAtStart) {
    ASSERT_TRUE(plat::ensureUserDir());
    write("km1.kmd", "first\r\n'x\r\n");
    write("km3.kmd", "third\r\n'y\r\n");
    start({});
    // With km2.kmd missing, the third file becomes the second entry, shown with Ctrl + 2 and on
    // button 1, and is renamed to km2.kmd.
    ASSERT_NE(macroEntry(cmd::MACRO_FIRST + 1), nullptr);
    EXPECT_EQ(macroEntry(cmd::MACRO_FIRST + 1)->text(), QStringLiteral("third\t Ctrl + 2"));
    EXPECT_EQ(window().macroButton(1)->text(), QStringLiteral("third"));
    EXPECT_EQ(read(services.home() + "/km2.kmd"), "third\r\n'y\r\n") << "the gap was closed";
    // The fixed items of the menu are still there.
    QMenu* menu = window().menu(res::POPUP_MACRO);
    ASSERT_NE(menu, nullptr);
    // The fixed items are found by the command number in each action's data, so stored-macro
    // entries added to the same menu are not counted.
    int fixed = 0;
    for (QAction* a : menu->actions())
        if (a->data().toInt() == cmd::MACRO_RECORD || a->data().toInt() == cmd::MACRO_RUN_LAST) ++fixed;
    EXPECT_EQ(fixed, 2);
}

}  // namespace
}  // namespace pleko
