/*
 * Tests writeFileSafely and SafeFileWriter, which the cases expect to replace a file by writing a
 * temporary beside it and renaming it over the target, and to fall back to rewriting the target in
 * place when its folder refuses new files. BrokenOps and InPlaceOps are FileSystemOps subclasses
 * installed through ScopedFileSystemOps. Each passes calls on to the base class except the one
 * step its fault field names, so every case runs against a real temporary folder. SafeWriterTest
 * supplies the target path, byte readers and folder listings, and InPlaceSaveTest aims InPlaceOps
 * at that target and at the per-user folder of the fixture's TestServices. Cases check the
 * resulting bytes and modes, and that no temporary or per-user copy is left behind.
 */
#include "platform/core/safe_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/core/in_place_write.h"
#include "platform/core/user_folder.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/test_services.h"

namespace plat {
namespace {

// Breaks one step of the writer; every other call goes to the real system.
struct BrokenOps : FileSystemOps {
    // The single step to break; None passes every call through.
    enum class Fault { None, CreateTemp, ShortWrite, Fsync, Close, Rename };
    Fault fault = Fault::None;
    // The errno that a refused createTemp reports; a test sets EACCES to reach the in-place path
    // instead of a plain failure.
    int createErrno = ENOSPC;
    // Counts every rename attempt, broken or not, so a test can show that a path never renamed.
    int renames = 0;
    // Running total of bytes accepted by write; ShortWrite caps it at 3.
    size_t written = 0;

    std::string folder;  // CreateTemp fails only here: the per-user folder still takes new files

