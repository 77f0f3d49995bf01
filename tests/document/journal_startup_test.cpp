// Start-up over the recovery folder: which journals are offered, removed or left to a running instance,
// the file's identity, the old/ folder, and the question's text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "document/journal/journal_startup.h"
#include "platform/testing/test_services.h"

namespace pleko::journal {
namespace {

// Truncates, so rewriting a path replaces its bytes; the size comparison in the identity test
// relies on this.
void writeFile(const QString& path, std::string_view bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Builds a header holding only the path, then one state record per flag, each with the same time
// and title bytes; the last flag decides whether the journal ends unsaved.
std::string logWith(const std::string& path, std::vector<bool> unsavedStates) {
    std::string log;
    Header h;
    h.pathUtf8 = path;
    appendHeader(log, h);
    for (bool unsaved : unsavedStates) appendState(log, {unsaved, 1700000000000, "\x83\x81\x83\x82"});  // メモ
    return log;
}

// Fills the three fields fileIdentityDiffers compares: the size, the mtime in milliseconds and the
// inode; for example, tv_sec 5 and tv_nsec 250000000 give 5 * 1000 + 250 = 5250.
Header identityOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    Header h;
    h.pathUtf8 = path.toStdString();
    h.fileSize = st.st_size;
    h.fileMtimeMs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    h.fileInode = st.st_ino;
    return h;
}

class JournalStartupTest : public plat::testing::ServicesFixture {
protected:
    QString folder() const { return services.home() + "/recovery"; }
    // Each journal gets its log and an empty base file in the recovery folder.
    void addJournal(const QString& stem, const std::string& log) {
        ASSERT_TRUE(ensureFolder(folder()));
        writeFile(JournalPaths::of(folder(), stem).log, log);
        writeFile(JournalPaths::of(folder(), stem).base, "");
    }
};

TEST_F(JournalStartupTest, UnsavedAndUnreadableJournalsAreOfferedSavedOnesRemovedHeldOnesLeft) {
    // 1 ends unsaved and is offered, 2 ends saved and 3 has no states, so both are removed, 4's
    // lock is held so it is left alone, and 5 cannot be read and is offered.
    addJournal("1-unsaved", logWith("/a/x.plk", {false, true}));
    addJournal("2-saved", logWith("/a/y.plk", {true, false}));
    addJournal("3-empty", logWith("/a/z.plk", {}));
    addJournal("4-held", logWith("/a/w.plk", {true}));
    addJournal("5-garbage", "not a journal");
    JournalLock running;
    ASSERT_TRUE(running.acquire(JournalPaths::of(folder(), "4-held").lock, true));

    FolderScan scan = scanRecoveryFolder(folder());
    ASSERT_EQ(scan.offered.size(), 2u);
    EXPECT_EQ(scan.offered[0].stem, "1-unsaved");
    EXPECT_EQ(scan.offered[0].summary.status, ReadStatus::Ok);
    // /a/x.plk does not exist, so the identity stored in the header no longer matches.
    EXPECT_TRUE(scan.offered[0].fileChanged) << "the file is gone";
    EXPECT_EQ(scan.offered[1].stem, "5-garbage");
    EXPECT_EQ(scan.offered[1].summary.status, ReadStatus::Unreadable);
    EXPECT_EQ(scan.removed, 2);
    EXPECT_FALSE(QFile::exists(JournalPaths::of(folder(), "2-saved").log));
    EXPECT_FALSE(QFile::exists(JournalPaths::of(folder(), "3-empty").base));
    EXPECT_TRUE(QFile::exists(JournalPaths::of(folder(), "4-held").log));

    // The offered journals stay locked while the question is open: a second instance sees none.
    EXPECT_TRUE(scanRecoveryFolder(folder()).offered.empty());
    // Both the log and the base move into old/ under their own names, and the originals are gone.
    ASSERT_TRUE(moveToOld(folder(), scan.offered[0]));
    EXPECT_TRUE(QFile::exists(folder() + "/old/1-unsaved.log"));
    EXPECT_TRUE(QFile::exists(folder() + "/old/1-unsaved.base"));
    EXPECT_FALSE(QFile::exists(JournalPaths::of(folder(), "1-unsaved").log));
}

TEST_F(JournalStartupTest, AMissingFolderOrAFileInItsPlaceGivesNothing) {
    EXPECT_TRUE(scanRecoveryFolder(folder()).offered.empty());
    // A plain file at the folder path yields no offers and removes nothing.
    writeFile(folder(), "x");
    FolderScan scan = scanRecoveryFolder(folder());
    EXPECT_TRUE(scan.offered.empty());
    EXPECT_EQ(scan.removed, 0);
}

TEST_F(JournalStartupTest, TheFileIdentityIsSizeMtimeAndInode) {
    const QString path = services.home() + "/doc.plk";
    writeFile(path, "abc");
    const Header same = identityOf(path);
    EXPECT_FALSE(fileIdentityDiffers(same));
    // An empty header stands for an untitled document and is not reported as changed.
    EXPECT_FALSE(fileIdentityDiffers(Header{})) << "untitled";
    Header other = same;
    // Changing either the inode or the mtime alone is enough; rewriting the file one byte longer
    // changes its size.
    other.fileInode += 1;
    EXPECT_TRUE(fileIdentityDiffers(other));
    other = same;
    other.fileMtimeMs -= 1000;
    EXPECT_TRUE(fileIdentityDiffers(other));
    writeFile(path, "abcd");
    EXPECT_TRUE(fileIdentityDiffers(same));
    QFile::remove(path);
    // A folder now standing at the path also counts as changed.
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_TRUE(fileIdentityDiffers(same)) << "a folder now";
}

TEST_F(JournalStartupTest, OldJournalsGoAfterFourteenDays) {
    const QString old = folder() + "/old";
    ASSERT_TRUE(ensureFolder(folder()));
    ASSERT_TRUE(ensureFolder(old));
    writeFile(old + "/a.log", "a");
    writeFile(old + "/b.log", "b");
    const QDateTime now = QDateTime::currentDateTime();
    QFile a(old + "/a.log");
    ASSERT_TRUE(a.open(QIODevice::ReadWrite));
    // a.log is dated 15 days back, past the 14-day limit, so it goes; b.log was just written and
    // stays; the return value counts the removals.
    ASSERT_TRUE(a.setFileTime(now.addDays(-15), QFileDevice::FileModificationTime));
    a.close();
    EXPECT_EQ(removeExpiredOldJournals(old, now), 1);
    EXPECT_FALSE(QFile::exists(old + "/a.log"));
    EXPECT_TRUE(QFile::exists(old + "/b.log"));
}

TEST_F(JournalStartupTest, TheQuestionListsTwentyJournalsAndCountsTheRest) {
    // 22 journals: entry 0 is untitled, entry 1 has an empty title, entry 2's file changed and
    // entry 3 is unreadable, so each special row is shown.
    std::vector<FoundJournal> journals(22);
    for (size_t i = 0; i < journals.size(); ++i) {
        journals[i].summary.status = ReadStatus::Ok;
        journals[i].summary.header.pathUtf8 = i == 0 ? "" : "/home/a/文書" + std::to_string(i) + ".plk";
        journals[i].summary.state = GroupState{true, 0, i == 1 ? std::string() : std::string("\x83\x81\x83\x82")};
    }
    journals[2].fileChanged = true;
    journals[3].summary.status = ReadStatus::Unreadable;
    const QString text = recoveryQuestion(journals);
    const QStringList lines = text.split('\n');
    // Two lines before the list, twenty journal lines, one line counting the rest, and two lines
    // after it.
    ASSERT_EQ(lines.size(), 2 + 20 + 1 + 2);
    EXPECT_EQ(lines[0], "前回の終了時に保存されていなかった変更があります。");
    EXPECT_TRUE(lines[2].startsWith("・無題  メモ  ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("・文書1.plk  ")) << lines[3].toStdString();
    EXPECT_FALSE(lines[3].contains("メモ"));
    EXPECT_TRUE(lines[4].endsWith(" ※ファイルはその後変更されています")) << lines[4].toStdString();
    // An unreadable journal shows only a placeholder, with no name or title.
    EXPECT_EQ(lines[5], "・（読めません）");
    // 22 - 20 = 2 journals are counted but not listed.
    EXPECT_EQ(lines[22], "ほか 2 件");
    EXPECT_EQ(lines[24], "復元しますか？");
}

}  // namespace
}  // namespace pleko::journal
