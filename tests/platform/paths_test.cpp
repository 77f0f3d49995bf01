/*
 * Tests the path-splitting helpers, the user folder chosen through the PLEKO_HOME environment
 * variable, CR LF data-line files and backup copying. UserFolderTest points PLEKO_HOME at a folder
 * inside a fresh temporary directory in SetUp and puts the previous value back in TearDown. That
 * folder is not created beforehand, so each test starts with no user folder and can check exactly
 * when one appears. The data-line and copy tests reach their files only through userFilePath, so
 * all their files land under that temporary home.
 */
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/core/file_copy.h"
#include "platform/core/safe_writer.h"
#include "platform/core/text_data_file.h"
#include "platform/core/user_folder.h"

namespace plat {
namespace {

// Each row splits one path into file name, folder, extension, the path without its extension, and
// the base name.
TEST(Paths, Parts) {
    struct Row {
        QString path, name, folder, ext, noExt, base;
    };
    // The extension is taken only from the file name, so "/d.x/a" has none, and its case is kept.
    // The root file's folder is "/", and a bare name has an empty folder. A trailing slash gives
    // an empty name, and the folder drops that slash. Non-BMP characters such as the emoji split
    // like any other.
    const Row rows[] = {
        {"/d/e/a.v1.plk", "a.v1.plk", "/d/e", "plk", "/d/e/a.v1", "a.v1"},
        {"/d.x/a", "a", "/d.x", "", "/d.x/a", "a"},
        {"/a.PLK", "a.PLK", "/", "PLK", "/a", "a"},
        {"a.txt", "a.txt", "", "txt", "a", "a"},
        {"/d/", "", "/d", "", "/d/", ""},
        {QString::fromUtf8(u8"/h/日本😀.plk"), QString::fromUtf8(u8"日本😀.plk"), "/h", "plk",
         QString::fromUtf8(u8"/h/日本😀"), QString::fromUtf8(u8"日本😀")},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(fileNamePart(r.path), r.name) << r.path.toStdString();
        EXPECT_EQ(folderPart(r.path), r.folder) << r.path.toStdString();
        EXPECT_EQ(extensionPart(r.path), r.ext) << r.path.toStdString();
        EXPECT_EQ(pathWithoutExtension(r.path), r.noExt) << r.path.toStdString();
        EXPECT_EQ(baseNamePart(r.path), r.base) << r.path.toStdString();
    }
    // hasExtension ignores case but needs the whole last extension of the file name: ".plkx" and a
    // dotted folder do not count.
    EXPECT_TRUE(hasExtension("/d/A.PlK", "plk"));
    EXPECT_TRUE(hasExtension("/d/a.txt", "TXT"));
    EXPECT_FALSE(hasExtension("/d.plk/a", "plk"));
    EXPECT_FALSE(hasExtension("/d/a.plkx", "plk"));
    // Only the last extension is swapped, so "a.v1" stays and gets upper-case BAK. The timestamped
    // form adds _yyyyMMddhhmmss and a lower-case .bak: 2019-08-05 14:03:09 gives 20190805140309.
    EXPECT_EQ(backupPath("/d/a.v1.plk"), "/d/a.v1.BAK");
    EXPECT_EQ(timestampedBackupPath("/d/report.plk", QDateTime(QDate(2019, 8, 5), QTime(14, 3, 9))),
              "/d/report_20190805140309.bak");
}

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The old value is saved for TearDown. home is only named here and is never created, which
        // the first test relies on.
        saved = qgetenv("PLEKO_HOME");
        home = tmp.filePath("home/pleko");
        qputenv("PLEKO_HOME", QFile::encodeName(home));
    }
    void TearDown() override { qputenv("PLEKO_HOME", saved); }
    QTemporaryDir tmp;
    QByteArray saved;
    QString home;
};

