// A file changed or deleted by another program, seen from its attributes only, and the messages that
// name a path and the reason an open or a save failed.
#include "document/files/file_identity.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "document/files/file_messages.h"
#include "platform/core/safe_writer.h"
#include "platform/testing/fake_file_probe.h"

namespace pleko {
namespace {

class FileIdentityTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    void write(const QString& p, const std::string& bytes) { ASSERT_TRUE(plat::writeFileSafely(p, bytes)); }

    QTemporaryDir dir;
};

TEST_F(FileIdentityTest, EachChangeIsReportedOnceAndASaveOrReadMakesItKnown) {
    const QString p = path("a.plk");
    write(p, "one\r\n");
    DiskFileWatch watch;
    watch.remember(p);
    EXPECT_TRUE(watch.watches(p));
    EXPECT_EQ(watch.change(), DiskChange::None);
    EXPECT_EQ(watch.takeUnreportedChange(), DiskChange::None);

    write(p, "two\r\n");  // same size, another inode
    EXPECT_EQ(watch.change(), DiskChange::Changed);
    EXPECT_EQ(watch.takeUnreportedChange(), DiskChange::Changed);
    EXPECT_EQ(watch.takeUnreportedChange(), DiskChange::None) << "told once";
    EXPECT_EQ(watch.change(), DiskChange::Changed) << "a save still sees the change";

    // Changed again in place (same inode, other size): a new change.
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("three\r\n");
    }
    EXPECT_EQ(watch.takeUnreportedChange(), DiskChange::Changed);

    ASSERT_TRUE(QFile::remove(p));
    EXPECT_EQ(watch.change(), DiskChange::Deleted);
    EXPECT_FALSE(watch.reportedDeleted());
    EXPECT_EQ(watch.takeUnreportedChange(), DiskChange::Deleted);
    EXPECT_TRUE(watch.reportedDeleted());
    EXPECT_EQ(watch.takeUnreportedChange(), DiskChange::None) << "a deletion is said once";

    // The document writes the file anew: that identity is the known one.
    write(p, "saved\r\n");
    watch.remember(p);
    EXPECT_FALSE(watch.reportedDeleted());
    EXPECT_EQ(watch.change(), DiskChange::None);
    EXPECT_EQ(watch.takeUnreportedChange(), DiskChange::None);

    watch.forget();
    write(p, "other\r\n");
    EXPECT_EQ(watch.change(), DiskChange::None) << "no file, nothing to compare";
    EXPECT_FALSE(watch.watches(p));
}

TEST_F(FileIdentityTest, OpenAndSaveMessagesNameThePathAndTheReason) {
    plat::testing::FakeFileProbe probe;
    const QString file = path("a.plk"), folder = path("sub");
    write(file, "x\r\n");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missingFolder = path("gone/b.plk");

    EXPECT_EQ(openErrorText(path("none.plk")), path("none.plk") + " を開けませんでした。\n\nファイルが存在しません。");
    EXPECT_EQ(openErrorText(folder), folder + " を開けませんでした。\n\nフォルダです。ファイルを指定してください。");
    probe.refuseRead(file, EACCES);
    EXPECT_EQ(openErrorText(file), file + " を開けませんでした。\n\nアクセスする権限がありません。");
    probe.allowAll();
    EXPECT_EQ(openErrorText(file), file + " を開けませんでした。\n\nファイルを最後まで読み込めませんでした。");

    const QString failed = " を保存できませんでした。\n\n";
    struct Row {
        const char* name;
        QString path;
        int refuse;          // errno the probe gives for writing the file (0: none)
        int64_t available;   // free bytes (-1: real)
        QString reason;
    } rows[] = {
        {"a folder of that name", folder, 0, -1, "フォルダです。ファイルを指定してください。"},
        {"no such folder", missingFolder, 0, -1, "ファイルが存在しません。"},
        {"no permission", file, EACCES, -1, "アクセスする権限がありません。"},
        {"immutable", file, EPERM, -1, "変更を禁止されたファイルです（変更不可属性）。"},
        {"read-only mount", file, EROFS, -1, "読み取り専用のファイルシステムにあります。"},
        {"disk full", file, 0, 10, "ディスクの空き容量が足りません。"},
        {"cause not visible", file, 0, -1, "ファイルへの書き込みが途中で失敗しました。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        probe.allowAll();
        if (row.refuse) probe.refuseWrite(row.path, row.refuse);
        probe.setAvailableBytes(row.available);
        EXPECT_EQ(saveErrorText(row.path, 1000), row.path + failed + row.reason);
    }
    probe.allowAll();
    EXPECT_EQ(writeRefusal(file), 0);
    probe.refuseWrite(file, EROFS);
    EXPECT_EQ(writeRefusal(file), EROFS);
    // A folder that refuses new files, for a file that does not exist yet.
    probe.allowAll();
    probe.setAvailableBytes(-1);
    probe.refuseWrite(folder, EACCES);
    EXPECT_EQ(saveErrorText(folder + "/new.plk"), folder + "/new.plk" + failed + "アクセスする権限がありません。");
}

}  // namespace
}  // namespace pleko
