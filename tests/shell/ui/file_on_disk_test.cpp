// The editor and the file on disk: a file another program changed or deleted is never overwritten
// unasked, a file the process may not write opens read-only, the commands follow the state as it
// changes, the focus and the open dialog's folder after opens, and the notice of a long save.
#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <cerrno>

#include "platform/core/busy_tick.h"
#include "platform/core/paths.h"
#include "platform/testing/fake_file_probe.h"
#include "resources/menu_table.h"
#include "shell/ui/long_save_notice.h"
#include "tests/shell/ui/workspace_fixture.h"

namespace pleko {
namespace {

constexpr char CHANGED_SAVE[] = " は他のプログラムによって変更されています。\n\n上書きしますか？";
constexpr char CHANGED_RELOAD[] = " は他のプログラムによって変更されました。\n\n再読み込みしますか？";
constexpr char DELETED[] = " は他のプログラムによって削除されました。";

class FileOnDiskTest : public EditorWorkspaceTest {
protected:
    // Another program appends a line to path, in place.
    static void appendLine(const QString& path, const char* line) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(line);
    }
    void typeInText(DocumentSession& s, const QString& keys) {
        s.textPane()->setFocus();
        QTest::keyClicks(s.textPane(), keys);
    }
    bool saveEnabled() const {
        QCoreApplication::processEvents();
        return app().mainWindow()->toolAction(cmd::FILE_SAVE)->isEnabled() &&
               app().mainWindow()->action(cmd::FILE_SAVE)->isEnabled();
    }
    std::string treeLabel(DocumentSession& s) {
        plat::TreeCtrl& tree = s.treePane()->treeCtrl();
        return tree.itemText(tree.selectedItem());
    }
};

TEST_F(FileOnDiskTest, SavingOverAFileAnotherProgramChangedAsksFirst) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    DocumentSession& s = active();
    appendLine(path, "from a script\r\n");
    const std::string script = read(path);
    typeInText(s, "X");

    // No: the file stays the script's, the document stays modified.
    services.prompt.expect(path + CHANGED_SAVE, plat::IDNO);
    EXPECT_EQ(s.save(), SaveOutcome::Cancelled);
    EXPECT_EQ(read(path), script);
    EXPECT_TRUE(s.document().isModified());
    EXPECT_TRUE(saveEnabled());

    // Ctrl+S asks again; Yes writes the editor's version.
    services.prompt.expect(path + CHANGED_SAVE, plat::IDYES);
    QTest::keyClick(s.textPane(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read(path), "XPlan\r\nfirst idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n");
    EXPECT_FALSE(s.document().isModified());

    // The saved file is the known one: the next save does not ask.
    typeInText(s, "Y");
    EXPECT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_EQ(services.prompt.texts().size(), 2);
}

TEST_F(FileOnDiskTest, AnUnmodifiedDocumentOffersToReloadOncePerChangeAndKeepsItsItem) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    DocumentSession& s = active();
    selectTreeRow(s, 1);
    ASSERT_EQ(treeLabel(s), "Tasks");
    workspace().checkFilesOnDisk();  // nothing changed: no question

    // A new first item moves "Tasks" down one; Yes reads the file and "Tasks" stays selected.
    write("plan.plk", "Intro\r\nhello\r\n\t\r\nPlan\r\nnew idea\r\n\t\r\nTasks\r\nto do\r\n1\t\r\nBuy\r\n");
    services.prompt.expect(path + CHANGED_RELOAD, plat::IDYES);
    workspace().checkFilesOnDisk();
    EXPECT_EQ(treeLabel(s), "Tasks");
    EXPECT_EQ(text(s.document().editBuffer()), "Tasks|to do|");
    EXPECT_FALSE(s.document().isModified());
    workspace().checkFilesOnDisk();  // asked once per change

    // No leaves the document as it is, and the same change is not asked about again.
    appendLine(path, "more\r\n");
    services.prompt.expect(path + CHANGED_RELOAD, plat::IDNO);
    workspace().checkFilesOnDisk();
    EXPECT_EQ(text(s.document().editBuffer()), "Tasks|to do|");
    workspace().checkFilesOnDisk();

    // A modified document is not asked on activation; its save asks instead.
    appendLine(path, "again\r\n");
    typeInText(s, "Z");
    workspace().checkFilesOnDisk();
    services.prompt.expect(path + CHANGED_SAVE, plat::IDNO);
    EXPECT_EQ(s.save(), SaveOutcome::Cancelled);
    EXPECT_EQ(services.prompt.texts().size(), 3);
}

TEST_F(FileOnDiskTest, AFileDeletedByAnotherProgramIsSaidOnceAndSaveWritesItAnew) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    DocumentSession& s = active();
    EXPECT_FALSE(saveEnabled());
    ASSERT_TRUE(QFile::remove(path));
    services.prompt.expect(path + DELETED, plat::IDOK);
    workspace().checkFilesOnDisk();
    workspace().checkFilesOnDisk();
    EXPECT_EQ(services.prompt.texts().size(), 1);
    EXPECT_TRUE(saveEnabled()) << "Save writes the deleted file anew";

    workspace().runCommand(cmd::FILE_SAVE);
    EXPECT_EQ(read(path), OUTLINE);
    EXPECT_FALSE(saveEnabled());
    workspace().checkFilesOnDisk();
    EXPECT_EQ(s.diskChange(), DiskChange::None);
}

