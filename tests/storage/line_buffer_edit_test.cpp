// LineBuffer editing operations, each as a table of named cases on a small text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "storage/undo_record.h"
#include "tests/storage/line_buffer_test_support.h"

namespace pleko {
namespace {

using namespace std::string_literals;
using testing::Lines;
using testing::linesOf;
using testing::load;
using testing::printable;

// Each test gets a fresh LineBuffer b on top of the platform services fixture.
class LineBufferEdit : public plat::testing::ServicesFixture {
protected:
    LineBuffer b;
};

struct InsertTextCase {
    const char* name;
    std::string initial;  // loaded as file bytes; "<none>" = a buffer without lines
    // x is the byte offset within line y where the text goes.
    int x, y;
    std::string text;
    Lines expected;
    // The position insertText returns, one past the inserted text.
    TextPosition end;
};

TEST_F(LineBufferEdit, InsertTextTable) {
    // CR LF and a lone CR are both stored as one LF. When the line is out of range, nothing
    // changes and the returned end echoes the requested position. An offset past the content
    // clamps to the line length, so 9 on "ab" inserts at 2 and ends at {3, 0}.
    const InsertTextCase cases[] = {
        {"line feed splits the line", "abcd", 2, 0, "X\nY", {"abX\n", "Ycd"}, {1, 1}},
        {"CR LF is one break", "abcd", 2, 0, "X\r\nY", {"abX\n", "Ycd"}, {1, 1}},
        {"lone CR is a break", "abcd", 2, 0, "X\rY", {"abX\n", "Ycd"}, {1, 1}},
        {"LF CR is two breaks", "ab", 1, 0, "\n\r", {"a\n", "\n", "b"}, {0, 2}},
        {"text ending in a break", "abcd", 2, 0, "X\n", {"abX\n", "cd"}, {0, 1}},
        {"at offset 0 a new line comes before", "ab\ncd", 0, 1, "P\nQ", {"ab\n", "P\n", "Qcd"}, {1, 2}},
        {"at the line count appends a line", "ab", 1, 1, "Z", {"ab\n", "Z"}, {1, 1}},
        {"into a buffer without lines", "<none>", 0, 0, "a\nb", {"a\n", "b"}, {1, 1}},
        {"empty text changes nothing", "ab", 1, 0, "", {"ab"}, {1, 0}},
        {"NUL and 26 are kept as bytes", "ab", 1, 0, "x\0y\x1A"s, {"ax\0y\x1A"s + "b"}, {5, 0}},
        {"line out of range", "ab", 0, 5, "x", {"ab"}, {0, 5}},
        {"negative line", "ab", 0, -1, "x", {"ab"}, {0, -1}},
        {"offset past the end is clamped", "ab\ncd", 9, 0, "X", {"abX\n", "cd"}, {3, 0}},
        {"double-byte text", "ab", 1, 0, "\x83\x5C\n\x95\x5C", {"a\x83\x5C\n", "\x95\x5C" "b"}, {2, 1}},
    };
    for (const auto& c : cases) {
        if (c.initial == "<none>") {
            // reset(false) leaves a buffer with no lines at all, as the reset test checks with
            // lineCount() == 0.
            b.reset(false);
        } else {
            load(b, c.initial);
        }
        TextPosition end = b.insertText(c.x, c.y, c.text);
        EXPECT_EQ(linesOf(b), c.expected) << c.name << ": " << printable(linesOf(b));
        EXPECT_EQ(end, c.end) << c.name;
        EXPECT_TRUE(testing::invariantsHold(b)) << c.name;
    }
}

TEST_F(LineBufferEdit, InsertTextTooLargeIsRefusedWithMessage) {
    load(b, "ab");
    // Scripts the message box the buffer raises when it refuses the size, answering it with IDOK.
    services.prompt.expectExact("data size over (Ins_dt)", plat::IDOK);
    // A view claiming 2 GiB is never read: the size check comes first.
    std::string_view huge("x", 1);
    huge = std::string_view(huge.data(), size_t{2147483647});
    // The refused insert returns the requested position and leaves the text as loaded.
    EXPECT_EQ(b.insertText(1, 0, huge), (TextPosition{1, 0}));
    EXPECT_EQ(linesOf(b), (Lines{"ab"}));
}

TEST_F(LineBufferEdit, InsertTextReportsProgressForLongTexts) {
    load(b, "");
    std::vector<std::pair<int64_t, int64_t>> reports;
    b.setProgress([&](int64_t done, int64_t total) { reports.emplace_back(done, total); });
    std::string text;
    for (int i = 0; i < 2100; ++i) text += "line\n";
    b.insertText(0, 0, text);
    ASSERT_FALSE(reports.empty());
    // 2100 lines of 5 bytes make 10500 bytes, and the final report gives both done and total as
    // that count.
    EXPECT_EQ(reports.back(), (std::pair<int64_t, int64_t>{10500, 10500}));
    size_t count = reports.size();
    b.insertText(0, 0, std::string(10000, 'x'));
    // 10000 bytes produce no report, so reporting needs a text longer than that.
    EXPECT_EQ(reports.size(), count) << "texts up to 10000 bytes report nothing";
}

struct DeleteTextCase {
    const char* name;
    std::string initial;
    // The range runs from offset x1 on line y1 to offset x2 on line y2.
    int x1, y1, x2, y2;
    Lines expected;
};

TEST_F(LineBufferEdit, DeleteTextTable) {
    const DeleteTextCase cases[] = {
        {"across three lines", "ab\ncd\nef", 1, 0, 1, 2, {"af"}},
        {"within one line", "abcdef", 1, 0, 3, 0, {"adef"}},
        {"to the end of the text", "ab\ncd", 1, 0, 2, 1, {"a"}},
        {"everything", "ab\ncd", 0, 0, 2, 1, {""}},
        {"a newline only", "ab\ncd", 2, 0, 0, 1, {"abcd"}},
        {"positions given backwards", "ab\ncd\nef", 1, 2, 1, 0, {"af"}},
        {"empty range", "ab", 1, 0, 1, 0, {"ab"}},
        {"offsets clamped to the content", "ab\ncd", 7, 0, 1, 1, {"abd"}},
    };
    for (const auto& c : cases) {
        load(b, c.initial);
        EXPECT_TRUE(b.deleteText(c.x1, c.y1, c.x2, c.y2)) << c.name;
        EXPECT_EQ(linesOf(b), c.expected) << c.name << ": " << printable(linesOf(b));
        EXPECT_TRUE(testing::invariantsHold(b)) << c.name;
    }
    load(b, "ab\ncd");
    // A line out of range makes deleteText return false and deletes nothing.
    EXPECT_FALSE(b.deleteText(0, 0, 1, 5)) << "a line out of range deletes nothing";
    EXPECT_EQ(linesOf(b), (Lines{"ab\n", "cd"}));
}

TEST_F(LineBufferEdit, DeleteTextSetsTheLastEditPosition) {
    load(b, "ab\ncd\nef");
    b.deleteText(1, 0, 1, 2);
    // The recorded position is the start of the deleted range.
    EXPECT_EQ(b.lastEditPosition(), (TextPosition{1, 0}));
}

struct LineCase {
    const char* name;
    std::string initial;  // "<reset-true>" = reset(true); "<none>" = no line
    // Returns the operation's result. Operations that return nothing are wrapped in a comma
    // expression that yields 0.
    std::function<int(LineBuffer&)> op;
    int result;
    Lines expected;
};

// Maps the two markers onto the reset variants and loads any other string as file bytes.
void prepare(LineBuffer& b, const std::string& initial) {
    if (initial == "<reset-true>") {
        b.reset(true);
    } else if (initial == "<none>") {
        b.reset(false);
    } else {
        load(b, initial);
    }
}

TEST_F(LineBufferEdit, WholeLineTable) {
    const LineCase cases[] = {
        {"insert in the middle", "a\nb", [](LineBuffer& b) { return b.insertLine(1, "x\n"); }, 2, {"a\n", "x\n", "b"}},
        {"insert in the middle gets a newline", "a\nb", [](LineBuffer& b) { return b.insertLine(0, "x"); }, 2,
         {"x\n", "a\n", "b"}},
        {"append after a last line without newline", "a", [](LineBuffer& b) { return b.insertLine(1, "x"); }, 2,
         {"a\n", "x"}},
        {"append a line with its newline", "a", [](LineBuffer& b) { return b.insertLine(0, "x\n", true); }, 3,
         {"a\n", "x\n"}},
        {"append to a buffer without lines", "<none>", [](LineBuffer& b) { return b.insertLine(0, "x"); }, 1, {"x"}},
        {"append after a single newline", "<reset-true>", [](LineBuffer& b) { return b.insertLine(1, "x"); }, 1,
         {"\n", "x"}},
        {"line break inside is refused", "a", [](LineBuffer& b) { return b.insertLine(0, "x\ny"); }, -1, {"a"}},
        {"carriage return is refused", "a", [](LineBuffer& b) { return b.insertLine(0, "x\r"); }, -1, {"a"}},
        {"insert out of range", "a", [](LineBuffer& b) { return b.insertLine(3, "x"); }, -1, {"a"}},
        {"delete the last line", "a\nb", [](LineBuffer& b) { return b.deleteLine(1), 0; }, 0, {"a"}},
        {"delete the first line", "a\nb", [](LineBuffer& b) { return b.deleteLine(0), 0; }, 0, {"b"}},
        {"delete the only line", "abc", [](LineBuffer& b) { return b.deleteLine(0), 0; }, 0, {}},
        {"delete in a buffer without text", "", [](LineBuffer& b) { return b.deleteLine(0), 0; }, 0, {""}},
        {"delete a line holding only NUL", "\0"s, [](LineBuffer& b) { return b.deleteLine(0), 0; }, 0, {}},
        {"delete lines in the middle", "a\nb\nc\nd", [](LineBuffer& b) { return b.deleteLines(1, 2), 0; }, 0,
         {"a\n", "d"}},
        {"delete lines to the end", "a\nb\nc\nd", [](LineBuffer& b) { return b.deleteLines(1, 3), 0; }, 0, {"a"}},
        {"delete every line", "a\nb\nc", [](LineBuffer& b) { return b.deleteLines(0, 2), 0; }, 0, {""}},
        {"delete lines, bad range", "a\nb", [](LineBuffer& b) { return b.deleteLines(1, 0), 0; }, 0, {"a\n", "b"}},
        {"join neighbours", "ab\ncd\nef", [](LineBuffer& b) { return b.joinLines(0, 1), 0; }, 0, {"abcd\n", "ef"}},
        {"join with the last line", "ab\ncd", [](LineBuffer& b) { return b.joinLines(0, 1), 0; }, 0, {"abcd"}},
        {"join a far last line", "ab\ncd\nef", [](LineBuffer& b) { return b.joinLines(0, 2), 0; }, 0,
         {"abef\n", "cd"}},
    };
    for (const auto& c : cases) {
        prepare(b, c.initial);
        EXPECT_EQ(c.op(b), c.result) << c.name;
        EXPECT_EQ(linesOf(b), c.expected) << c.name << ": " << printable(linesOf(b));
        EXPECT_TRUE(testing::invariantsHold(b)) << c.name;
    }
}

TEST_F(LineBufferEdit, InLineTable) {
    const LineCase cases[] = {
        {"insert string in the middle", "abc\nd", [](LineBuffer& b) { return b.insertString(0, "XY", 1); }, 3,
         {"aXYbc\n", "d"}},
        {"insert string at the end", "abc\nd", [](LineBuffer& b) { return b.insertString(0, "X"); }, 4,
         {"abcX\n", "d"}},
        {"insert string past the lines appends", "a", [](LineBuffer& b) { return b.insertString(4, "X"); }, 1,
         {"a\n", "X"}},
        {"insert string with a break is refused", "a", [](LineBuffer& b) { return b.insertString(0, "\n", 0); }, -1,
         {"a"}},
        {"insert string offset out of range", "a", [](LineBuffer& b) { return b.insertString(0, "x", 5); }, -1,
         {"a"}},
        {"delete string in a line", "abcd\ne", [](LineBuffer& b) { return b.deleteString(1, 0, 2); }, 2,
         {"ad\n", "e"}},
        {"delete string to the end", "abcd\ne", [](LineBuffer& b) { return b.deleteString(1, 0, -1); }, 3,
         {"a\n", "e"}},
        {"delete string whole line", "abcd\ne", [](LineBuffer& b) { return b.deleteString(0, 0, -1); }, 5, {"e"}},
        {"delete string by length", "ab\ncd\ne", [](LineBuffer& b) { return b.deleteString(0, 1, 3); }, 3,
         {"ab\n", "e"}},
        {"delete string over the newline joins", "ab\ncd", [](LineBuffer& b) { return b.deleteString(1, 0, 2); }, 2,
         {"acd"}},
        // A last line ending with a newline: the newline was looked for where the content ended before the
        // erase, past the line's end.
        {"delete string over the newline of a last line", "",
         [](LineBuffer& b) {
             b.reset(true);
             b.insertString(0, "abc", 0);
             return b.deleteString(1, 0, 4);
         },
         3, {"a"}},
        {"delete chars across a newline", "ab\ncd", [](LineBuffer& b) { return b.deleteChars(1, 0, 3), 0; }, 0,
         {"ad"}},
        {"delete chars takes whole characters", "a\x83\x5C" "b",
         [](LineBuffer& b) { return b.deleteChars(1, 0, 1), 0; }, 0, {"ab"}},
        {"delete chars stops at the end", "ab", [](LineBuffer& b) { return b.deleteChars(1, 0, 9), 0; }, 0, {"a"}},
    };
    for (const auto& c : cases) {
        prepare(b, c.initial);
        EXPECT_EQ(c.op(b), c.result) << c.name;
        EXPECT_EQ(linesOf(b), c.expected) << c.name << ": " << printable(linesOf(b));
        EXPECT_TRUE(testing::invariantsHold(b)) << c.name;
    }
}

TEST_F(LineBufferEdit, EditedLoadedLinesLeaveNeighboursAlone) {
    // Lines of a loaded file share one block: editing one must not disturb the bytes of the next.
    load(b, "abc\r\ndef\r\nghi");
    // The CR LF line ends of the loaded file are stored as single LFs, so offset 3 is the end of
    // "abc".
    b.insertString(0, "XYZ", 3);
    b.deleteString(0, 1, 1);
    b.insertText(1, 2, "\n");
    EXPECT_EQ(linesOf(b), (Lines{"abcXYZ\n", "ef\n", "g\n", "hi"}));
    EXPECT_TRUE(testing::invariantsHold(b));
}

TEST_F(LineBufferEdit, TransactionsNestAndReportTheChangedLines) {
    load(b, "a\nb\nc\nd");
    uint64_t r0 = b.revision();
    // Edits between beginEdit and endEdit form one transaction.
    b.beginEdit();
    b.insertString(1, "x", 0);
    b.insertText(0, 3, "p\nq");
    EXPECT_TRUE(b.isEditing());
    b.endEdit();
    EXPECT_FALSE(b.isEditing());
    EXPECT_GT(b.revision(), r0);
    auto changed = b.lastChangedLines();
    EXPECT_EQ(changed.first, 1);
    EXPECT_EQ(changed.last, 4);

    r0 = b.revision();
    b.insertText(0, 9, "z");  // refused: nothing changes
    EXPECT_EQ(b.revision(), r0);
    b.beginEdit();
    b.endEdit();
    EXPECT_GT(b.lastChangedLines().first, b.lastChangedLines().last) << "an empty transaction changed nothing";
}

TEST_F(LineBufferEdit, EachComposedOperationRecordsOneUndoRecord) {
    load(b, "ab\ncd");
    UndoRing& ring = b.undoRing();
    auto last = [&]() { return ring.recordAt(ring.position() - 1); };

    // Before the record, "ab" split at 1 gives "aX\n", "Yb\n", "cd".
    b.insertText(1, 0, "X\r\nY", UNDO_INSERT);
    ASSERT_NE(last(), nullptr);
    EXPECT_EQ(ring.position(), 1);
    EXPECT_EQ(last()->text, "X\nY") << "stored with the line breaks as the buffer holds them";
    EXPECT_EQ((TextPosition{last()->x1, last()->y1}), (TextPosition{1, 0}));
    EXPECT_EQ((TextPosition{last()->x2, last()->y2}), (TextPosition{1, 1}));

    // Deleting from {0,0} to {1,1} removes "aX\nY". The deleted text also becomes the copied text,
    // leaving "b\n", "cd".
    b.deleteText(0, 0, 1, 1, UNDO_DELETE_FORWARD);
    EXPECT_EQ(ring.position(), 2);
    EXPECT_EQ(last()->text, "aX\nY");
    EXPECT_EQ(b.copiedText(), "aX\nY");

    // After this insert the lines are "b\n", "new\n", "cd".
    b.insertLine(1, "new", false, UNDO_INSERT);
    EXPECT_EQ(ring.position(), 3);
    EXPECT_EQ(last()->text, "new\n");
    EXPECT_EQ((TextPosition{last()->x1, last()->y1}), (TextPosition{0, 1}));
    EXPECT_EQ((TextPosition{last()->x2, last()->y2}), (TextPosition{0, 2}));

    // Appending after a last line without newline records that newline too, so undoing it restores
    // the text exactly.
    b.insertLine(0, "tail", true, UNDO_INSERT);
    EXPECT_EQ(last()->text, "\ntail");
    EXPECT_EQ((TextPosition{last()->x1, last()->y1}), (TextPosition{2, 2}));
    EXPECT_EQ((TextPosition{last()->x2, last()->y2}), (TextPosition{4, 3}));

    // These calls pass no undo kind, so nothing is added and the position stays at 4.
    b.insertText(0, 0, "no record");
    b.deleteText(0, 0, 1, 0);
    EXPECT_EQ(ring.position(), 4) << "undoKind -1 records nothing";
}

TEST_F(LineBufferEdit, FailedInsertRecordsNothingEndingAtMinusOne) {
    load(b, "ab");
    int64_t before = b.undoRing().position();
    // The refused insert returns the requested position and adds no undo record.
    TextPosition end = b.insertText(0, 7, "x", UNDO_INSERT);
    EXPECT_EQ(end, (TextPosition{0, 7}));
    EXPECT_EQ(b.undoRing().position(), before);
}

TEST_F(LineBufferEdit, CopyRange) {
    load(b, "ab\ncd\nef");
    // copyRange takes the same x1, y1, x2, y2 form as deleteText and stores the text between the
    // two positions.
    EXPECT_TRUE(b.copyRange(1, 0, 1, 2));
    EXPECT_EQ(b.copiedText(), "b\ncd\ne");
    EXPECT_TRUE(b.copyRange(2, 1, 2, 1));
    EXPECT_EQ(b.copiedText(), "b\ncd\ne") << "an empty range keeps the area";
    EXPECT_TRUE(b.copyRange(0, 1, 2, 1));
    EXPECT_EQ(b.copiedText(), "cd");
    // takeCopiedText hands over the copied text and leaves the copy area empty.
    EXPECT_EQ(b.takeCopiedText(), "cd");
    EXPECT_EQ(b.copiedText(), "");
    // The range from {1,0} to {1,2} covers "b\ncd\ne", which is 6 bytes.
    EXPECT_EQ(b.rangeLength(1, 0, 1, 2), 6);
    EXPECT_EQ(b.rangeLength(1, 0, 1, 0), 0);
}

TEST_F(LineBufferEdit, CopyRangeReportsLinesForLargeRanges) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "0123456789abcdef\n";
    load(b, text);
    std::vector<int64_t> done;
    b.setProgress([&](int64_t d, int64_t total) {
        done.push_back(d);
        EXPECT_EQ(total, 1000);
    });
    EXPECT_TRUE(b.copyRange(0, 0, 0, 1000));
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back(), 1000);
}

TEST_F(LineBufferEdit, ResetKeepsMarksAndCommentRangesAndClearsTheRest) {
    load(b, "a\nb\nc");
    b.toggleMark(2);
    b.commentRanges().push_back({1, 0, 2, 1});
    b.setCLang(1);
    b.insertText(0, 0, "x", UNDO_INSERT);
    // reset(true) clears text, undo history, C language setting and line-end style. Marks and
    // comment ranges survive, even mark 2 beyond the single remaining line.
    b.reset(true);
    EXPECT_EQ(linesOf(b), (Lines{"\n"}));
    EXPECT_TRUE(b.isMarked(2));
    EXPECT_EQ(b.commentRanges().size(), 1u);
    EXPECT_EQ(b.cLang(), 0);
    EXPECT_EQ(b.lineEndStyle(), LineEndStyle::NotLoaded);
    EXPECT_FALSE(b.undoRing().canUndo());
    EXPECT_TRUE(b.isEmpty());
    b.reset(false);
    EXPECT_EQ(b.lineCount(), 0);
}

}  // namespace
}  // namespace pleko