// A read must not create the folder. readDataLines fails on the missing file and still clears the
// vector that held "x". ensureUserDir also succeeds when the folder already exists. An empty
// PLEKO_HOME falls back to another folder ending in /pleko.
TEST_F(UserFolderTest, EnvironmentChoosesTheFolderAndNothingIsCreatedOnRead) {
    EXPECT_EQ(userDir(), home);
    EXPECT_EQ(userFilePath("Pleko.ini"), home + "/Pleko.ini");
    std::vector<std::string> lines{"x"};
    EXPECT_FALSE(readDataLines(userFilePath("srch_str.dat"), lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(QFileInfo::exists(home));

    ASSERT_TRUE(ensureUserDir());
    EXPECT_TRUE(QFileInfo(home).isDir());
    EXPECT_TRUE(ensureUserDir());

    qputenv("PLEKO_HOME", "");
    EXPECT_TRUE(userDir().endsWith("/pleko"));
    EXPECT_NE(userDir(), home);
}

TEST_F(UserFolderTest, DataLinesWrittenCrLfAndReadOnLf) {
    ASSERT_TRUE(ensureUserDir());
    QString path = userFilePath(QString::fromUtf8(u8"履歴😀.dat"));
    // Every line, the last included, gets CR LF. The 0x1A byte and the 0x83 0x5C pair pass through
    // as data. The literal is split so that the hex escape stops before 'x', and its length of 3
    // is given explicitly.
    ASSERT_TRUE(writeDataLines(path, {"one", "", std::string("t\x1A" "x", 3), "\x83\x5C"}));
    std::string raw;
    ASSERT_TRUE(readWholeFile(path, raw));
    EXPECT_EQ(raw, std::string("one\r\n\r\nt\x1Ax\r\n\x83\x5C\r\n"));

    struct Row {
        const char* name;
        std::string in;
        std::vector<std::string> lines;
    };
    // The reader splits on LF and drops only one CR right before it, keeping a lone CR. A final LF
    // does not add an empty line, and empty input gives no lines.
    const std::vector<Row> rows = {
        {"LF only", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"last line without LF", "a\nb", {"a", "b"}},
        {"lone CR kept", "a\rb\n", {"a\rb"}},
        {"only one CR dropped", "a\r\r\n", {"a\r"}},
        {"0x1A is data", std::string("a\x1A\nb\n"), {"a\x1A", "b"}},
        {"empty", "", {}},
        {"blank lines", "\n\r\n", {"", ""}},
    };
    for (const auto& r : rows) EXPECT_EQ(splitDataLines(r.in), r.lines) << r.name;
}

// Comparing the working directory's listing before and after proves that the data file goes only
// under home.
TEST_F(UserFolderTest, WorkingDirectoryIsNotTouched) {
    QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_TRUE(ensureUserDir());
    ASSERT_TRUE(writeDataLines(userFilePath("srch_str.dat"), {"x"}));
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QFileInfo::exists(home + "/srch_str.dat"));
}

// A missing source leaves no target behind. A longer existing backup is fully replaced, with no
// leftover tail from the old bytes. A destination whose folder does not exist gives Failed.
TEST_F(UserFolderTest, BackupCopyReplacesTargetAndSkipsMissingSource) {
    ASSERT_TRUE(ensureUserDir());
    QString doc = userFilePath("report.plk"), bak = backupPath(doc);
    EXPECT_EQ(copyFileSafely(doc, bak), CopyResult::SourceMissing);
    EXPECT_FALSE(QFileInfo::exists(bak));

    ASSERT_TRUE(writeFileSafely(doc, "version 2\r\n"));
    ASSERT_TRUE(writeFileSafely(bak, "an older backup that is longer\r\n"));
    EXPECT_EQ(copyFileSafely(doc, bak), CopyResult::Copied);
    std::string copied;
    ASSERT_TRUE(readWholeFile(bak, copied));
    EXPECT_EQ(copied, "version 2\r\n");

    EXPECT_EQ(copyFileSafely(doc, userFilePath("no/such/folder/x.BAK")), CopyResult::Failed);
}

}  // namespace
}  // namespace plat
