// Opening and saving ".plk" files: bytes, failures, the forced extension, backups and the title.
#include "document/files/document_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/document.h"
#include "document/files/file_messages.h"
#include "document/subtree/subtree_copy.h"
#include "document_fixture.h"
#include "platform/core/message_box.h"
#include "platform/core/safe_writer.h"
#include "platform/testing/fake_file_probe.h"
#include "platform/testing/faulty_file_system.h"

namespace pleko {
namespace {

using plat::IDNO;
using plat::IDOK;
using plat::IDYES;

// Returns "<missing>" instead of failing, so a file that was never written shows up as an ordinary
// mismatch in the comparison that uses it.
std::string readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

// The file is truncated, so rows that reuse one path each start from their own bytes. An ASSERT
// inside this void helper only leaves the helper, and the test goes on.
void writeBytes(const QString& path, std::string_view bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Each test gets a fresh temporary folder and an empty Document. path() joins a name into that
// folder, so no test touches files outside it.
class DocumentFileTest : public plat::testing::ServicesFixture {
protected:
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
    Document doc;
};

// Each row gives the bytes on disk, the line count after opening and the bytes a save writes. The
// count is the number of line ends plus one: "A\n\t\nB\n" has three line ends, so 4 lines, and it
// is saved with CRLF endings. An empty file still has 1 line.
TEST_F(DocumentFileTest, OpensAndSavesBytesUnchanged) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string saved;
        int lines;
    } rows[] = {
        {"one item", "Plan\r\n", "Plan\r\n", 2},
        {"no final line end", "Plan\r\nmore", "Plan\r\nmore", 2},
        {"LF only", "A\n\t\nB\n", "A\r\n\t\r\nB\r\n", 4},
        {"CR only", "A\r\t\rB\r", "A\r\n\t\r\nB\r\n", 4},
        {"mixed", "A\r\n\t\rB\n", "A\r\n\t\r\nB\r\n", 4},
        {"byte 26 ends a line", std::string("A\x1a" "B", 3), "A\r\nB", 2},
        {"empty file", "", "", 1},
        {"not CP932", std::string("\x80\xa0\xfd\xff\x81\r\n\x82", 8), std::string("\x80\xa0\xfd\xff\x81\r\n\x82", 8), 2},
        {"NUL inside a line", std::string("a\0b\r\n", 5), std::string("a\0b\r\n", 5), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString in = path(QStringLiteral("in.plk"));
        writeBytes(in, row.bytes);
        // A new Document per row, so nothing from the previous row's open or save carries over;
        // in.plk and out.plk are simply overwritten.
        Document d;
        ASSERT_TRUE(openDocumentFile(d, in));
        EXPECT_EQ(d.documentBuffer().lineCount(), row.lines);
        EXPECT_FALSE(d.isModified());
        const QString out = path(QStringLiteral("out.plk"));
        EXPECT_EQ(saveDocumentAs(d, out), SaveOutcome::Saved);
        EXPECT_EQ(readBytes(out), row.saved);
    }
    // Each row makes one open and one save, and together they add one progress run, so the run
    // count equals the row count. The first run is marked as a load.
    EXPECT_EQ(services.progress.runs().size(), std::size(rows));
    EXPECT_EQ(services.progress.runs().front().mode, PROGRESS_MODE_LOAD);
}

TEST_F(DocumentFileTest, AFailedOpenLeavesTheDocumentAsItWas) {
    const QString good = path(QStringLiteral("good.plk"));
    writeBytes(good, "Keep\r\n");
    ASSERT_TRUE(openDocumentFile(doc, good));
    // A folder whose name ends in ".plk", to check that the extension alone does not make a path
    // openable.
    QDir(dir.path()).mkdir(QStringLiteral("folder.plk"));
    // Not regular files: a FIFO would block the open, a device be read without end (/dev/zero).
    ASSERT_EQ(::mkfifo(path(QStringLiteral("fifo.plk")).toLocal8Bit().constData(), 0600), 0);
    // A symbolic link to a device, which reaches the device refusal through a name that looks like
    // a file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path(QStringLiteral("device.plk"))));
    // The message names the path and says why.
    const QString notAFile = QString::fromUtf8(" を開けませんでした。\n\n通常のファイルではありません（パイプやデバイスは開けません）。");
    const struct {
        QString path;
        QString message;
    } bad[] = {{path(QStringLiteral("missing.plk")), path(QStringLiteral("missing.plk")) + " を開けませんでした。\n\nファイルが存在しません。"},
               {path(QStringLiteral("folder.plk")),
                path(QStringLiteral("folder.plk")) + " を開けませんでした。\n\nフォルダです。ファイルを指定してください。"},
               {path(QStringLiteral("fifo.plk")), path(QStringLiteral("fifo.plk")) + notAFile},
               {path(QStringLiteral("device.plk")), path(QStringLiteral("device.plk")) + notAFile}};
    // Every bad path is refused with its own exact message. After each refusal the document still
    // holds the bytes and path of good.plk.
    for (const auto& [p, message] : bad) {
        services.prompt.expectExact(message, IDOK);
        EXPECT_FALSE(openDocumentFile(doc, p));
        EXPECT_EQ(doc.documentBuffer().toBytes(), "Keep\r\n");
        EXPECT_EQ(doc.pathName(), good);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing.plk"))));  // opening never creates
    }
}

TEST_F(DocumentFileTest, OpeningAnotherFileForgetsWhatNamedTheOldLines) {
    const QString first = path(QStringLiteral("first.plk"));
    const QString second = path(QStringLiteral("second.plk"));
    writeBytes(first, "A\r\n\t\r\nB\r\n\t\r\n0 0 \r\n");
    writeBytes(second, "Other\r\n");
    ASSERT_TRUE(openDocumentFile(doc, first));
    testing::registerItems(doc);
    OutlineState& outline = doc.outline();
    // A bookmark and a selected range, both of which must survive a failed open and be cleared by
    // a successful one.
    outline.bookmarks.store({2, {}, 2, 2, 0, {}}, {0});
    outline.selectedRanges.ranges = {{2, 2}};
    SubtreeContext c = doc.context();
    ASSERT_TRUE(copyTreeLines(c, 4, 4, false, true));  // the link to A, an absolute link in the copy
    // The copy tags the transfer with this document's id; a later successful open drops that tag.
    ASSERT_TRUE(doc.transfer().isFrom(doc.id()));

    // A failed open keeps everything.
    services.prompt.expectExact(openErrorText(path(QStringLiteral("missing.plk"))), IDOK);
    EXPECT_FALSE(openDocumentFile(doc, path(QStringLiteral("missing.plk"))));
    EXPECT_EQ(outline.bookmarks.count(), 1);
    EXPECT_TRUE(doc.transfer().isFrom(doc.id()));

    // Opening another file clears bookmarks and selections, and it unties the transfer from this
    // document.
    ASSERT_TRUE(openDocumentFile(doc, second));
    EXPECT_EQ(outline.bookmarks.count(), 0);
    EXPECT_TRUE(outline.selectedRanges.ranges.empty());
    EXPECT_FALSE(doc.transfer().isFrom(doc.id()));
    // The copied content can still be pasted; only its tie to the old lines is gone.
    EXPECT_TRUE(doc.transfer().canPaste());
}

// Makes a file unwritable even for root (the immutable attribute); false where that is not possible.
bool setImmutable(const QString& path, bool on) {
    // A read-only descriptor is enough for the flag ioctls.
    int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first, so that only the immutable bit changes.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Setting the flag fails without the privilege, or on file systems without these flags.
        // The function then returns false and the caller skips that part.
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST_F(DocumentFileTest, AFileWithoutWritePermissionOpens) {
    // Write access is not needed to open: the editor opens what the headless commands open.
    const QString readOnly = path(QStringLiteral("ro.plk"));
    writeBytes(readOnly, "A\r\n");
    ::chmod(readOnly.toLocal8Bit().constData(), 0444);
    // Only as root, because root writes past mode 0444. The immutable flag makes the file
    // unwritable even for root.
    const bool immutable = geteuid() == 0 && setImmutable(readOnly, true);
    EXPECT_TRUE(openDocumentFile(doc, readOnly));
    EXPECT_EQ(doc.documentBuffer().toBytes(), "A\r\n");
    EXPECT_FALSE(doc.isModified());
    // The flag is cleared again because an immutable file cannot be removed, and the temporary
    // folder could not be cleaned up.
    if (immutable) setImmutable(readOnly, false);
}

TEST_F(DocumentFileTest, AnUnreadableFileIsRefused) {
    const QString unreadable = path(QStringLiteral("none.plk"));
    writeBytes(unreadable, "A\r\n");
    // The open is refused and the attributes say why (faked both: the tests may run as root).
    plat::testing::FaultyFileSystem fs;
    fs.refuseReading(unreadable);
    plat::testing::FakeFileProbe probe;
    probe.refuseRead(unreadable, EACCES);
    services.prompt.expectExact(unreadable + " を開けませんでした。\n\nアクセスする権限がありません。", IDOK);
    EXPECT_FALSE(openDocumentFile(doc, unreadable));
    // The document was never opened, so it has no path.
    EXPECT_EQ(doc.pathName(), QString());
}

// Only the last extension of the file name is looked at; dots in folder names never count. "plk"
// in any case is kept as written, another extension is replaced, and a name without one gets
// ".plk". The "/d/a.xplk" row shows the whole extension must match, not just its ending.
TEST(ForcePlkExtension, NamesAndFolders) {
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {
        {"/d/notes.txt", "/d/notes.plk"},
        {"/d/notes.plk", "/d/notes.plk"},
        {"/d/notes.PLK", "/d/notes.PLK"},  // any case, spelling kept
        {"/d/notes.Plk", "/d/notes.Plk"},
        {"/d/notes", "/d/notes.plk"},
        {"/d/notes.old.txt", "/d/notes.plk"},
        {"/d/a.v1.plk", "/d/a.v1.plk"},
        {"/d/a.xplk", "/d/a.plk"},
        {"/d/my.notes/file", "/d/my.notes/file.plk"},  // a folder's dot never counts
        {"/d/my.notes/file.txt", "/d/my.notes/file.plk"},
        {"/d/.hidden", "/d/.hidden"},
        {"/d/.hidden.txt", "/d/.hidden.plk"},
        {"notes.txt", "notes.plk"},
    };
    for (const Row& row : rows) EXPECT_EQ(forcePlkExtension(QString::fromUtf8(row.in)), QString::fromUtf8(row.out)) << row.in;
    // The same rule applies here: the extension is taken from the file name only and compared
    // without regard to case.
    EXPECT_TRUE(isPlainTextPath(QStringLiteral("/d/a.TXT")));
    EXPECT_FALSE(isPlainTextPath(QStringLiteral("/d.txt/a")));
}

TEST_F(DocumentFileTest, SaveAsForcesTheExtensionAndAsksBeforeReplacing) {
    doc.documentBuffer().readBytes("New\n");
    const QString chosen = path(QStringLiteral("notes.txt"));
    // The chosen ".txt" name is saved as ".plk" and the ".txt" file is never created. The title
    // shows the file name with a space on each side.
    EXPECT_EQ(saveDocumentAs(doc, chosen), SaveOutcome::Saved);
    EXPECT_EQ(readBytes(path(QStringLiteral("notes.plk"))), "New\r\n");
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(doc.savePath(), path(QStringLiteral("notes.plk")));
    EXPECT_EQ(doc.title(), QStringLiteral(" notes.plk "));

    doc.documentBuffer().readBytes("Other\n");
    // Answering No cancels the save and leaves the earlier bytes on disk. The second expectation
    // below gives only part of the question.
    services.prompt.expect(QStringLiteral("notes.plk は既に存在します。\n上書きしますか？"), IDNO);
    EXPECT_EQ(saveDocumentAs(doc, chosen), SaveOutcome::Cancelled);
    EXPECT_EQ(readBytes(path(QStringLiteral("notes.plk"))), "New\r\n");
    services.prompt.expect(QStringLiteral("は既に存在します。"), IDYES);
    EXPECT_EQ(saveDocumentAs(doc, chosen), SaveOutcome::Saved);
    EXPECT_EQ(readBytes(path(QStringLiteral("notes.plk"))), "Other\r\n");
}

// For "report.v1.plk", the ".BAK" copy is "report.v1.BAK", because only the last extension is
// replaced. The dated copy puts a time stamp after "report.v1_".
TEST_F(DocumentFileTest, BackupCopies) {
    const QString report = path(QStringLiteral("report.v1.plk"));
    SaveSettings settings;
    settings.backup = true;
    settings.historyBackup = true;
    // A fixed clock makes the dated backup's name predictable.
    settings.now = QDateTime(QDate(2019, 8, 5), QTime(14, 3, 9));
    // No file yet: the ".BAK" copy is skipped quietly.
    doc.documentBuffer().readBytes("first\n");
    // The first save has no earlier file, so no ".BAK" is made. The dated copy still appears and
    // holds the content just saved.
    EXPECT_EQ(saveDocument(doc, report, settings), SaveOutcome::Saved);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("report.v1.BAK"))));
    EXPECT_EQ(readBytes(path(QStringLiteral("report.v1_20190805140309.bak"))), "first\r\n");

