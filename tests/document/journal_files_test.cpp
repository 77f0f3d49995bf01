// The recovery journals on disk: the folder and file modes, the lock that keeps two holders apart, the
// append that a reader sees whole, the listing of journals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <set>
#include <sys/stat.h>

#include "document/journal/journal_files.h"
#include "document/journal/journal_format.h"
#include "document/journal/journal_reader.h"
#include "platform/testing/test_services.h"

namespace pleko::journal {
namespace {

// Masks with 0777 so only the permission bits are compared, without the file-type bits; returns -1
// when stat fails.
int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

// A missing or unreadable file gives an empty array rather than stopping the test here.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class JournalFilesTest : public plat::testing::ServicesFixture {};

TEST_F(JournalFilesTest, TheFolderAndTheFilesAreTheUsersOnly) {
    const QString folder = recoveryFolder();
    // The recovery folder sits directly under the fixture's home folder.
    EXPECT_EQ(folder, services.home() + "/recovery");
    ASSERT_TRUE(ensureFolder(folder));
    EXPECT_TRUE(ensureFolder(folder)) << "an existing folder is fine";
    // Folder 0700 and files 0600 keep everything readable by the owner alone.
    EXPECT_EQ(modeOf(folder), 0700);
    const JournalPaths paths = JournalPaths::of(folder, newJournalStem());
    JournalLock lock;
    // The second argument lets acquire create a missing lock file; with false, a missing file
    // makes it fail.
    ASSERT_TRUE(lock.acquire(paths.lock, true));
    JournalLog log;
    ASSERT_TRUE(log.open(paths.log));
    EXPECT_EQ(modeOf(paths.lock), 0600);
    EXPECT_EQ(modeOf(paths.log), 0600);
}

TEST_F(JournalFilesTest, AFileWhereTheFolderShouldBeIsReported) {
    const QString path = services.home() + "/recovery";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString error;
    // A plain file in the folder's place fails and fills error; a path whose parent is missing
    // also fails.
    EXPECT_FALSE(ensureFolder(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ensureFolder(services.home() + "/missing/deeper", &error));
}

TEST_F(JournalFilesTest, AHeldLockCannotBeTakenAgainUntilReleased) {
    const QString path = services.home() + "/a.lock";
    JournalLock first, second;
    EXPECT_FALSE(second.acquire(path, false)) << "no file, no create";
    ASSERT_TRUE(first.acquire(path, true));
    EXPECT_FALSE(second.acquire(path, true)) << "held by another open of the file";
    // The move hands the hold to moved and leaves first empty, so the path stays locked until
    // moved releases it.
    JournalLock moved = std::move(first);
    EXPECT_FALSE(first.held());
    EXPECT_FALSE(second.acquire(path, true)) << "the moved lock still holds";
    moved.release();
    EXPECT_TRUE(second.acquire(path, true));
}

TEST_F(JournalFilesTest, AppendedGroupsAreReadBackAndTheLogsAreListed) {
    const QString folder = services.home();
    const QString stemA = newJournalStem(), stemB = newJournalStem();
    EXPECT_NE(stemA, stemB);
    std::string bytes;
    Header h;
    h.baseSize = 0;
    h.baseHash = contentHash("");
    appendHeader(bytes, h);
    appendState(bytes, {true, 9, "t"});
    for (const QString& stem : {stemA, stemB}) {
        JournalLog log;
        ASSERT_TRUE(log.open(JournalPaths::of(folder, stem).log));
        // The bytes go in as two appends split at byte 10, inside the header, yet the file read
        // back still scans as one whole group.
        ASSERT_TRUE(log.append(bytes.substr(0, 10)));
        ASSERT_TRUE(log.append(bytes.substr(10)));
        ASSERT_TRUE(log.sync());
    }
    QByteArray back = readAll(JournalPaths::of(folder, stemA).log);
    Summary s = scanJournal(std::string_view(back.constData(), static_cast<size_t>(back.size())));
    EXPECT_EQ(s.status, ReadStatus::Ok);
    EXPECT_EQ(s.groups, 1);
    // Both stems written to the folder are listed, and a folder that does not exist lists nothing.
    std::vector<QString> stems = journalStems(folder);
    EXPECT_EQ(std::set<QString>(stems.begin(), stems.end()), (std::set<QString>{stemA, stemB}));
    EXPECT_TRUE(journalStems(folder + "/none").empty());
}

TEST_F(JournalFilesTest, AClosedLogRefusesToAppend) {
    JournalLog log;
    QString error;
    // Before open, append and sync both fail and append fills error; open also fails when the
    // parent folder is missing.
    EXPECT_FALSE(log.append("x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(log.sync());
    EXPECT_FALSE(log.open(services.home() + "/missing/x.log", &error));
}

}  // namespace
}  // namespace pleko::journal
