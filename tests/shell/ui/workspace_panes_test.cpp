// The document windows' panes inside the running editor: commands reach the pane that had the focus,
// the tree pane takes its icon set and font from the settings and the document, the status bar follows
// the caret, a closing document lets go of the transfer buffer, and what happens to the last window when
// saving it fails or is cancelled.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "document/subtree/transfer_buffer.h"
#include "resources/menu_table.h"
#include "platform/core/profile.h"
#include "tests/shell/ui/workspace_fixture.h"

namespace pleko {
namespace {

class WorkspacePanesTest : public EditorWorkspaceTest {
protected:
    QString pane(int id) const { return app().mainWindow()->statusPane(id)->text(); }
    QString storedTreeType() const {
        plat::Profile profile(settingsFilePath());
        return profile.getString("Setting", "treetype", "<none>");
    }
    static QList<int> menuIds(QMenu& menu) {
        QList<int> ids;
        for (QAction* a : menu.actions()) ids << a->data().toInt();
        return ids;
    }
};

TEST_F(WorkspacePanesTest, StatusBarShowsTheCaretOfTheActiveDocument) {
    start({write("plan.plk", OUTLINE)});
    DocumentSession& s = active();
    // Opening shows the caret at the start of the first item: "Plan", "first idea".
    EXPECT_EQ(pane(129), QString::asprintf("%6d行%6d桁", 1, 1));
    EXPECT_EQ(pane(32813), "50");  // 'P'
    s.textPane()->setFocus();
    QTest::keyClick(s.textPane(), Qt::Key_Down);
    QTest::keyClick(s.textPane(), Qt::Key_End);
    EXPECT_EQ(pane(129), QString::asprintf("%6d行%6d桁", 2, 11));
    EXPECT_EQ(pane(130), QString::asprintf("%6d 行", s.textPane()->model().buffer()->lineCount()));
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral(u"あ"));  // a double-byte character
    QApplication::sendEvent(s.textPane(), &typed);
    QTest::keyClick(s.textPane(), Qt::Key_Left);
    EXPECT_EQ(pane(32813), "82A0");

    // Another tab shows its own caret.
    ASSERT_TRUE(workspace().openPath(write("b.plk", "B\r\nbody\r\n")));
    EXPECT_EQ(pane(129), QString::asprintf("%6d行%6d桁", 1, 1));
    app().mainWindow()->tabs()->setCurrentIndex(0);
    EXPECT_EQ(pane(129), QString::asprintf("%6d行%6d桁", 2, 11));
}

TEST_F(WorkspacePanesTest, CommandsReachThePaneThatHadTheFocusLast) {
    start({write("plan.plk", OUTLINE)});
    DocumentSession& s = active();
    MainWindow& w = *app().mainWindow();
    // The tree pane has the focus after opening: the font command is the tree's.
    services.prompt.expectDialog<plat::FontRequest>(plat::DIALOG_FONT, [](plat::FontRequest& r) {
        EXPECT_EQ(r.caption, QStringLiteral(u"項目名 書体選択"));
        r.face = QStringLiteral("Monospace");
        r.pixelHeight = 21;
        r.points = 16;
        return true;
    });
    services.prompt.expect("サイズ：16pt", plat::IDOK);
    w.action(cmd::FONT)->trigger();
    EXPECT_EQ(s.viewOptions().treeFont.height, 21);
    EXPECT_EQ(s.treePane()->font().pixelSize(), 21);
    EXPECT_FALSE(w.menu(res::POPUP_TEXT)->menuAction()->isEnabled());

    // With the text pane focused the same command is the text pane's, and the tree menu is grey.
    s.textPane()->setFocus();
    EXPECT_FALSE(w.menu(res::POPUP_TREE)->menuAction()->isEnabled());
    EXPECT_TRUE(w.menu(res::POPUP_TEXT)->menuAction()->isEnabled());
    services.prompt.expectDialog<plat::FontRequest>(plat::DIALOG_FONT, [](plat::FontRequest& r) {
        EXPECT_NE(r.caption, QStringLiteral(u"項目名 書体選択"));
        return false;
    });
    w.action(cmd::FONT)->trigger();
    EXPECT_EQ(s.viewOptions().treeFont.height, 21);

    // The tree's own switches reach it whichever pane has the focus, and show its state.
    EXPECT_FALSE(s.treePane()->linkDisplay());
    workspace().runCommand(cmd::LINK_DISPLAY);
    EXPECT_TRUE(s.treePane()->linkDisplay());
    workspace().updateMenu(res::POPUP_VIEW);
    if (QAction* a = w.action(cmd::LINK_DISPLAY)) {
        EXPECT_TRUE(a->isChecked());
    }
}

TEST_F(WorkspacePanesTest, ABookmarkShowsAsABoxInTheGutterAndCtrlNFindsIt) {
    start({write("plan.plk", "Plan\r\nfirst idea\r\nsecond\r\nthird\r\n")});
    TextPane* pane = active().textPane();
    pane->setFocus();
    // The rows of the gutter (left of the text) drawn in the bookmark colour.
    auto markedRows = [&] {
        const QImage image = pane->grab().toImage();
        const QRgb box = qRgb(0xFF, 0x73, 0x32);  // 0x3273FF, a colour value in blue-green-red order
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 40 && x < image.width(); ++x)
                if (image.pixel(x, y) == box) {
                    rows << y;
                    break;
                }
        return rows;
    };
    EXPECT_TRUE(markedRows().isEmpty());
    QTest::keyClick(pane, Qt::Key_Down);
    QTest::keyClick(pane, Qt::Key_B, Qt::ControlModifier);
    const QList<int> rows = markedRows();
    ASSERT_FALSE(rows.isEmpty()) << "Ctrl+B marks the line and the gutter shows it";
    const int first = rows.first();
    EXPECT_GT(first, 0) << "not on the first line";