    writeBytes(path(QStringLiteral("report.v1.BAK")), "older backup");
    doc.documentBuffer().readBytes("second\n");
    settings.historyBackup = false;
    // The ".BAK" copy takes the file as it was before this save ("first"), replacing the older
    // backup. Dated copies are switched off here.
    EXPECT_EQ(saveDocument(doc, report, settings), SaveOutcome::Saved);
    EXPECT_EQ(readBytes(path(QStringLiteral("report.v1.BAK"))), "first\r\n");
    EXPECT_EQ(readBytes(report), "second\r\n");
    EXPECT_EQ(doc.lastSavedPath(), report);
}

// A backup copy that fails is reported, the save goes on, and the backup of the time before stays as it
// was: in a folder that takes new files (temporary and rename) and in one that refuses them (in place).
TEST_F(DocumentFileTest, AFailedBackupCopyLeavesThePreviousBackup) {
    const QString report = path(QStringLiteral("report.plk"));
    const QString bak = path(QStringLiteral("report.BAK"));
    const QString dated = path(QStringLiteral("report_20190805140309.bak"));
    SaveSettings settings;
    settings.backup = true;
    settings.historyBackup = true;
    settings.now = QDateTime(QDate(2019, 8, 5), QTime(14, 3, 9));
    // Run twice: once where a backup is written to a temporary file and renamed, and once where
    // the folder refuses new files and it is written in place.
    for (bool folderRefusesNewFiles : {false, true}) {
        SCOPED_TRACE(folderRefusesNewFiles ? "in place" : "temporary and rename");
        writeBytes(report, "first\r\n");
        writeBytes(bak, "the previous backup\r\n");
        writeBytes(dated, "the previous dated copy\r\n");
        ASSERT_TRUE(openDocumentFile(doc, report));
        // The new text is longer than either backup, so a backup that was partly overwritten would
        // show in its bytes.
        doc.documentBuffer().insertText(0, 0, "second, longer than the backups ", 2);
        {
            plat::testing::FaultyFileSystem fs;
            if (folderRefusesNewFiles) fs.refuseNewFilesIn(dir.path());
            fs.failWritesTo(bak, 4);
            fs.failWritesTo(dated, 4);
            // Each failed backup copy is reported by its own message, yet the save itself still
            // succeeds.
            services.prompt.expectExact(QStringLiteral("%1 を作成できませんでした。").arg(bak), IDOK);
            services.prompt.expectExact(QStringLiteral("%1 を作成できませんでした。").arg(dated), IDOK);
            EXPECT_EQ(saveDocument(doc, report, settings), SaveOutcome::Saved);
        }
        EXPECT_EQ(readBytes(report), "second, longer than the backups first\r\n");
        EXPECT_EQ(readBytes(bak), "the previous backup\r\n");
        EXPECT_EQ(readBytes(dated), "the previous dated copy\r\n");
        // Three files remain: the report and the two untouched backups. Any other file would be a
        // temporary that was left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary left";
        // Nothing is written to the home folder, so a failed copy is not moved somewhere else.
        EXPECT_EQ(QDir(services.home()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// Breaks the safe writer's writes after a number of bytes (a short write, as on a full disk).
class ShortWrites : public plat::FileSystemOps {
public:
    explicit ShortWrites(size_t allowed) : allowed_(allowed) {}
    // With 5 bytes allowed, a 30-byte write writes 5 and returns 5. The next call finds nothing
    // left and fails with ENOSPC.
    ssize_t write(int fd, const void* data, size_t size) override {
        if (size > allowed_) size = allowed_;
        // Once the allowance is used up, every call fails the way a write to a full disk does.
        if (size == 0) {
            errno = ENOSPC;
            return -1;
        }
        allowed_ -= size;
        return plat::realFileSystemOps().write(fd, data, size);
    }

private:
    size_t allowed_;
};

TEST_F(DocumentFileTest, AFailedWriteKeepsTheOldFileAndTheModifiedState) {
    const QString target = path(QStringLiteral("keep.plk"));
    writeBytes(target, "old bytes\r\n");
    ASSERT_TRUE(openDocumentFile(doc, target));
    // The new text is longer than the 5 bytes ShortWrites lets through, so the save cannot finish.
    doc.documentBuffer().insertText(0, 0, "a much longer new text\n", 2);
    // The modified flag is recomputed from the undo state; the insert alone is not relied on to
    // set it.
    doc.refreshModified();
    ASSERT_TRUE(doc.isModified());
    {
        ShortWrites broken(5);
        // Within this block, the safe writer's writes go through ShortWrites.
        plat::ScopedFileSystemOps guard(broken);
        services.prompt.expectExact(target + " を保存できませんでした。\n\nファイルへの書き込みが途中で失敗しました。", IDOK);
        EXPECT_EQ(saveDocument(doc, target, {}), SaveOutcome::Failed);
    }
    // A failed save leaves the old file byte for byte, keeps the document modified and removes its
    // temporary file.
    EXPECT_EQ(readBytes(target), "old bytes\r\n");
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
    // A complete write marks the document unmodified at the document buffer's state.
    EXPECT_EQ(saveDocument(doc, target, {}), SaveOutcome::Saved);
    EXPECT_FALSE(doc.isModified());
    // Recomputing after the successful save still gives unmodified, because the saved mark sits at
    // the current undo state.
    doc.refreshModified();
    EXPECT_FALSE(doc.isModified()) << "still at the saved undo state";
}

TEST_F(DocumentFileTest, OpenAndSaveStartTheTreeStepCountAgain) {
    const QString target = path(QStringLiteral("steps.plk"));
    writeBytes(target, "A\r\n");
    // A step counted before the open, which the open must discard.
    doc.countTreeStep();
    ASSERT_TRUE(openDocumentFile(doc, target));
    EXPECT_EQ(doc.treeStepCount(), 0);
    doc.countTreeStep();
    doc.countTreeStep();
    EXPECT_EQ(saveDocument(doc, target, {}), SaveOutcome::Saved);
    EXPECT_EQ(doc.treeStepCount(), 0);
    // A failed save keeps the count: the steps are still unsaved.
    doc.countTreeStep();
    {
        // An allowance of 0 makes the very first write fail.
        ShortWrites broken(0);
        plat::ScopedFileSystemOps guard(broken);
        services.prompt.expect(QStringLiteral("を保存できませんでした"), IDOK);
        EXPECT_EQ(saveDocument(doc, target, {}), SaveOutcome::Failed);
    }
    EXPECT_EQ(doc.treeStepCount(), 1);
}

TEST_F(DocumentFileTest, TitleRules) {
    Document first;
    first.setFirstTitle(true);
    first.setTitle(QStringLiteral("ignored"));  // not allowed yet: nothing shown
    EXPECT_EQ(first.title(), QString());
    // Before allowTitle, setTitle changes nothing: the title stays empty.
    first.allowTitle();
    first.setTitle(QStringLiteral("a.plk"));
    EXPECT_EQ(first.title(), QStringLiteral(" a.plk "));
    Document untitled;
    untitled.setFirstTitle(true);
    untitled.allowTitle();
    untitled.setTitle(QStringLiteral("x"));
    EXPECT_EQ(untitled.title(), QStringLiteral(" 無題 "));
    // The permission is used up by one call.
    untitled.setTitle(QStringLiteral("y"));
    EXPECT_EQ(untitled.title(), QStringLiteral(" 無題 "));
}

TEST_F(DocumentFileTest, SaveCopyWritesOnlyTheCopy) {
    doc.documentBuffer().readBytes("A\n\tB");
    const QString out = path(QStringLiteral("copy.txt"));
    // The copy keeps its ".txt" name and gets CRLF line ends. The document's save path stays
    // empty, so later saves still ask for a name.
    EXPECT_TRUE(writeDocumentCopy(doc, out));
    EXPECT_EQ(readBytes(out), "A\r\n\tB");
    EXPECT_EQ(doc.savePath(), QString());
    // A folder that does not exist makes the copy fail and return false.
    EXPECT_FALSE(writeDocumentCopy(doc, path(QStringLiteral("no/such/folder/x.plk"))));
}

}  // namespace
}  // namespace pleko
