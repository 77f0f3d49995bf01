#include "platform/core/safe_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace plat {
namespace {

// Breaks one step of the writer; every other call goes to the real system.
struct BrokenOps : FileSystemOps {
    enum class Fault { None, CreateTemp, ShortWrite, Fsync, Close, Rename };
    Fault fault = Fault::None;
    int createErrno = ENOSPC;
    int renames = 0;
    size_t written = 0;

    int createTemp(std::string& t) override {
        if (fault == Fault::CreateTemp) return errno = createErrno, -1;
        return FileSystemOps::createTemp(t);
    }
    ssize_t write(int fd, const void* d, size_t n) override {
        if (fault == Fault::ShortWrite) {
            if (written >= 3) return errno = ENOSPC, -1;
            n = std::min<size_t>(n, 3 - written);
        }
        written += n;
        return FileSystemOps::write(fd, d, n);
    }
    int fsync(int fd) override { return fault == Fault::Fsync ? (errno = EIO, -1) : FileSystemOps::fsync(fd); }
    int close(int fd) override {
        int r = FileSystemOps::close(fd);
        return fault == Fault::Close ? (errno = EIO, -1) : r;
    }
    int rename(const std::string& a, const std::string& b) override {
        ++renames;
        return fault == Fault::Rename ? (errno = EXDEV, -1) : FileSystemOps::rename(a, b);
    }
};

class SafeWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath("doc.plk");
    }
    void put(const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    std::string read(const QString& path) {
        std::string out;
        readWholeFile(path, out);
        return out;
    }
    QStringList entries() { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    mode_t modeOf(const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    }

    QTemporaryDir dir;
    QString target;
};

TEST_F(SafeWriterTest, ReplacesTheFileAndLeavesNothingElse) {
    put(target, "old bytes");
    ASSERT_TRUE(writeFileSafely(target, std::string("new\0bytes\r\n", 11)));
    EXPECT_EQ(read(target), std::string("new\0bytes\r\n", 11));
    EXPECT_EQ(entries(), QStringList{"doc.plk"});
}

TEST_F(SafeWriterTest, NewFileGetsUmaskModeAndExistingModeIsKept) {
    ASSERT_TRUE(writeFileSafely(target, "a"));
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(target), 0666 & ~mask);

    ::chmod(QFile::encodeName(target).constData(), 0640);
    ASSERT_TRUE(writeFileSafely(target, "b"));
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(read(target), "b");
}

TEST_F(SafeWriterTest, WritesThroughASymlinkAndKeepsTheLink) {
    QString real = dir.filePath("real.plk"), link = dir.filePath("link.plk");
    put(real, "old");
    ASSERT_TRUE(QFile::link("real.plk", link));  // relative link
    ASSERT_TRUE(writeFileSafely(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(real), "new");

    QString dangling = dir.filePath("dangling.plk");
    ASSERT_TRUE(QFile::link(dir.filePath("created.plk"), dangling));
    ASSERT_TRUE(writeFileSafely(dangling, "x"));
    EXPECT_EQ(read(dir.filePath("created.plk")), "x");
}

TEST_F(SafeWriterTest, MissingFolderOrDirectoryTargetFails) {
    EXPECT_FALSE(writeFileSafely(dir.filePath("no/such/folder/a.plk"), "x"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_FALSE(writeFileSafely(dir.filePath("sub"), "x"));
    EXPECT_FALSE(writeFileSafely(QString(), "x"));
    EXPECT_EQ(entries(), QStringList{"sub"});
}

TEST_F(SafeWriterTest, AnyBrokenStepKeepsTheOldBytesAndNoTemporary) {
    struct Row {
        const char* name;
        BrokenOps::Fault fault;
    };
    const Row rows[] = {{"temporary not created", BrokenOps::Fault::CreateTemp},
                        {"short write then ENOSPC", BrokenOps::Fault::ShortWrite},
                        {"fsync fails", BrokenOps::Fault::Fsync},
                        {"close fails", BrokenOps::Fault::Close},
                        {"rename fails", BrokenOps::Fault::Rename}};
    for (const auto& row : rows) {
        put(target, "old bytes");
        BrokenOps ops;
        ops.fault = row.fault;
        ScopedFileSystemOps scope(ops);
        EXPECT_FALSE(writeFileSafely(target, "new bytes that are longer")) << row.name;
        EXPECT_EQ(read(target), "old bytes") << row.name;
        EXPECT_EQ(entries(), QStringList{"doc.plk"}) << row.name;
    }
}

TEST_F(SafeWriterTest, StreamingWriterCommitsOrRollsBack) {
    put(target, "old");
    {
        SafeFileWriter w;
        ASSERT_TRUE(w.open(target));
        EXPECT_TRUE(w.write("part one, "));
        EXPECT_EQ(entries().size(), 2);  // the temporary sits beside the target
    }  // dropped without commit
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entries(), QStringList{"doc.plk"});

    SafeFileWriter w;
    ASSERT_TRUE(w.open(target));
    w.write("one ");
    w.write("two");
    w.rollback();
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(read(target), "old");

    ASSERT_TRUE(w.open(target));
    w.write("one ");
    w.write("two");
    EXPECT_TRUE(w.commit());
    EXPECT_EQ(read(target), "one two");
    EXPECT_EQ(entries(), QStringList{"doc.plk"});
}

TEST_F(SafeWriterTest, FolderRefusingNewFilesFallsBackToInPlace) {
    BrokenOps ops;
    ops.fault = BrokenOps::Fault::CreateTemp;
    ops.createErrno = EACCES;
    ScopedFileSystemOps scope(ops);
    EXPECT_FALSE(writeFileSafely(target, "x")) << "no target to rewrite";
    put(target, "old and long");
    EXPECT_TRUE(writeFileSafely(target, "new"));
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(ops.renames, 0);
}

TEST_F(SafeWriterTest, ReadOnlyFolderWithWritableFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    QString sub = dir.filePath("ro");
    ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
    QString file = sub + "/a.plk";
    put(file, "old");
    ::chmod(QFile::encodeName(sub).constData(), 0555);
    EXPECT_TRUE(writeFileSafely(file, "new"));
    EXPECT_FALSE(writeFileSafely(sub + "/b.plk", "new"));
    ::chmod(QFile::encodeName(sub).constData(), 0755);
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{"a.plk"});
}

}  // namespace
}  // namespace plat
