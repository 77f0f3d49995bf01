/*
 * Tests RecentFiles, a newest-first list of at most 30 paths. add moves a path to the front,
 * addInResumeOrder puts closing documents at chosen places, the folder and menu text lists come
 * from the paths, and save and load store the list as one CRLF-ended line per path. The file tests
 * use the per-user folder from ServicesFixture, and one swaps in failing file operations.
 */
#include "shell/recent_files.h"

#include <QDir>
#include <gtest/gtest.h>

#include "platform/core/safe_writer.h"
#include "platform/core/user_folder.h"
#include "platform/testing/test_services.h"

namespace pleko {
namespace {

// Spreads paths over three folders, e.g. nth(4) is /d1/f4.plk.
QString nth(int i) { return QStringLiteral("/d%1/f%2.plk").arg(i % 3).arg(i); }

TEST(RecentFilesTest, AddMovesToTheTopAndKeepsThirty) {
    RecentFiles r;
    // After 31 adds, nth(0) has been pushed out, leaving nth(30) down to nth(1).
    for (int i = 0; i < 31; ++i) r.add(nth(i));
    ASSERT_EQ(r.size(), 30);
    EXPECT_EQ(r.paths().front(), nth(30));
    EXPECT_EQ(r.paths().back(), nth(1)) << "the oldest is dropped";
    // Re-adding a path already in the list moves it to the front without growing the list or
    // duplicating it.
    r.add(nth(10));
    EXPECT_EQ(r.size(), 30);
    EXPECT_EQ(r.paths().front(), nth(10));
    EXPECT_EQ(r.paths().count(nth(10)), 1);
    r.add("/D0/F1.plk");  // case matters
    EXPECT_EQ(r.paths().front(), "/D0/F1.plk");
    EXPECT_EQ(r.size(), 30);
}

TEST(RecentFilesTest, ResumeOrderPutsTheClosingDocumentsFirstInClosingOrder) {
    RecentFiles r;
    r.addInResumeOrder("/a.plk", 0, 1);
    EXPECT_EQ(r.size(), 0) << "an empty list is not started by a closing window";
    r.add("/x.plk");
    r.addInResumeOrder("/a.plk", 0, 1);
    EXPECT_EQ(r.paths(), QStringList{"/x.plk"}) << "fewer than 2 entries: unchanged";
    for (const char* p : {"/y.plk", "/c.plk", "/b.plk", "/a.plk"}) r.add(p);  // a b c y x
    // At exit the count starts at 0 and each closing document takes the next place.
    r.addInResumeOrder("/c.plk", 0, 3);
    r.addInResumeOrder("/a.plk", 1, 2);
    r.addInResumeOrder("/y.plk", 2, 1);
    // Starting from a b c y x, c is placed at 0, a at 1 and y at 2, and the rest keep their order
    // after them.
    EXPECT_EQ(r.paths(), (QStringList{"/c.plk", "/a.plk", "/y.plk", "/b.plk", "/x.plk"}));
    // resumePaths(true, n) gives the first n, false gives none, and an n past the size gives all
    // 5.
    EXPECT_EQ(r.resumePaths(true, 3), (QStringList{"/c.plk", "/a.plk", "/y.plk"}));
    EXPECT_TRUE(r.resumePaths(false, 3).isEmpty());
    EXPECT_EQ(r.resumePaths(true, 99).size(), 5);
    // While running (count -1) a closing window goes to the place of the last window; far places clamp.
    r.addInResumeOrder("/n.plk", -1, 2);
    EXPECT_EQ(r.paths().indexOf("/n.plk"), 1);
    r.addInResumeOrder("/m.plk", 50, 2);
    EXPECT_EQ(r.paths().back(), "/m.plk");
}

TEST(RecentFilesTest, FoldersInOrderOfFirstAppearance) {
    RecentFiles r;
    for (const char* p : {"noslash.plk", "/e/b.plk", "/d/a.plk", "/e/c.plk"}) r.add(p);
    // paths() is newest first (/e/c, /d/a, /e/b, noslash), so /e/ comes first and only once, and a
    // path without a slash gives no folder.
    EXPECT_EQ(r.folders(), (QStringList{"/e/", "/d/"}));
    EXPECT_EQ(r.folderMenuTexts(), (QStringList{"1 /e/", "2 /d/"}));
    EXPECT_EQ(r.fileMenuTexts().front(), "1 /e/c.plk");
}

class RecentFilesFileTest : public plat::testing::ServicesFixture {};

TEST_F(RecentFilesFileTest, EveryPathRoundTripsAndAnEmptyListWritesNothing) {
    const QString file = recentFilesPath();
    RecentFiles empty;
    EXPECT_TRUE(empty.save(file));
    EXPECT_FALSE(QFile::exists(file));

    RecentFiles r;
    const QStringList paths = {"/d/a.plk", "/d/100%41.plk", "/d/line\nbreak.plk", "/d/😀 [x]=y .plk", " /lead.plk"};
    for (const QString& p : paths) r.add(p);
    ASSERT_TRUE(r.save(file));
    std::string bytes;
    ASSERT_TRUE(plat::readWholeFile(file, bytes));
    // Five paths give exactly five newlines even though one path holds a line break, so that break
    // must be stored in some other form.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5);
    EXPECT_NE(bytes.find("/d/a.plk\r\n"), std::string::npos);
    RecentFiles back;
    back.load(file);
    EXPECT_EQ(back.paths(), r.paths());
}

TEST_F(RecentFilesFileTest, ReadingSkipsEmptyLinesAndStopsAtThirty) {
    // Blank lines, with CRLF or bare LF, are skipped, so /a.plk and /b.plk come first and 28 of
    // the 40 further paths fill the list.
    std::string text = "\r\n/a.plk\n\n/b.plk\r\n";
    for (int i = 0; i < 40; ++i) text += "/f" + std::to_string(i) + ".plk\r\n";
    ASSERT_TRUE(plat::ensureUserDir());
    ASSERT_TRUE(plat::writeFileSafely(recentFilesPath(), text));
    RecentFiles r;
    r.load(recentFilesPath());
    EXPECT_EQ(r.size(), 30);
    EXPECT_EQ(r.paths()[0], "/a.plk");
    EXPECT_EQ(r.paths()[1], "/b.plk");
    // Loading a missing file leaves the list empty, dropping the 30 paths already held.
    r.load(recentFilesPath() + ".missing");
    EXPECT_EQ(r.size(), 0);
}

TEST_F(RecentFilesFileTest, FailedWriteKeepsTheOldFileAndNamesIt) {
    RecentFiles r;
    r.add("/old.plk");
    ASSERT_TRUE(r.save(recentFilesPath()));
    struct FailRename : plat::FileSystemOps {
        int rename(const std::string&, const std::string&) override { return errno = EROFS, -1; }
        int openForUpdate(const std::string&) override { return errno = EROFS, -1; }
    } ops;
    plat::ScopedFileSystemOps scoped(ops);
    r.add("/new.plk");
    EXPECT_FALSE(r.save(recentFilesPath()));
    RecentFiles back;
    back.load(recentFilesPath());
    EXPECT_EQ(back.paths(), QStringList{"/old.plk"});
    // The error text is two lines, the second giving the path after X= .
    EXPECT_EQ(RecentFiles::saveErrorMessages("/p"),
              (QStringList{"FILE Create ERROR : CMainFrame::rd_wrt_hstry", "X= /p"}));
}

}  // namespace
}  // namespace pleko