TEST_F(FileOnDiskTest, AFileThatMayNotBeWrittenOpensReadOnlyAndSaveOffersSaveAs) {
    plat::testing::FakeFileProbe probe;
    const QString path = write("locked.plk", OUTLINE);
    probe.refuseWrite(path, EACCES);
    start({path});
    DocumentSession& s = active();
    EXPECT_EQ(tabTexts(), QStringList{QStringLiteral(u"locked.plk (読み取り専用)")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(app().mainWindow()->windowTitle().contains(QStringLiteral(u"読み取り専用")));
    typeInText(s, "X");

    // No: nothing is written.
    services.prompt.expect(path + QStringLiteral(u" に書き込めません。\n\nアクセスする権限がありません。\n\n名前を付けて保存しますか？"),
                           plat::IDNO);
    QTest::keyClick(s.textPane(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read(path), OUTLINE);

    // Yes: Save As to a file that may be written; the document is no longer read-only.
    const QString copy = services.home() + "/copy.plk";
    services.prompt.expect("に書き込めません", plat::IDYES);
    services.prompt.expectDialog<plat::SaveFileRequest>(plat::DIALOG_SAVE_FILE, [&](plat::SaveFileRequest& r) {
        r.chosenPath = copy;
        return true;
    });
    EXPECT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_EQ(read(copy), "XPlan\r\nfirst idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n");
    EXPECT_EQ(read(path), OUTLINE);
    EXPECT_FALSE(s.fileReadOnly());
    QCoreApplication::processEvents();
    EXPECT_FALSE(app().mainWindow()->windowTitle().contains(QStringLiteral(u"読み取り専用")));
}

TEST_F(FileOnDiskTest, SaveFollowsTypingUndoAndSavingAndTheTitleFollowsTheFirstLine) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    DocumentSession& s = active();
    EXPECT_FALSE(saveEnabled());

    typeInText(s, "New ");
    EXPECT_TRUE(saveEnabled()) << "the button follows the typing, not only an opening menu";
    EXPECT_EQ(treeLabel(s), "New Plan") << "the tree shows the first line as it is typed";
    EXPECT_EQ(read(path), OUTLINE);

    // Undoing back to the saved text: unmodified at once.
    for (int i = 0; i < 4; ++i) QTest::keyClick(s.textPane(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(s.document().isModified());
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(treeLabel(s), "Plan");

    // Ctrl+S leaves Save disabled.
    typeInText(s, "A");
    EXPECT_TRUE(saveEnabled());
    QTest::keyClick(s.textPane(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(read(path), "APlan\r\nfirst idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n");
}

TEST_F(FileOnDiskTest, CommandsFollowTheTabAndTheFocusedPane) {
    start({write("a.plk", OUTLINE)});
    DocumentSession& a = active();
    typeInText(a, "X");
    ASSERT_TRUE(workspace().openPath(write("b.plk", OUTLINE)));
    MainWindow& w = *app().mainWindow();
    EXPECT_FALSE(saveEnabled()) << "b is unmodified";
    w.tabs()->setCurrentIndex(0);
    EXPECT_TRUE(saveEnabled()) << "a has changes";
    w.tabs()->setCurrentIndex(1);
    EXPECT_FALSE(saveEnabled());

    // With the tree pane focused the tree commands it carries out are live in the menu and on the
    // toolbar, and those not built yet (link copy and paste) are grey, before and after the menu opens;
    // the tree's own switches stay live.
    active().treePane()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_NE(w.action(cmd::TREE_ADD), nullptr);
    for (int menuOpened = 0; menuOpened < 2; ++menuOpened) {
        for (const auto& [id, live] : {std::pair{cmd::TREE_ADD, true}, std::pair{cmd::TREE_ADD_CHILD, true},
                                       std::pair{cmd::TREE_INSERT, true}, std::pair{cmd::TREE_DELETE, true},
                                       std::pair{cmd::LINK_COPY, false}, std::pair{cmd::LINK_PASTE, false}}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(workspace().commandState(id).enabled, live);
            if (QAction* m = w.action(id)) {
                EXPECT_EQ(m->isEnabled(), live);
            }
            if (QAction* t = w.toolAction(id)) {
                EXPECT_EQ(t->isEnabled(), live);
            }
        }
        ASSERT_NE(w.action(cmd::LINK_DISPLAY), nullptr);
        EXPECT_TRUE(w.action(cmd::LINK_DISPLAY)->isEnabled());
        workspace().updateMenu(res::POPUP_TREE);
    }
}

TEST_F(FileOnDiskTest, AFailedOpenGivesTheFocusBackToThePaneThatHadIt) {
    start({write("plan.plk", OUTLINE)});
    DocumentSession& s = active();
    const QString folder = services.home() + "/folder.plk";
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Row {
        bool text;
        QString path;
        const char* message;
    } rows[] = {
        {true, services.home() + "/missing.plk", "が存在しません"},
        {false, services.home() + "/missing.plk", "が存在しません"},
        {true, folder, "フォルダです。"},
        {false, folder, "フォルダです。"},
    };
    auto* elsewhere = new QLineEdit(app().mainWindow()->statusBar());
    elsewhere->show();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString() + (row.text ? " from the text pane" : " from the tree pane"));
        MainWindow& w = *app().mainWindow();
        QWidget* pane = row.text ? static_cast<QWidget*>(s.textPane()) : s.treePane();
        pane->setFocus();
        ASSERT_EQ(w.focusWidget(), pane);
        // The closing message box hands the focus to some other control of the window.
        elsewhere->setFocus();
        ASSERT_NE(w.focusWidget(), pane);
        services.prompt.expect(row.message, plat::IDOK);
        EXPECT_FALSE(workspace().openPath(row.path));
        EXPECT_EQ(w.focusWidget(), pane);
    }
}

TEST_F(FileOnDiskTest, TheOpenDialogStartsInTheDocumentsFolderElseTheLastOneUsed) {
    ASSERT_TRUE(QDir().mkpath(services.home() + "/sub"));
    const QString path = write("sub/plan.plk", OUTLINE);
    start({path});
    const QString folder = plat::folderPart(path);
    QStringList starts;
    services.prompt.onDialog<plat::OpenFileRequest>(plat::DIALOG_OPEN_FILE, [&](plat::OpenFileRequest& r) {
        starts << r.startFolder;
        return false;
    });
    workspace().runCommand(cmd::FILE_OPEN);
    workspace().newDocument();  // untitled: the folder of the file last opened
    workspace().runCommand(cmd::FILE_OPEN);
    EXPECT_EQ(starts, (QStringList{folder, folder}));
}

TEST_F(FileOnDiskTest, ALongSaveShowsTheWaitCursorAndAStatusMessageUntilItEnds) {
    QStatusBar bar;
    const QString message = LongSaveNotice::messageFor("/d/a.plk");
    EXPECT_EQ(message, QStringLiteral(u"/d/a.plk を保存しています..."));
    {
        LongSaveNotice notice(&bar, "/d/a.plk");
        services.clock.advance(LongSaveNotice::DELAY_MS);
        plat::busyTick();
        EXPECT_FALSE(notice.shown()) << "0.2 s is not yet long";
        EXPECT_EQ(services.cursor.depth(), 0);
        services.clock.advance(1);
        plat::busyTick();
        EXPECT_TRUE(notice.shown());
        EXPECT_EQ(services.cursor.depth(), 1);
        EXPECT_EQ(bar.currentMessage(), message);
        plat::busyTick();
        EXPECT_EQ(services.cursor.pushes(), 1);
    }
    EXPECT_EQ(services.cursor.depth(), 0);
    EXPECT_EQ(bar.currentMessage(), "");

    // A short save shows nothing; the tick after it reaches no notice.
    {
        LongSaveNotice notice(&bar, "/d/a.plk");
        plat::busyTick();
    }
    services.clock.advance(1000);
    plat::busyTick();
    EXPECT_EQ(services.cursor.pushes(), 1);
}

// A clock that moves on by a step each time it is read: every look at the time finds the save later.
class SteppingClock : public plat::testing::FakeClock {
public:
    explicit SteppingClock(int64_t step) : step_(step) {}
    int64_t tickMs() override {
        advance(step_);
        return FakeClock::tickMs();
    }

private:
    int64_t step_;
};

TEST_F(FileOnDiskTest, ASaveThatRunsLongShowsTheNoticeAndAShortOneDoesNot) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    DocumentSession& s = active();
    QStatusBar* bar = app().mainWindow()->statusBar();
    QStringList messages;
    QObject::connect(bar, &QStatusBar::messageChanged, bar, [&](const QString& m) { messages << m; });
    // Time stands still: nothing shows (the save's other wait cursors aside).
    typeInText(s, "X");
    int before = services.cursor.pushes();
    EXPECT_EQ(s.save(), SaveOutcome::Saved);
    const int quick = services.cursor.pushes() - before;
    EXPECT_FALSE(messages.contains(LongSaveNotice::messageFor(path)));

    // Each look at the time finds 150 ms gone: the notice shows during the save and goes with it.
    SteppingClock slow(150);
    plat::Services set = services.services();
    set.clock = &slow;
    plat::ServicesOverride override(set);
    typeInText(s, "Y");
    before = services.cursor.pushes();
    EXPECT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_EQ(services.cursor.pushes() - before, quick + 1);
    EXPECT_EQ(services.cursor.depth(), 0);
    EXPECT_TRUE(messages.contains(LongSaveNotice::messageFor(path)));
    EXPECT_NE(bar->currentMessage(), LongSaveNotice::messageFor(path));
    EXPECT_EQ(read(path), "XYPlan\r\nfirst idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n");
}

}  // namespace
}  // namespace pleko