    int createTemp(std::string& t) override {
        // The prefix test matches only names directly under folder, so the per-user folder still
        // gets its files; the comma expression sets errno and returns -1 as the system call would.
        if (fault == Fault::CreateTemp && t.rfind(folder + "/", 0) == 0) return errno = createErrno, -1;
        return FileSystemOps::createTemp(t);
    }
    ssize_t write(int fd, const void* d, size_t n) override {
        // With ShortWrite a 25-byte write is cut to 3 and returns 3; the writer's next call finds
        // written at 3 and gets -1 with ENOSPC, leaving the temporary part-written.
        if (fault == Fault::ShortWrite) {
            if (written >= 3) return errno = ENOSPC, -1;
            n = std::min<size_t>(n, 3 - written);
        }
        // Adds the trimmed length, not what the real write returned.
        written += n;
        return FileSystemOps::write(fd, d, n);
    }
    // Fails with EIO without syncing anything.
    int fsync(int fd) override { return fault == Fault::Fsync ? (errno = EIO, -1) : FileSystemOps::fsync(fd); }
    int close(int fd) override {
        // The descriptor is really closed before EIO is reported, so the failing case leaks no
        // descriptor.
        int r = FileSystemOps::close(fd);
        return fault == Fault::Close ? (errno = EIO, -1) : r;
    }
    int rename(const std::string& a, const std::string& b) override {
        ++renames;
        // EXDEV is the error rename gives across file systems; the temporary is left in place and
        // the test expects the writer to remove it.
        return fault == Fault::Rename ? (errno = EXDEV, -1) : FileSystemOps::rename(a, b);
    }
};

class SafeWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // QTemporaryDir can fail to make its folder, and every case depends on it.
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath("doc.plk");
    }
    // Ops breaking one step; their CreateTemp fault applies to the document's folder only.
    BrokenOps brokenOps(BrokenOps::Fault fault) {
        // Built per test so the CreateTemp fault is tied to this test's temporary folder.
        BrokenOps ops;
        ops.fault = fault;
        // Stored as encoded bytes so it compares with the std::string paths that createTemp
        // receives.
        ops.folder = QFile::encodeName(dir.path()).toStdString();
        return ops;
    }
    // Whatever the per-user folder holds (the copies an in-place save keeps for a while).
    QStringList userFolderEntries() {
        // Hidden entries are included because in-place copies and temporaries may start with a
        // dot.
        return QDir(userDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void put(const QString& path, const QByteArray& data) {
        QFile f(path);
        // The QFile closes when it leaves scope, so the bytes are on disk before the writer runs.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    std::string read(const QString& path) {
        std::string out;
        // The return value is ignored; out starts empty, so a missing file reads back as an empty
        // string.
        readWholeFile(path, out);
        return out;
    }
    // Lists hidden entries too, so a leftover dot-named temporary beside the target makes the
    // comparison fail.
    QStringList entries() { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    mode_t modeOf(const QString& path) {
        // st is zero-filled and the stat result is not checked, so a failed stat gives mode 0.
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
        return st.st_mode & 07777;
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    QString target;
    testing::TestServices services;  // a private per-user folder
};

TEST_F(SafeWriterTest, ReplacesTheFileAndLeavesNothingElse) {
    put(target, "old bytes");
    // The length 11 keeps the bytes after the embedded NUL, so the check shows the writer copies
    // NUL and CR LF exactly.
    ASSERT_TRUE(writeFileSafely(target, std::string("new\0bytes\r\n", 11)));
    EXPECT_EQ(read(target), std::string("new\0bytes\r\n", 11));
    // Only the target remains: the temporary was renamed over it and not left beside it.
    EXPECT_EQ(entries(), QStringList{"doc.plk"});
}

TEST_F(SafeWriterTest, NewFileGetsUmaskModeAndExistingModeIsKept) {
    ASSERT_TRUE(writeFileSafely(target, "a"));
    // umask can only be read by setting it, so it is set to 0 and restored at once; with a mask of
    // 022 a new file gets 0644.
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
    // The link text is relative and resolves against the link's folder; the test expects the link
    // to stay a link with only the real file replaced.
    ASSERT_TRUE(QFile::link("real.plk", link));  // relative link
    ASSERT_TRUE(writeFileSafely(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(real), "new");

    QString dangling = dir.filePath("dangling.plk");
    // A dangling link names a file that does not exist yet; the write is expected to create that
    // file through the link.
    ASSERT_TRUE(QFile::link(dir.filePath("created.plk"), dangling));
    ASSERT_TRUE(writeFileSafely(dangling, "x"));
    EXPECT_EQ(read(dir.filePath("created.plk")), "x");
}

TEST_F(SafeWriterTest, MissingFolderOrDirectoryTargetFails) {
    // A missing folder, a directory as target and an empty path all fail.
    EXPECT_FALSE(writeFileSafely(dir.filePath("no/such/folder/a.plk"), "x"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_FALSE(writeFileSafely(dir.filePath("sub"), "x"));
    EXPECT_FALSE(writeFileSafely(QString(), "x"));
    // None of the failures leaves a temporary: only the folder made above remains.
    EXPECT_EQ(entries(), QStringList{"sub"});
}

TEST_F(SafeWriterTest, AnyBrokenStepKeepsTheOldBytesAndNoTemporary) {
    struct Row {
        const char* name;
        BrokenOps::Fault fault;
    };
    // The new text is longer than the old so that any partial overwrite of the target would show
    // in the bytes read back.
    const Row rows[] = {{"temporary not created", BrokenOps::Fault::CreateTemp},
                        {"short write then ENOSPC", BrokenOps::Fault::ShortWrite},
                        {"fsync fails", BrokenOps::Fault::Fsync},
                        {"close fails", BrokenOps::Fault::Close},
                        {"rename fails", BrokenOps::Fault::Rename}};
    for (const auto& row : rows) {
        // The old bytes are rewritten for each row so rows do not depend on one another.
        put(target, "old bytes");
        BrokenOps ops = brokenOps(row.fault);
        // The broken ops are installed for this row only and removed at the end of the loop body.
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
        // Two entries: the target and the open writer's temporary.
        EXPECT_EQ(entries().size(), 2);  // the temporary sits beside the target
    }  // dropped without commit
    // Dropping the writer without commit removes its temporary and leaves the target untouched.
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entries(), QStringList{"doc.plk"});

    SafeFileWriter w;
    ASSERT_TRUE(w.open(target));
    w.write("one ");
    w.write("two");
    w.rollback();
    // After rollback there is nothing to publish, so commit returns false and the target keeps its
    // bytes.
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(read(target), "old");

    // The same writer can be opened again after a rollback.
    ASSERT_TRUE(w.open(target));
    w.write("one ");
    w.write("two");
    EXPECT_TRUE(w.commit());
    EXPECT_EQ(read(target), "one two");
    EXPECT_EQ(entries(), QStringList{"doc.plk"});
}

TEST_F(SafeWriterTest, FolderRefusingNewFilesFallsBackToInPlace) {
    BrokenOps ops = brokenOps(BrokenOps::Fault::CreateTemp);
    // EACCES, not the default ENOSPC, is what the test expects to trigger the in-place fallback.
    ops.createErrno = EACCES;
    ScopedFileSystemOps scope(ops);
    // With no existing target there is nothing to rewrite in place, so the save fails.
    EXPECT_FALSE(writeFileSafely(target, "x")) << "no target to rewrite";
    // A shorter text shows that the old tail is cut off; the longer one below shows that the file
    // grows.
    put(target, "old and long");
    EXPECT_TRUE(writeFileSafely(target, "new"));
    EXPECT_EQ(read(target), "new");
    put(target, "old");
    EXPECT_TRUE(writeFileSafely(target, "new and longer"));
    EXPECT_EQ(read(target), "new and longer");
    // The in-place path never renames, even though rename itself is not broken here.
    EXPECT_EQ(ops.renames, 0);
    EXPECT_EQ(entries(), QStringList{"doc.plk"});
    EXPECT_EQ(userFolderEntries(), QStringList()) << "the copy of the old bytes goes after success";
}

// A folder that refuses new files, as a read-only folder does for everyone but root.
TEST_F(SafeWriterTest, ReadOnlyFolderWithWritableFile) {
    QString sub = dir.filePath("ro");
    ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
    QString file = sub + "/a.plk";
    put(file, "old");
    // FaultyFileSystem refuses new files only in sub.
    testing::FaultyFileSystem fs;
    fs.refuseNewFilesIn(sub);
    // The existing file can still be rewritten, while a new file in the same folder cannot be
    // created.
    EXPECT_TRUE(writeFileSafely(file, "new"));
    EXPECT_FALSE(writeFileSafely(sub + "/b.plk", "new"));
    EXPECT_EQ(read(file), "new");
    // No temporary or copy is left in the refusing folder.
    EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{"a.plk"});
}

// Records what the in-place rewrite does to the target and can break one step of it once; the folder
// of the target refuses new files throughout.
struct InPlaceOps : FileSystemOps {
    // Every fault fires once except EveryWrite, which also fails the write that would put the old
    // bytes back.
    enum class Fault { None, Fallocate, ShortWrite, Fsync, Truncate, Close, NoCopy, Unreadable, EveryWrite };
    Fault fault = Fault::None;
    // folder is where createTemp is always refused, target is the file whose calls are logged, and
    // copyFolder is the per-user folder read at the first write.
    std::string folder, target, copyFolder;
    // The descriptor from the last openForUpdate of target, or -1 when it is closed, so calls on
    // other descriptors pass straight through.
    int targetFd = -1;
    // Set once a fault has fired; the table test clears it before each row.
    bool faulted = false;
    std::vector<std::string> steps;    // calls on the target, in order
    std::string copyAtFirstWrite;      // what the per-user copy held when the target was first written
    // Answers whether this call should fail now: only for the configured fault and only the first
    // time, unless it is EveryWrite. With ShortWrite the first write to the target is cut, and a
    // later write, such as the restore, succeeds.
    bool fire(Fault f) {
        if (fault != f || (faulted && f != Fault::EveryWrite)) return false;
        faulted = true;
        return true;
    }
    int createTemp(std::string& t) override {
        // Refusing every temporary in the target's folder forces the in-place path; NoCopy then
        // refuses the first temporary anywhere else, so no copy of the old bytes can be made.
        if (t.rfind(folder + "/", 0) == 0) return errno = EACCES, -1;
        if (fire(Fault::NoCopy)) return errno = ENOSPC, -1;
        return FileSystemOps::createTemp(t);
    }
    int openForRead(const std::string& p) override {
        // Makes the old bytes unreadable by failing to open the target for reading with EIO.
        if (p == target && fire(Fault::Unreadable)) return errno = EIO, -1;
        return FileSystemOps::openForRead(p);
    }
    int openForUpdate(const std::string& p) override {
        // Each open of the target for update is logged and its descriptor remembered, so later
        // calls can tell target writes from copy writes.
        int fd = FileSystemOps::openForUpdate(p);
        if (p == target) {
            targetFd = fd;
            steps.push_back("open");
        }
        return fd;
    }
    ssize_t write(int fd, const void* d, size_t n) override {
        // Writes to other descriptors, such as the per-user copy, pass through unrecorded.
        if (fd != targetFd) return FileSystemOps::write(fd, d, n);
        // Snapshots the per-user folder at the first target write by joining the bytes of all its
        // files; this shows the copy existed before any overwrite. While the snapshot is empty it
        // is taken again at the next write.
        if (copyAtFirstWrite.empty()) {
            QDir copies(QString::fromStdString(copyFolder));
            for (const QString& name : copies.entryList(QDir::Files)) {
                std::string bytes;
                readWholeFile(copies.filePath(name), bytes);
                copyAtFirstWrite += bytes;
            }
        }
        steps.push_back("write");
        if (fire(Fault::EveryWrite)) return errno = EIO, -1;
        // Writes up to 3 bytes for real before reporting failure, so the target is partly
        // overwritten and the restore has something to undo.
        if (fire(Fault::ShortWrite)) {
            FileSystemOps::write(fd, d, std::min<size_t>(n, 3));
            return errno = ENOSPC, -1;
        }
        return FileSystemOps::write(fd, d, n);
    }
    int fallocate(int fd, off_t size) override {
        if (fd == targetFd) steps.push_back("fallocate " + std::to_string(size));
        if (fd == targetFd && fire(Fault::Fallocate)) {
            // A reservation that ran out of room may still have lengthened the file with zeros.
            struct stat st {};
            // Only a file shorter than the request is lengthened; the 43-byte old text asked for
            // 94 bytes becomes 94 bytes, the last 51 of them zeros.
            if (::fstat(fd, &st) == 0 && st.st_size < size) FileSystemOps::ftruncate(fd, size);
            return errno = ENOSPC, -1;
        }
        return FileSystemOps::fallocate(fd, size);
    }
    int ftruncate(int fd, off_t size) override {
        // The logged size lets a test check the exact length the target is cut to.
        if (fd == targetFd) steps.push_back("truncate " + std::to_string(size));
        if (fd == targetFd && fire(Fault::Truncate)) return errno = EIO, -1;
        return FileSystemOps::ftruncate(fd, size);
    }
    int fsync(int fd) override {
        if (fd == targetFd) steps.push_back("fsync");
        if (fd == targetFd && fire(Fault::Fsync)) return errno = EIO, -1;
        return FileSystemOps::fsync(fd);
    }
    int close(int fd) override {
        // The real close happens first; targetFd is reset because descriptor numbers are reused,
        // and a later file given the same number must not count as the target.
        int r = FileSystemOps::close(fd);
        if (fd != targetFd) return r;
        steps.push_back("close");
        targetFd = -1;
        return fire(Fault::Close) ? (errno = EIO, -1) : r;
    }
};

class InPlaceSaveTest : public SafeWriterTest {
protected:
    void SetUp() override {
        // The base SetUp must run first because it sets target.
        SafeWriterTest::SetUp();
        // Paths are stored as encoded bytes to compare with the std::string paths the overridden
        // calls receive.
        ops.folder = QFile::encodeName(dir.path()).toStdString();
        ops.target = QFile::encodeName(target).toStdString();
        ops.copyFolder = QFile::encodeName(userDir()).toStdString();
    }
    InPlaceOps ops;
};

TEST_F(InPlaceSaveTest, RoomAndACopyOfTheOldBytesAreSecuredBeforeAnythingIsOverwritten) {
    put(target, "the old text");
    {
        ScopedFileSystemOps scope(ops);
        // The scope ends before the checks below, so they run with the real calls.
        ASSERT_TRUE(writeFileSafely(target, "a new and longer text"));
    }
    EXPECT_EQ(read(target), "a new and longer text");
    // Guards the indexing below; fewer steps would mean the target was barely touched.
    ASSERT_GE(ops.steps.size(), 3u);
    EXPECT_EQ(ops.steps[0], "open");
    // "a new and longer text" is 21 bytes, so room for 21 is reserved before the first write.
    EXPECT_EQ(ops.steps[1], "fallocate 21") << "the room for the new size comes before the first write";
    EXPECT_EQ(ops.steps[2], "write");
    EXPECT_EQ(ops.copyAtFirstWrite, "the old text") << "the old bytes are kept in the per-user folder first";
    EXPECT_EQ(userFolderEntries(), QStringList()) << "and that copy goes after success";

    // A shorter text is cut to its length after it was written.
    put(target, "the old text");
    // The same ops object is installed again, so its log must start empty.
    ops.steps.clear();
    {
        ScopedFileSystemOps scope(ops);
        ASSERT_TRUE(writeFileSafely(target, "short"));
    }
    EXPECT_EQ(read(target), "short");
    // "short" is 5 bytes and the old text 12, so after the write the file is cut to 5 and then
    // synced and closed.
    EXPECT_EQ(ops.steps, (std::vector<std::string>{"open", "fallocate 5", "write", "truncate 5", "fsync", "close"}));
}

TEST_F(InPlaceSaveTest, AFailureAfterThatPutsTheOldBytesBack) {
    using F = InPlaceOps::Fault;
    struct Row {
        const char* name;
        F fault;
    } rows[] = {{"no room for the new size", F::Fallocate}, {"short write, then a full disk", F::ShortWrite},
                {"fsync fails", F::Fsync},                  {"cutting to the new length fails", F::Truncate},
                {"close fails", F::Close},                  {"no copy can be kept", F::NoCopy},
                {"the old bytes cannot be read", F::Unreadable}};
    // 43 bytes, with a CR LF so the restore must be byte-exact.
    const std::string old = "the old text, which is of middling length\r\n";
    for (const Row& row : rows) {
        // Each fault is tried with a 13-byte and a 94-byte new text, so both a cut and a growth
        // must be undone.
        for (std::string next : {std::string("a shorter one"), old + old + "and more"}) {
            // A longer text is never cut, so the Truncate fault would not fire.
            if (row.fault == F::Truncate && next.size() > old.size()) continue;  // nothing to cut
            SCOPED_TRACE(std::string(row.name) + ", new size " + std::to_string(next.size()));
            put(target, QByteArray::fromStdString(old));
            ops.fault = row.fault;
            // Cleared so the fault fires again for this row and size.
            ops.faulted = false;
            ops.steps.clear();
            {
                ScopedFileSystemOps scope(ops);
                // The scope closes before the checks, so reading and listing run with the real
                // calls.
                EXPECT_FALSE(writeFileSafely(target, next));
            }
            EXPECT_EQ(read(target), old);
            EXPECT_EQ(entries(), QStringList{"doc.plk"});
            EXPECT_EQ(userFolderEntries(), QStringList()) << "the copy goes once the old bytes are back";
            if (row.fault == F::NoCopy || row.fault == F::Unreadable) {
                EXPECT_EQ(ops.steps, std::vector<std::string>()) << "without a copy the file is not even opened";
            }
        }
    }
}

TEST_F(InPlaceSaveTest, WhenTheOldBytesCannotBePutBackTheCopyStays) {
    put(target, "the old text");
    // Every write to the target fails, including the one that would put the old bytes back.
    ops.fault = InPlaceOps::Fault::EveryWrite;
    {
        ScopedFileSystemOps scope(ops);
        EXPECT_FALSE(writeFileSafely(target, "new"));
    }
    // The per-user copy is then the only place holding the old bytes, so exactly one file must
    // remain there.
    const QStringList copies = userFolderEntries();
    ASSERT_EQ(copies.size(), 1);
    // The copy's name is the prefix, the target's file name and a dot, followed by more
    // characters.
    EXPECT_TRUE(copies[0].startsWith(QString::fromLatin1(IN_PLACE_COPY_PREFIX) + "doc.plk.")) << copies[0].toStdString();
    EXPECT_EQ(read(QDir(userDir()).filePath(copies[0])), "the old text");
}

TEST_F(SafeWriterTest, TemporariesLeftBesideAFileAreRemovedByName) {
    put(target, "doc");
    // Names of the form dot, file name, ".pleko-" and six letters or digits; capital X and digits
    // alone also count.
    const QStringList ours = {".doc.plk.pleko-a1B2c3", ".doc.plk.pleko-XXXXXX", ".doc.plk.pleko-000000"};
    // Each differs in one way: five or seven characters, no leading dot, a wrong separator,
    // another base name, a dash among the six, an extra suffix or another pattern.
    const QStringList others = {".doc.plk.pleko-a1B2c", ".doc.plk.pleko-a1B2c3d", "doc.plk.pleko-a1B2c3",
                                ".doc.plkXpleko-a1B2c3", ".other.plk.pleko-a1B2c3", ".doc.plk.pleko-a1-2c3",
                                ".doc.plk.pleko-a1B2c3.bak", ".doc.plk.backup", ".doc.plk.a1B2c3"};
    for (const QString& name : ours + others) put(dir.filePath(name), "x");
    // Matches the name pattern but is a folder, so it must be kept.
    ASSERT_TRUE(QDir(dir.path()).mkdir(".doc.plk.pleko-folder"));  // our pattern, but no regular file
    // Returns how many files it removed, here three.
    EXPECT_EQ(removeLeftTemporaries(target), ours.size());
    QStringList expected = others + QStringList{"doc.plk", ".doc.plk.pleko-folder"};
    // Both lists are sorted so the comparison ignores listing order.
    expected.sort();
    QStringList now = entries();
    now.sort();
    EXPECT_EQ(now, expected);
    // A missing folder removes nothing and returns 0.
    EXPECT_EQ(removeLeftTemporaries(dir.filePath("missing/doc.plk")), 0);
}

}  // namespace
}  // namespace plat
