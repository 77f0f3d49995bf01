// The journal writer's worker: the base linked or written at a clean point, the log only after the first
// group, groups durable and replayable, removal, and a folder that cannot be written (the bytes kept and
// written once it can).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include "document/journal/journal_reader.h"
#include "document/journal/journal_writer.h"
#include "platform/testing/test_services.h"

namespace pleko::journal {
namespace {

using namespace std::chrono_literals;

// Returns "(missing)" when the file cannot be opened, so a missing file fails a comparison with
// any expected content, and replaying it sees that text rather than an empty journal.
std::string readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// ASSERT_TRUE in a void helper only returns from the helper, so the test goes on after a failed
// open; Truncate makes an existing file hold exactly the given bytes.
void writeFile(const QString& path, std::string_view bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Yields 0 when stat fails; equal inodes for two paths show a hard link rather than a copy.
ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// One group that types "x" at the start of the document buffer's first line.
std::string typedGroup(int64_t time) {
    std::string g;
    // Replaying each group puts one more "x" in front of the first line, so the count of leading
    // x's shows how many groups were replayed; two groups on "one\r\ntwo" give "xxone\r\ntwo".
    appendPrimitive(g, RecordType::DocumentPrimitive, {LinePrimitiveKind::InsertBytes, 0, 0, 0, false, "x"});
    appendState(g, {true, time, "title"});
    return g;
}

class JournalWriterTest : public plat::testing::ServicesFixture {
protected:
    QString folder() const { return services.home() + "/recovery"; }
    QString source() const { return services.home() + "/doc.plk"; }
};

TEST_F(JournalWriterTest, TheBaseIsLinkedAtOnceAndTheLogWaitsForTheFirstGroup) {
    writeFile(source(), "one\r\ntwo");
    JournalWriter writer(folder(), newJournalStem());
    Header h;
    h.pathUtf8 = "doc.plk";
    // With a source path and no bytes, the base comes from the source file; drain then waits up to
    // 5 s for the worker's queue.
    writer.startGeneration(h, source(), std::nullopt);
    ASSERT_TRUE(writer.drain(5s));
    EXPECT_EQ(inodeOf(writer.paths().base), inodeOf(source())) << "a hard link, not a copy";
    // No group has been appended yet, so no log may exist.
    EXPECT_FALSE(QFile::exists(writer.paths().log));

    writer.append(typedGroup(1));
    writer.append(typedGroup(2));
    ASSERT_TRUE(writer.drain(5s));
    EXPECT_FALSE(writer.takeError().has_value());
    // The document is saved the safe way: a new file takes the name, the base keeps the old bytes.
    QFile::remove(source());
    writeFile(source(), "saved");
    Replay r = replayJournal(readAll(writer.paths().log), readAll(writer.paths().base));
    ASSERT_EQ(r.summary.status, ReadStatus::Ok);
    EXPECT_EQ(r.summary.groups, 2);
    EXPECT_EQ(r.summary.header.pathUtf8, "doc.plk");
    EXPECT_EQ(r.document->toBytes(), "xxone\r\ntwo");

    // Removal is queued like the writes, so it is drained before the files are checked.
    writer.remove();
    ASSERT_TRUE(writer.drain(5s));
    EXPECT_FALSE(QFile::exists(writer.paths().log));
    EXPECT_FALSE(QFile::exists(writer.paths().base));
    JournalLock other;
    EXPECT_TRUE(other.acquire(writer.paths().lock, true)) << "the lock was let go";
}

TEST_F(JournalWriterTest, BytesHandedOverBecomeTheBaseAndANewGenerationStartsAfresh) {
    JournalWriter writer(folder(), newJournalStem());
    // Without a source path, the handed-over bytes are written as the base.
    writer.startGeneration(Header{}, QString(), std::string("typed\r\nbefore"));
    writer.append(typedGroup(1));
    ASSERT_TRUE(writer.drain(5s));
    EXPECT_EQ(readAll(writer.paths().base), "typed\r\nbefore");

    // A second generation replaces the base with "second" and drops the first log, so replay sees
    // only the group appended after it.
    writer.startGeneration(Header{}, QString(), std::string("second"));
    ASSERT_TRUE(writer.drain(5s));
    EXPECT_FALSE(QFile::exists(writer.paths().log)) << "the old generation went";
    writer.append(typedGroup(2));
    ASSERT_TRUE(writer.drain(5s));
    Replay r = replayJournal(readAll(writer.paths().log), readAll(writer.paths().base));
    ASSERT_EQ(r.summary.status, ReadStatus::Ok);
    EXPECT_EQ(r.summary.groups, 1);
    EXPECT_EQ(r.document->toBytes(), "xsecond");
}

TEST_F(JournalWriterTest, AJournalHeldElsewhereIsReportedAndNeverWritten) {
    const QString stem = newJournalStem();
    ASSERT_TRUE(ensureFolder(folder()));
    JournalLock other;
    // The lock is held before the writer starts, so the writer cannot take it.
    ASSERT_TRUE(other.acquire(JournalPaths::of(folder(), stem).lock, true));
    JournalWriter writer(folder(), stem);
    writer.startGeneration(Header{}, QString(), std::string("a"));
    writer.append(typedGroup(1));
    ASSERT_TRUE(writer.drain(5s));
    EXPECT_TRUE(writer.takeError().has_value());
    EXPECT_FALSE(QFile::exists(writer.paths().log));
}

TEST_F(JournalWriterTest, AFolderThatCannotBeWrittenKeepsTheGroupsUntilItCan) {
    // A regular file at the folder's path keeps the folder from being created; the writer gets a
    // 20 ms third argument.
    writeFile(folder(), "a file in the way");
    JournalWriter writer(folder(), newJournalStem(), 20ms);
    writer.startGeneration(Header{}, QString(), std::string("base"));
    writer.append(typedGroup(1));
    ASSERT_TRUE(writer.drain(5s));
    std::optional<QString> error = writer.takeError();
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    writer.append(typedGroup(2));
    ASSERT_TRUE(writer.drain(5s));
    // The second failed append raises no second error, because takeError already took the first
    // one.
    EXPECT_FALSE(writer.takeError().has_value()) << "reported once";

    // Once the file is gone, the folder can be made and the kept groups can be written.
    ASSERT_TRUE(QFile::remove(folder()));
    std::string log;
    // Polls for up to 5 s (500 tries of 10 ms), re-reading the log until it holds both groups; the
    // empty string scans as zero groups, so the loop runs at least once.
    for (int i = 0; i < 500 && scanJournal(log).groups < 2; ++i) {
        std::this_thread::sleep_for(10ms);
        log = readAll(writer.paths().log);
    }
    Replay r = replayJournal(log, readAll(writer.paths().base));
    ASSERT_EQ(r.summary.status, ReadStatus::Ok);
    EXPECT_EQ(r.summary.groups, 2);
    // Both groups kept while the folder was blocked replay onto "base".
    EXPECT_EQ(r.document->toBytes(), "xxbase");
}

}  // namespace
}  // namespace pleko::journal
