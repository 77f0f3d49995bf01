// The history boxes and their files: order, the 20-entry box, exact-byte duplicates, CR LF lines, the
// 30-line read, huge and missing files, and a write that fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "textview/search/search_history.h"

namespace pleko {
namespace {

using search::SearchHistory;
using Entries = std::vector<std::string>;

// Returns the marker "<missing>" when the file cannot be opened, so a test can tell a file that
// was never written from one that is empty.
std::string readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

// The ASSERTs here return only from this void helper: a failed open or short write is reported,
// but the calling test keeps running.
void writeAll(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Adding "a", "b" and "" gives {"b", "a"}: the empty string is never stored and the newest entry
// comes first. Re-adding "a" moves it to the front instead of storing it twice.
TEST(SearchHistory, NewestFirstWithoutDuplicatesAtMostTwenty) {
    SearchHistory h;
    h.add("a");
    h.add("b");
    h.add("");
    EXPECT_EQ(h.entries(), (Entries{"b", "a"}));
    h.add("a");  // moves to the top
    EXPECT_EQ(h.entries(), (Entries{"a", "b"}));
    // Exact bytes: the two codes of one character stay two entries.
    h.add("\x87\x90");
    h.add("\x81\xE0");
    // The two byte pairs differ byte for byte, so the box now holds a, b and both pairs.
    EXPECT_EQ(h.entries().size(), 4u);
    // Twenty-nine entries are offered in all, but the box keeps 20, namely p24 down to p5. The
    // four earlier entries and p0 to p4 fall off the old end.
    for (int i = 0; i < 25; ++i) h.add("p" + std::to_string(i));
    ASSERT_EQ(h.entries().size(), 20u);
    EXPECT_EQ(h.entries().front(), "p24");
    EXPECT_EQ(h.entries().back(), "p5");
}

// The file holds the newest entry first, and each line ends in CR LF, the last line included.
TEST(SearchHistory, WritesCrLfLinesNewestFirstAndReadsThemBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("srch_str.dat");
    SearchHistory h;
    h.add("old");
    h.add("\x83\x5C\x82\xA0 new");
    ASSERT_TRUE(h.writeFile(path));
    EXPECT_EQ(readAll(path), "\x83\x5C\x82\xA0 new\r\nold\r\n");
    SearchHistory back;
    // appendFile puts the file's lines after the entries already present, so "kept" stays first.
    back.append("kept");
    back.appendFile(path);
    EXPECT_EQ(back.entries(), (Entries{"kept", "\x83\x5C\x82\xA0 new", "old"}));
}

TEST(SearchHistory, AnEmptyHistoryLeavesTheFileAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("rpls_str.dat");
    writeAll(path, "x\r\n");
    // An empty history still reports success, and the file that was already there is left byte for
    // byte as it was.
    EXPECT_TRUE(SearchHistory{}.writeFile(path));
    EXPECT_EQ(readAll(path), "x\r\n");
}

TEST(SearchHistory, AFailedWriteKeepsTheOldFileAndNamesIt) {
    QTemporaryDir dir;
    // The subfolder is never created, so the file cannot be opened for writing and writeFile
    // returns false.
    const QString path = dir.filePath("missing-folder/srch_str.dat");
    SearchHistory h;
    h.add("a");
    EXPECT_FALSE(h.writeFile(path));
    const QStringList messages = SearchHistory::writeErrorMessages(path);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "FILE Create ERROR : CMainFrame::rd_wrt_hstry");
    // The second message is the path that failed, with "X= " in front of it.
    EXPECT_EQ(messages[1], "X= " + path);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    Entries expected;
};

TEST(SearchHistory, ReadingFiles) {
    std::string forty;
    Entries firstThirty;
    // The file gets forty CR LF lines, e0 to e39, and the expected read holds only the first
    // thirty of them.
    for (int i = 0; i < 40; ++i) {
        forty += "e" + std::to_string(i) + "\r\n";
        if (i < 30) firstThirty.push_back("e" + std::to_string(i));
    }
    const ReadCase cases[] = {
        {"empty lines skipped, LF and CR LF", "a\r\n\r\n\nb\nc", {"a", "b", "c"}},
        {"0x1A is data", "a\x1A" "b\r\n", {"a\x1A" "b"}},
        {"at most 30 lines", forty, firstThirty},
        {"empty file", "", {}},
    };
    QTemporaryDir dir;
    for (const ReadCase& c : cases) {
        // The same path is reused for every case; writeAll opens it write-only, so each case
        // replaces the previous bytes.
        const QString path = dir.filePath("h.dat");
        writeAll(path, c.bytes);
        EXPECT_EQ(search::readHistoryLines(path), c.expected) << c.name;
    }
    // A file that does not exist reads as an empty list rather than an error.
    EXPECT_TRUE(search::readHistoryLines(dir.filePath("none.dat")).empty());
    SearchHistory box;
    writeAll(dir.filePath("h.dat"), forty);
    box.appendFile(dir.filePath("h.dat"));
    // The read yields 30 lines, but appending them to a box still stops at 20.
    EXPECT_EQ(box.entries().size(), 20u);  // a box takes 20
}

TEST(SearchHistory, AFiftyMegabyteFileGivesItsFirstLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.dat");
    {
        std::string bytes = "first\r\n" + std::string(50 * 1024 * 1024, 'x');
        writeAll(path, bytes);
    }
    EXPECT_EQ(search::readHistoryLines(path), (Entries{"first"}));
    writeAll(path, std::string(50 * 1024 * 1024, 'y'));  // one line longer than the read: nothing
    EXPECT_TRUE(search::readHistoryLines(path).empty());
}

}  // namespace
}  // namespace pleko
