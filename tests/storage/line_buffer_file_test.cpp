// LineBuffer reading and writing: every line-end rule, block boundaries, bad input, progress, errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

#include "platform/core/busy_tick.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "tests/storage/line_buffer_test_support.h"

namespace pleko {
namespace {

using namespace std::string_literals;
using testing::Lines;
using testing::linesOf;
using testing::load;
using testing::printable;

// Each test gets a fresh buffer b and the services home folder, where writeTemp puts its files;
// tests that loop over cases reuse the same b and reload it for every case.
class LineBufferFile : public plat::testing::ServicesFixture {
protected:
    // The bytes are written in binary mode, so CR, LF, 26 and NUL reach the file unchanged; a
    // failed open is only a non-fatal expectation, and the path is returned anyway.
    QString writeTemp(const QString& name, const std::string& bytes) {
        QString path = QDir(services.home()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    // A file that cannot be opened reads as the marker "<unreadable>", so the failure shows up as
    // a mismatch in the comparison instead of stopping the test.
    static std::string readAll(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
        QByteArray data = f.readAll();
        return std::string(data.constData(), static_cast<size_t>(data.size()));
    }
    LineBuffer b;
};

// Each expected line ends in a single '\n', whatever line end the bytes used; style is the
// line-end style the buffer must report after loading.
struct ReadCase {
    const char* name;
    std::string bytes;
    Lines lines;
    LineEndStyle style;
};

TEST_F(LineBufferFile, LineEndRules) {
    // The style stays NotLoaded when no CR or LF is read (the empty file, a 26-only end, a file
    // with no line end). Example "CR 26 LF": the CR is not directly followed by LF, so CR, 26 and
    // LF each end a line, giving "a\n", "\n", "\n", "b", and LF, the last end read, sets the
    // style.
    const ReadCase cases[] = {
        {"empty file", "", {""}, LineEndStyle::NotLoaded},
        {"CR LF only", "a\r\n", {"a\n", ""}, LineEndStyle::CrLf},
        {"CR LF", "a\r\nb", {"a\n", "b"}, LineEndStyle::CrLf},
        {"CR", "a\rb", {"a\n", "b"}, LineEndStyle::Cr},
        {"LF", "a\nb", {"a\n", "b"}, LineEndStyle::Lf},
        {"26 ends a line and keeps the style", "a\x1A" "b", {"a\n", "b"}, LineEndStyle::NotLoaded},
        {"mixed: the last line end decides", "a\r\nb\rc\nd\r\ne\nf", {"a\n", "b\n", "c\n", "d\n", "e\n", "f"},
         LineEndStyle::Lf},
        {"LF CR is two line ends", "a\n\rb", {"a\n", "\n", "b"}, LineEndStyle::Cr},
        {"CR CR LF", "a\r\r\nb", {"a\n", "\n", "b"}, LineEndStyle::CrLf},
        {"CR 26 LF", "a\r\x1A\nb", {"a\n", "\n", "\n", "b"}, LineEndStyle::Lf},
        {"ends with CR", "a\r", {"a\n", ""}, LineEndStyle::Cr},
        {"NUL bytes stay in the line", "a\0b\0\r\n\0"s, {"a\0b\0\n"s, "\0"s}, LineEndStyle::CrLf},
        {"lone lead byte at a line end and the file end", "a\x81\r\n\x81", {"a\x81\n", "\x81"}, LineEndStyle::CrLf},
        {"bytes 1..31 and 127..255 stay", "\x01\x1B\x7F\xFF\xA0", {"\x01\x1B\x7F\xFF\xA0"}, LineEndStyle::NotLoaded},
    };
    for (const auto& c : cases) {
        // load resets the buffer before reading, so each case starts without the previous case's
        // lines.
        load(b, c.bytes);
        EXPECT_EQ(linesOf(b), c.lines) << c.name << ": " << printable(linesOf(b));
        EXPECT_EQ(b.lineEndStyle(), c.style) << c.name;
        EXPECT_TRUE(testing::invariantsHold(b)) << c.name;
    }
}

TEST_F(LineBufferFile, CrAtTheEndOfABlockWithItsLfInTheNextIsOneLineEnd) {
    // 4095 bytes plus the CR make exactly 4096 bytes, so the CR is the last byte of the first 4096
    // and its LF is the first byte after them.
    std::string bytes(4095, 'x');
    bytes += "\r\nyz";
    QString path = writeTemp("block.txt", bytes);
    ASSERT_TRUE(b.readFile(path));
    ASSERT_EQ(b.lineCount(), 2);
    // 4095 'x' plus one stored '\n' is 4096: the CR LF pair is kept as a single newline byte, not
    // as two line ends.
    EXPECT_EQ(b.lineLength(0), 4096);
    EXPECT_EQ(b.lineText(1), "yz");
    EXPECT_EQ(b.lineEndStyle(), LineEndStyle::CrLf);
}

// The lines a reader following the rules one byte at a time makes of bytes.
Lines splitByTheRules(const std::string& bytes) {
    // Starting with one empty line makes empty input give {""}. Each LF, CR or 26 closes the
    // current line with '\n' and opens a new one; a CR directly followed by LF consumes both.
    // Example "a\n\rb" gives "a\n", "\n", "b".
    Lines out{""};
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\n' && c != '\r' && c != '\x1A') {
            out.back() += c;
            continue;
        }
        out.back() += '\n';
        out.push_back("");
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return out;
}

// The reader looks for line ends 64 bytes at a time: every kind of line end at every place around the
// edges of those windows, and lines longer than a window.
TEST_F(LineBufferFile, LineEndsOnEitherSideOfTheScanWindows) {
    // Besides the single ends, these are pairs and triples that must split into two or three line
    // ends, so one byte of an end can fall on each side of a window edge.
    const std::string ends[] = {"\r\n", "\r", "\n", "\x1A", "\n\r", "\r\r\n", "\r\x1A\n"};
    for (const std::string& e : ends) {
        for (size_t at = 0; at < 140; ++at) {
            // With at from 0 to 139, the first end crosses byte offsets 64 and 128; the at % 7
            // bytes shift the second end; 130 'z' make a line longer than two windows; the
            // trailing end leaves an empty last line.
            std::string bytes = std::string(at, 'x') + e + std::string(at % 7, 'y') + e + std::string(130, 'z') + e;
            load(b, bytes);
            ASSERT_EQ(linesOf(b), splitByTheRules(bytes)) << printable(e) << " after " << at << " bytes";
            ASSERT_TRUE(testing::invariantsHold(b));
        }
    }
}

// The widest line is measured while reading: tabs anywhere around the scan windows, in long and short
// lines, give the same widest line as measuring every line again.
TEST_F(LineBufferFile, WidestLineMeasuredWhileReadingMatchesAFullMeasure) {
    // at steps by 3 up to 138, so the first tab lands before, on and after the 64- and 128-byte
    // edges.
    for (size_t at = 0; at < 140; at += 3) {
        std::string bytes = std::string(at, 'x') + "\t" + std::string(at % 5, 'y') + "\r\n" + std::string(70, 'z') +
                            "\r\n\t\t\r\n" + std::string(at / 2, 'w') + "\tq";
        load(b, bytes);
        const int read = b.maxWidth(false);
        EXPECT_EQ(read, b.maxWidth(true)) << "tab after " << at << " bytes";
        // The file is loaded again after the tab width changes, because a width measured while
        // reading uses the tab width in force at that time; the default is restored so the next
        // iteration starts from it.
        b.setTabWidth(8);
        load(b, bytes);
        EXPECT_EQ(b.maxWidth(false), b.maxWidth(true)) << "tab width 8, tab after " << at << " bytes";
        b.setTabWidth(LineBuffer::DEFAULT_TAB_WIDTH);
    }
}

TEST_F(LineBufferFile, FiveMegabyteLineWithoutLineEnd) {
    // 5 << 20 is 5,242,880 bytes with no line end, so the whole file is one line.
    std::string bytes(5 << 20, 'q');
    // A lone 0x81 is placed mid-line; width(0) still equals the byte count, so this byte counts as
    // one column here.
    bytes[123456] = '\x81';
    load(b, bytes);
    ASSERT_EQ(b.lineCount(), 1);
    EXPECT_EQ(b.lineView(0), bytes);
    EXPECT_EQ(b.toBytes(), bytes);
    EXPECT_EQ(b.width(0), 5 << 20);
    b.insertText(3, 0, "\n");
    EXPECT_EQ(b.lineLength(1), (5 << 20) - 3);
    EXPECT_TRUE(testing::invariantsHold(b));
}

TEST_F(LineBufferFile, ReadFileMatchesReadBytes) {
    // Every kind of line end plus a NUL, so reading from a file and from memory must agree on all
    // of them.
    std::string bytes = "one\r\ntwo\rthree\nfour\x1A\0five"s;
    QString path = writeTemp("same.txt", bytes);
    ASSERT_TRUE(b.readFile(path));
    LineBuffer other;
    ASSERT_TRUE(other.readBytes(bytes));
    EXPECT_EQ(linesOf(b), linesOf(other));
    EXPECT_EQ(b.lineEndStyle(), other.lineEndStyle());
}

TEST_F(LineBufferFile, UnreadableFileLeavesNoLines) {
    load(b, "old\ntext");
    EXPECT_FALSE(b.readFile(QDir(services.home()).filePath("missing.plk")));
    // A failed read leaves zero lines, not even the single empty line an empty file gives.
    EXPECT_EQ(b.lineCount(), 0);
    EXPECT_EQ(b.lineEndStyle(), LineEndStyle::NotLoaded);
    load(b, "old");
    // The home path is a folder, which opens as no readable file.
    EXPECT_FALSE(b.readFile(services.home())) << "a folder cannot be read";
    EXPECT_EQ(b.lineCount(), 0);
}

TEST_F(LineBufferFile, ProgressIsReportedInBytesAndNeverForAnEmptyFile) {
    std::vector<std::pair<int64_t, int64_t>> reports;
    auto record = [&](int64_t done, int64_t total) { reports.emplace_back(done, total); };
    QString empty = writeTemp("empty.txt", "");
    // An empty file still loads (one empty line) but reports no progress at all.
    ASSERT_TRUE(b.readFile(empty, record));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(linesOf(b), (Lines{""}));
    ASSERT_TRUE(b.readBytes("", record));
    EXPECT_TRUE(reports.empty());

    std::string bytes(3 << 20, 'a');
    // 3 << 20 is 3,145,728 bytes with a newline every 100 bytes.
    for (size_t i = 100; i < bytes.size(); i += 100) bytes[i] = '\n';
    QString path = writeTemp("big.txt", bytes);
    ASSERT_TRUE(b.readFile(path, record));
    ASSERT_FALSE(reports.empty());
    // The last report has done equal to total, both the file size in bytes.
    EXPECT_EQ(reports.back(), (std::pair<int64_t, int64_t>{3 << 20, 3 << 20}));
    reports.clear();
    ASSERT_TRUE(b.readBytes(bytes, record));
    // readBytes must report at least three times, and done never goes down from one report to the
    // next.
    ASSERT_GE(reports.size(), 3u);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].first, reports[i - 1].first);
    EXPECT_EQ(reports.back(), (std::pair<int64_t, int64_t>{3 << 20, 3 << 20}));
}

// first and last select lines to write, -1 standing for the first and the last line respectively;
// edit, when set, runs after loading and before writing.
struct WriteCase {
    const char* name;
    std::string loaded;  // "<reset-true>" = a single line holding a newline
    std::function<void(LineBuffer&)> edit;
    int first, last;
    std::string written;
};

TEST_F(LineBufferFile, WriteTable) {
    // Each newline written inside the range becomes CR LF; the last line is written as it stands,
    // so a last line holding a newline writes a plain LF ("a\r\nb\r\nb\n"). A range that stops
    // before the last line ends with CR LF.
    const WriteCase cases[] = {
        {"lines get CR LF, the last as it stands", "a\nb", {}, -1, -1, "a\r\nb"},
        {"a last line with a newline writes LF", "a\nb", [](LineBuffer& b) { b.insertLine(0, "b\n", true); }, -1, -1,
         "a\r\nb\r\nb\n"},
        {"single newline line", "<reset-true>", {}, -1, -1, "\n"},
        {"empty file", "", {}, -1, -1, ""},
        {"ends with a line end", "a\r\nb\r\n", {}, -1, -1, "a\r\nb\r\n"},
        {"a range in the middle ends with CR LF", "a\nb\nc\nd", {}, 1, 2, "b\r\nc\r\n"},
        {"a range to the last line", "a\nb\nc", {}, 1, -1, "b\r\nc"},
        {"NUL and lone lead bytes survive", "\0a\x81\n\x81\0"s, {}, -1, -1, "\0a\x81\r\n\x81\0"s},
    };
    for (const auto& c : cases) {
        if (c.loaded == "<reset-true>") {
            b.reset(true);
        } else {
            load(b, c.loaded);
        }
        if (c.edit) c.edit(b);
        // toBytes and the streaming writeTo must give the same bytes for every case.
        EXPECT_EQ(printable(b.toBytes(c.first, c.last)), printable(c.written)) << c.name;
        std::string streamed;
        EXPECT_TRUE(b.writeTo(
            [&](std::string_view bytes) {
                streamed.append(bytes);
                // Returning true lets writeTo keep calling the sink until all bytes are out.
                return true;
            },
            c.first, c.last));
        EXPECT_EQ(printable(streamed), printable(c.written)) << c.name;
    }
}

TEST_F(LineBufferFile, WritingFromTheLoadedBlockLeavesTheLinesAlone) {
    const WriteCase cases[] = {
        {"CR LF file unchanged", "a\r\nb\r\n\r\nc", {}, -1, -1, "a\r\nb\r\n\r\nc"},
        {"LF file with an empty line", "a\n\nb", {}, -1, -1, "a\r\n\r\nb"},
        {"CR file", "a\rb\rc", {}, -1, -1, "a\r\nb\r\nc"},
        {"a line deleted between", "a\r\nb\r\nc\r\nd", [](LineBuffer& b) { b.deleteLine(1); }, -1, -1,
         "a\r\nc\r\nd"},
        {"an empty line deleted", "a\r\n\r\nb", [](LineBuffer& b) { b.deleteLine(1); }, -1, -1, "a\r\nb"},
        {"an edited line between", "a\r\nb\r\nc", [](LineBuffer& b) { b.insertString(1, "X", 0); }, -1, -1,
         "a\r\nXb\r\nc"},
        {"a shortened line", "abc\r\ndef\r\ng", [](LineBuffer& b) { b.deleteString(0, 0, 1); }, -1, -1,
         "bc\r\ndef\r\ng"},
        {"a line split", "abc\r\ndef\r\ng", [](LineBuffer& b) { b.insertText(1, 1, "\n"); }, -1, -1,
         "abc\r\nd\r\nef\r\ng"},
        {"a range", "a\r\nb\r\nc\r\nd", {}, 1, 2, "b\r\nc\r\n"},
    };
    // Every case also with loaded lines beyond the offsets a record holds (the text table path).
    for (uint32_t limit : {LineRecord::LENGTH, 4u, 0u}) {
        // With limit 0 every loaded line is past the offsets a record holds, with 4 only the first
        // few bytes are inside, and LineRecord::LENGTH is the normal limit.
        b.setBlockOffsetLimitForTesting(limit);
        for (const auto& c : cases) {
            load(b, c.loaded);
            if (c.edit) c.edit(b);
            // The lines are taken before writing so the next comparisons prove that writing leaves
            // them as they were.
            Lines before = linesOf(b);
            EXPECT_EQ(printable(b.toBytes(c.first, c.last)), printable(c.written)) << c.name << ", limit " << limit;
            EXPECT_EQ(linesOf(b), before) << c.name << ", limit " << limit;
            EXPECT_TRUE(testing::invariantsHold(b)) << c.name << ", limit " << limit;
        }
    }
}

TEST_F(LineBufferFile, WriteStopsWhenTheSinkRefuses) {
    std::string text;
    // 100,000 lines of 11 bytes, 1,100,000 bytes in all.
    for (int i = 0; i < 100000; ++i) text += "0123456789\n";
    load(b, text);
    Lines before = linesOf(b);
    int calls = 0;
    // ++calls < 2 accepts the first chunk and refuses the second; writeTo must return false and
    // make no further call, so calls ends at exactly 2.
    EXPECT_FALSE(b.writeTo([&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(linesOf(b), before);
    // The same when the lines are written straight from a CR LF file's block.
    text.clear();
    // 1,000,000 CR LF lines of 12 bytes, 12,000,000 bytes, so the write runs straight from the
    // loaded block.
    for (int i = 0; i < 1000000; ++i) text += "0123456789\r\n";
    load(b, text);
    before = linesOf(b);
    calls = 0;
    EXPECT_FALSE(b.writeTo([&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(linesOf(b), before);
    EXPECT_TRUE(testing::invariantsHold(b));
}

TEST_F(LineBufferFile, WriteFileThenReadBackGivesTheSameLines) {
    load(b, "a\r\nb\x81\r\n\0c"s);
    b.insertText(0, 1, "x\ny");
    QString path = QDir(services.home()).filePath("out.plk");
    // The write lets a watcher of long work see it running (the save's wait cursor).
    int ticks = 0;
    {
        // The watcher lives in its own scope, so it is gone before ticks is checked.
        plat::ScopedBusyWatcher watcher([&] { ++ticks; });
        ASSERT_TRUE(b.writeFile(path));
    }
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(printable(readAll(path)), printable("a\r\nx\r\nyb\x81\r\n\0c"s));
    LineBuffer back;
    ASSERT_TRUE(back.readFile(path));
    EXPECT_EQ(linesOf(back), linesOf(b));
    // A path in a folder that does not exist cannot be written.
    EXPECT_FALSE(b.writeFile(QDir(services.home()).filePath("no/such/folder/out.plk")));
}

TEST_F(LineBufferFile, ReloadingReplacesTheText) {
    load(b, "first\nload");
    b.insertString(0, "edited", 0);
    // readBytes replaces the edited lines without a reset first.
    ASSERT_TRUE(b.readBytes("second"));
    EXPECT_EQ(linesOf(b), (Lines{"second"}));
    EXPECT_TRUE(testing::invariantsHold(b));
}

}  // namespace
}  // namespace pleko
