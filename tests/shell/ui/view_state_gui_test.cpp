// The view state in the running editor: a document's section read when it opens (before its tree is
// built) and written when its window closes, relative paths made absolute, read-only mode with its
// caption and refusals, and the bookmark commands of a focused tree pane.
#include <QAction>
#include <QDir>
#include <QMenu>

#include "platform/core/profile.h"
#include "resources/menu_table.h"
#include "shell/recent_files.h"
#include "tests/shell/ui/workspace_fixture.h"

namespace pleko {
namespace {

class ViewStateGuiTest : public EditorWorkspaceTest {
protected:
    int storedInt(const QString& section, const char* key) {
        plat::Profile p(settingsFilePath());
        return p.getInt(section, QString::fromUtf8(key), -999);
    }
    QString storedString(const QString& section, const char* key) {
        plat::Profile p(settingsFilePath());
        return p.getString(section, QString::fromUtf8(key), QStringLiteral("<none>"));
    }
    // Sections are named by the document's path, so seeding before start() puts the values where
    // the opening document looks for them.
    void seed(const QString& section, const char* key, const QString& value) {
        plat::Profile p(settingsFilePath());
        p.writeString(section, QString::fromUtf8(key), value);
    }
};

TEST_F(ViewStateGuiTest, TheSectionIsReadOnOpenAndWrittenAtClose) {
    const QString a = write("a.plk", OUTLINE);
    // The expectations below show that the seeded tab width 25, font height 0 and empty font name
    // do not reach the view: it keeps width 4 and height 18, and close writes those back.
    seed(a, "Tab n", "25");
    seed(a, "FontHeight", "0");
    seed(a, "FontName", "");
    seed(a, "Line num disp", "0");
    seed(a, "top_Ln", "3");  // Tasks
    seed(a, "bookmark", "3,3,3,0,-1,");
    start({a});
    DocumentSession& s = active();
    EXPECT_EQ(s.outline().currentNumber(), 1);
    EXPECT_TRUE(s.document().editBuffer().isMarked(0));
    EXPECT_FALSE(s.viewOptions().lineNumbers);
    EXPECT_FALSE(s.textPane()->model().layout().settings().lineNumbers);
    EXPECT_EQ(s.document().tabWidth(), 4);
    EXPECT_EQ(s.textPane()->model().textFont().pixelHeight, 18);

    // Closing the only document writes its section, and an untitled window takes its place in the
    // tab bar.
    workspace().runCommand(cmd::FILE_CLOSE);
    EXPECT_EQ(storedInt(a, "Tab n"), 4);
    EXPECT_EQ(storedInt(a, "FontHeight"), 18);
    EXPECT_EQ(storedString(a, "FontName"), QStringLiteral(u"ＭＳ ゴシック"));
    EXPECT_EQ(storedInt(a, "Line num disp"), 0);
    EXPECT_EQ(storedInt(a, "top_Ln"), 3);
    EXPECT_EQ(storedString(a, "bookmark"), QStringLiteral("3,3,3,0,-1,"));
    // This key was never seeded, yet close writes it along with the others.
    EXPECT_EQ(storedInt(a, "tree_FontHeight"), 18);
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
}

TEST_F(ViewStateGuiTest, ARelativePathIsKnownByItsAbsolutePath) {
    const QString a = write("a.plk", OUTLINE);
    const QString before = QDir::currentPath();
    // The relative path must resolve against the test's home. The old directory is restored right
    // after start() so the later checks do not depend on it.
    QDir::setCurrent(services.home());
    start({QStringLiteral("a.plk")});
    QDir::setCurrent(before);
    EXPECT_EQ(active().path(), a);
    EXPECT_EQ(workspace().recent().paths(), QStringList{a});
    // Closing the main window writes the section and the recent list under the absolute path. The
    // list file holds one CR LF-ended line.
    EXPECT_TRUE(app().mainWindow()->close());
    EXPECT_EQ(storedInt(a, "Tab n"), 4);
    EXPECT_EQ(read(recentFilesPath()), (a + "\r\n").toStdString());
}

TEST_F(ViewStateGuiTest, ReadOnlyRefusesTypingAndLeavesTheModifiedStateAlone) {
    const QString a = write("a.plk", OUTLINE);
    start({a});
    DocumentSession& s = active();
    s.textPane()->setFocus();
    QTest::keyClicks(s.textPane(), "x");
    // The later check that read-only leaves the modified state alone needs it already set here.
    ASSERT_TRUE(s.document().isModified());
    workspace().runCommand(cmd::READ_ONLY);
    // The checked state, caption and menus are read only after updateCommands refreshes them.
    workspace().updateCommands();
    EXPECT_TRUE(s.isReadOnly());
    EXPECT_TRUE(workspace().commandState(cmd::READ_ONLY).checked);
    EXPECT_TRUE(app().mainWindow()->windowTitle().endsWith(QStringLiteral(u" - 変更禁止 ")));
    EXPECT_FALSE(app().mainWindow()->menu(res::POPUP_VIEW)->menuAction()->isEnabled());
    QTest::keyClicks(s.textPane(), "yz");
    // The "yz" keystrokes were refused, so only the earlier "x" is in the buffer.
    EXPECT_EQ(text(s.document().editBuffer()), "xPlan|first idea|");
    EXPECT_TRUE(s.document().isModified());
    // Saving still works.
    QTest::keyClick(s.textPane(), Qt::Key_S, Qt::ControlModifier);
    // The saved file starts with the typed x followed by the CR of a CR LF line end.
    EXPECT_EQ(read(a).substr(0, 6), "xPlan\r");
    workspace().runCommand(cmd::READ_ONLY);
    workspace().updateCommands();
    EXPECT_FALSE(s.isReadOnly());
    EXPECT_FALSE(app().mainWindow()->windowTitle().contains(QStringLiteral(u"変更禁止")));
    QTest::keyClicks(s.textPane(), "w");
    EXPECT_EQ(text(s.document().editBuffer()).substr(0, 6), "xwPlan");
    // Typing "w" after leaving read-only modified the document again, so close asks. Answering No
    // closes without saving.
    services.prompt.expect(SAVE_QUESTION, plat::IDNO);
    EXPECT_TRUE(app().mainWindow()->close());
}

TEST_F(ViewStateGuiTest, TheTreePaneCarriesTheBookmarkCommands) {
    const QString a = write("a.plk", OUTLINE);
    start({a});
    DocumentSession& s = active();
    // With the tree pane focused, the bookmark commands act on the tree's current item.
    s.treePane()->setFocus();
    EXPECT_FALSE(workspace().commandState(cmd::NEXT_BOOKMARK).enabled);
    EXPECT_TRUE(workspace().commandState(cmd::TOGGLE_BOOKMARK).enabled);
    workspace().runCommand(cmd::TOGGLE_BOOKMARK);
    EXPECT_TRUE(s.document().editBuffer().isMarked(0));
    EXPECT_TRUE(workspace().commandState(cmd::NEXT_BOOKMARK).enabled);
    // Moving to Tasks first gives the step somewhere to come back from.
    selectTreeRow(s, 1);
    EXPECT_EQ(s.document().outline().bookmarks.toString(), "0,0,1,0,-1,");
    // The step goes back to Plan, the only marked item.
    workspace().runCommand(cmd::NEXT_BOOKMARK);
    EXPECT_EQ(s.outline().currentNumber(), 0);
    // Answering No to the question keeps every mark.
    services.prompt.expect("ブックマークを全て削除します", plat::IDNO);
    workspace().runCommand(cmd::CLEAR_BOOKMARKS);
    EXPECT_TRUE(s.document().editBuffer().isMarked(0));
    services.prompt.expect("ブックマークを全て削除します", plat::IDYES);
    workspace().runCommand(cmd::CLEAR_BOOKMARKS);
    EXPECT_FALSE(s.document().editBuffer().isMarked(-1));
    EXPECT_EQ(s.document().outline().bookmarks.count(), 0);
    // With no marks left, clearing is offered no more.
    EXPECT_FALSE(workspace().commandState(cmd::CLEAR_BOOKMARKS).enabled);
}

}  // namespace
}  // namespace pleko
