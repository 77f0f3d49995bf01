// Recovery of unsaved work in the running editor: a document edited and then lost without closing (the
// session dropped as a crash drops it) is offered at the next start, before resume, and comes back
// unsaved with its text; saved, closed or declined work is never offered again.
#include "tests/shell/ui/workspace_fixture.h"

#include <chrono>

#include "document/journal/journal_files.h"
#include "shell/session_journal.h"

namespace pleko {
namespace {

constexpr char QUESTION[] = "前回の終了時に保存されていなかった変更があります。";

class RecoveryTest : public EditorWorkspaceTest {
protected:
    // The journals get every group written, as they would be within two seconds of the last action.
    void settleJournals() {
        workspace().endJournalGroups();
        for (int i = 0; i < app().mainWindow()->tabs()->count(); ++i) {
            auto* window = qobject_cast<DocumentWindow*>(app().mainWindow()->tabs()->widget(i));
            DocumentSession* s = workspace().sessionOf(window);
            ASSERT_NE(s, nullptr);
            ASSERT_NE(s->journal(), nullptr);
            ASSERT_TRUE(s->journal()->writer().drain(std::chrono::seconds(5)));
        }
    }
    // The process ends without closing anything: no save question, no journal removed.
    void crashAndRestart() {
        workspacePtr.reset();
        appPtr.reset();
        appPtr = std::make_unique<Application>(settingsFilePath(), plat::userDir());
        workspacePtr = std::make_unique<EditorWorkspace>(*appPtr);
    }
    void typeAtEnd(DocumentSession& s, const char* typed) {
        s.textPane()->setFocus();
        QTest::keyClick(s.textPane(), Qt::Key_End);
        QTest::keyClicks(s.textPane(), typed);
    }
    static int journalLogs() { return static_cast<int>(journal::journalStems(journal::recoveryFolder()).size()); }
};

TEST_F(RecoveryTest, CrashedEditsComeBackUnsavedUnderTheirPathAndCtrlSSavesThem) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    selectTreeRow(active(), 1);
    typeAtEnd(active(), " now");
    settleJournals();
    crashAndRestart();

    services.prompt.expect(QString::fromUtf8(QUESTION), plat::IDYES);
    start({});
    workspace().runResume();
    EXPECT_EQ(tabTexts(), QStringList{"plan.plk"});
    DocumentSession& s = active();
    EXPECT_EQ(s.path(), path);
    EXPECT_TRUE(s.document().isModified());
    EXPECT_EQ(s.outline().currentNumber(), 1);
    EXPECT_EQ(text(s.document().editBuffer()), "Tasks now|");
    EXPECT_FALSE(s.document().editBuffer().undoRing().canUndo());
    EXPECT_EQ(read(path), OUTLINE);  // the file itself is untouched until the user saves

    // A crash after the restore offers the same work again.
    settleJournals();
    crashAndRestart();
    services.prompt.expect(QString::fromUtf8(QUESTION), plat::IDYES);
    start({});
    workspace().runResume();
    EXPECT_EQ(text(active().document().editBuffer()), "Tasks now|");

    active().textPane()->setFocus();
    QTest::keyClick(active().textPane(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read(path), "Plan\r\nfirst idea\r\n\t\r\nTasks now\r\n1\t\r\nBuy\r\n");
    settleJournals();
    EXPECT_EQ(journalLogs(), 0);
}

TEST_F(RecoveryTest, UntitledWorkComesBackAsARestoredUntitledDocument) {
    start({});
    typeAtEnd(active(), "A note");
    settleJournals();
    crashAndRestart();

    services.prompt.expect(QString::fromUtf8(QUESTION), plat::IDYES);
    start({});
    workspace().runResume();
    EXPECT_EQ(tabTexts(), QStringList{"無題 (復元)"});
    EXPECT_EQ(active().path(), "");
    EXPECT_TRUE(active().document().isModified());
    EXPECT_EQ(text(active().document().editBuffer()), "A note|");
}

TEST_F(RecoveryTest, SavedOrClosedWorkIsNeverOffered) {
    const QString saved = write("saved.plk", OUTLINE);
    const QString dropped = write("dropped.plk", OUTLINE);
    start({saved});
    typeAtEnd(active(), " kept");
    settleJournals();
    EXPECT_EQ(journalLogs(), 1);
    QTest::keyClick(active().textPane(), Qt::Key_S, Qt::ControlModifier);
    settleJournals();
    EXPECT_EQ(journalLogs(), 0);

    ASSERT_TRUE(workspace().openPath(dropped));
    typeAtEnd(active(), " gone");
    settleJournals();
    EXPECT_EQ(journalLogs(), 1);
    services.prompt.expect(QString::fromUtf8(SAVE_QUESTION), plat::IDNO);
    ASSERT_TRUE(workspace().closeActive());
    settleJournals();
    EXPECT_EQ(journalLogs(), 0);

    crashAndRestart();
    start({});
    workspace().runResume();  // no question: the scripted responder fails the test on one
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
}

TEST_F(RecoveryTest, DeclinedWorkGoesAsideAndCancelAsksAgain) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    typeAtEnd(active(), "!");
    settleJournals();
    crashAndRestart();

    services.prompt.expect(QString::fromUtf8(QUESTION), plat::IDCANCEL);
    start({});
    workspace().runResume();
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
    crashAndRestart();

    services.prompt.expect(QString::fromUtf8(QUESTION), plat::IDNO);
    start({});
    workspace().runResume();
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
    EXPECT_EQ(journalLogs(), 0);
    EXPECT_FALSE(QDir(journal::recoveryFolder() + "/old").entryList(QDir::Files).isEmpty());
    crashAndRestart();

    start({});
    workspace().runResume();
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
    EXPECT_EQ(read(path), OUTLINE);
}

}  // namespace
}  // namespace pleko