    // Ctrl+N from the top finds the marked line.
    QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(app().mainWindow()->statusPane(129)->text(), QString::asprintf("%6d行%6d桁", 1, 1));
    QTest::keyClick(pane, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(app().mainWindow()->statusPane(129)->text(), QString::asprintf("%6d行%6d桁", 2, 1));
    EXPECT_EQ(markedRows().value(0), first);
}

TEST_F(WorkspacePanesTest, WindowCommandsWorkFromTheirKeysToo) {
    start({});
    // F1 reaches the main window's help from the focused text pane.
    active().textPane()->setFocus();
    QTest::keyClick(active().textPane(), Qt::Key_F1);
    EXPECT_NE(app().mainWindow()->findChild<QWidget*>(QStringLiteral("help_window")), nullptr);
}

TEST_F(WorkspacePanesTest, IconSetComesFromTheSettingsAndIsStoredWhenChosen) {
    ASSERT_TRUE(plat::writeFileSafely(settingsFilePath(), std::string("[Setting]\r\nAccessibility=1\r\ntreetype=2\r\n")));
    start({});
    EXPECT_EQ(active().treePane()->iconSet(), 2);
    EXPECT_TRUE(active().treePane()->iconsShown());
    EXPECT_EQ(storedTreeType(), "2");  // reading writes nothing

    workspace().runCommand(cmd::TREE_ICON_TYPE_4);
    EXPECT_EQ(active().treePane()->iconSet(), 3);
    EXPECT_EQ(storedTreeType(), "3");
    workspace().runCommand(cmd::TREE_ICONS);  // off: nothing stored
    EXPECT_FALSE(active().treePane()->iconsShown());

    // A new window reads the stored set; a value out of range gives the first set.
    workspace().newDocument();
    EXPECT_EQ(active().treePane()->iconSet(), 3);
    ASSERT_TRUE(plat::writeFileSafely(settingsFilePath(), std::string("[Setting]\r\ntreetype=9\r\n")));
    workspace().newDocument();
    EXPECT_EQ(active().treePane()->iconSet(), 0);
}

TEST_F(WorkspacePanesTest, ClosingADocumentLetsGoOfTheTransferBufferItFilled) {
    start({write("a.plk", OUTLINE), write("b.plk", "B\r\n")});
    TransferBuffer& transfer = app().state().transfer();
    DocumentSession& b = active();
    app().mainWindow()->tabs()->setCurrentIndex(0);
    DocumentSession& a = active();
    ASSERT_NE(&a, &b);

    // The marker names the document it came from, not a tab: closing another tab leaves it.
    transfer.markFrom(a.document().id());
    app().mainWindow()->tabs()->setCurrentWidget(&b.window());
    EXPECT_TRUE(workspace().closeActive());
    EXPECT_TRUE(transfer.isFrom(a.document().id()));
    // Paste stays offered in the tree's menu after the source closes.
    EXPECT_TRUE(workspace().closeActive());  // a, the last window: emptied
    EXPECT_EQ(transfer.marker(), TransferBuffer::FROM_CLOSED);
    std::unique_ptr<QMenu> menu(active().treePane()->makeContextMenu());
    EXPECT_TRUE(menuIds(*menu).contains(cmd::PASTE));
    transfer.setMarker(TransferBuffer::EMPTY);
    menu.reset(active().treePane()->makeContextMenu());
    EXPECT_FALSE(menuIds(*menu).contains(cmd::PASTE));
}

TEST_F(WorkspacePanesTest, LastWindowStaysAsItWasWhenSavingFailsOrIsCancelled) {
    start({});
    DocumentSession& s = active();
    s.textPane()->setFocus();
    QTest::keyClicks(s.textPane(), "keep me");
    // Yes, then the Save As dialog is cancelled.
    services.prompt.expect(SAVE_QUESTION, plat::IDYES);
    services.prompt.expectDialog<plat::SaveFileRequest>(plat::DIALOG_SAVE_FILE, [](plat::SaveFileRequest&) { return false; });
    EXPECT_FALSE(workspace().closeActive());
    EXPECT_EQ(&active(), &s);
    EXPECT_EQ(text(s.document().editBuffer()), "keep me|");

    // Yes, then the file cannot be written (its folder does not exist).
    services.prompt.expect(SAVE_QUESTION, plat::IDYES);
    services.prompt.expectDialog<plat::SaveFileRequest>(plat::DIALOG_SAVE_FILE, [&](plat::SaveFileRequest& r) {
        r.chosenPath = services.home() + "/no such folder/keep.plk";
        return true;
    });
    services.prompt.expect("keep.plk", plat::IDOK);
    EXPECT_FALSE(workspace().closeActive());
    EXPECT_EQ(&active(), &s);
    EXPECT_EQ(text(s.document().editBuffer()), "keep me|");
    EXPECT_TRUE(s.document().isModified());
}

TEST_F(WorkspacePanesTest, CommandLinePathsThatAreFoldersMissingOrNotAscii) {
    const QString japanese = write(QStringLiteral(u"計画 ノート.plk"), OUTLINE);
    const QString folder = services.home() + "/folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    services.prompt.expect("を開けませんでした。\n\nフォルダです。", plat::IDOK);
    services.prompt.expect("が存在しません", plat::IDOK);
    start({folder, services.home() + "/gone.plk", japanese});
    EXPECT_EQ(tabTexts(), QStringList{QStringLiteral(u"計画 ノート.plk")});
    EXPECT_EQ(text(active().document().editBuffer()), "Plan|first idea|");

    // Dropping a folder says so and opens nothing.
    services.prompt.expect("を開けませんでした。\n\nフォルダです。", plat::IDOK);
    emit app().mainWindow()->fileDropped(folder);
    EXPECT_EQ(workspace().sessionCount(), 1);
}

TEST_F(WorkspacePanesTest, ResumeReopensTheDocumentsOfTheLastRunAndItsTab) {
    const QString a = write("a.plk", OUTLINE), b = write("b.plk", "B\r\nbody\r\n"), c = write("c.plk", "C"),
                  d = write("d.plk", "D\r\nbody\r\n");
    start({c, a, b, d});
    app().mainWindow()->action(cmd::RESUME)->trigger();
    app().mainWindow()->tabs()->setCurrentIndex(0);
    ASSERT_TRUE(app().mainWindow()->close());
    app().finish();
    plat::Profile profile(settingsFilePath());
    EXPECT_EQ(profile.getInt("Setting", "FileRsm", -1), 1);
    // c holds a single line and is not counted; the closing documents come first, in closing order.
    EXPECT_EQ(profile.getInt("Setting", "FileRsmN", -1), 3);
    EXPECT_EQ(profile.getInt("Setting", "Tab pos", -1), 0);
    EXPECT_EQ(workspace().recent().paths().mid(0, 4), (QStringList{a, b, d, c}));

    // d is gone by the next start: it is said and skipped.
    ASSERT_TRUE(QFile::remove(d));
    workspacePtr.reset();
    appPtr = std::make_unique<Application>(settingsFilePath(), plat::userDir());
    workspacePtr = std::make_unique<EditorWorkspace>(*appPtr);
    services.prompt.expect("d.plk が存在しません！", plat::IDOK);
    start({});
    workspace().runResume();
    EXPECT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));
    EXPECT_EQ(app().mainWindow()->tabs()->currentIndex(), 0);
    workspace().runResume();  // once only
    EXPECT_EQ(workspace().sessionCount(), 2);
}

TEST_F(WorkspacePanesTest, ResumeOffOpensNothing) {
    const QString a = write("a.plk", OUTLINE);
    start({a});
    ASSERT_TRUE(app().mainWindow()->close());
    app().finish();
    workspacePtr.reset();
    appPtr = std::make_unique<Application>(settingsFilePath(), plat::userDir());
    workspacePtr = std::make_unique<EditorWorkspace>(*appPtr);
    start({});
    workspace().runResume();
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
}

}  // namespace
}  // namespace pleko
