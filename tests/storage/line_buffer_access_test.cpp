// LineBuffer readers: characters, pairs, substrings, the sequential reader, widths, column and character
// stepping over double-byte text, marks, per-line fields, the fold-state trailer and hygiene helpers.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "tests/storage/line_buffer_test_support.h"

namespace pleko {
namespace {

using namespace std::string_literals;
using testing::Lines;
using testing::linesOf;
using testing::load;

// Google Test builds a new fixture for each TEST_F, so every test starts from its own LineBuffer b
// on top of the platform services fixture.
class LineBufferAccess : public plat::testing::ServicesFixture {
protected:
    LineBuffer b;
};

TEST_F(LineBufferAccess, CharAt) {
    // The s suffix makes a std::string that keeps the embedded NUL; a plain literal would stop at
    // the \0. In the table, 0x07, NUL and 0x7F each read as 64 while tab reads as 9. The newline
    // at offset 7 reads as 10, and every read past the content or outside the text reads as 26.
    load(b, "a\x07\t\0\x7F\x83\x5C\nz"s);
    struct Row {
        int offset, line, expected;
    } rows[] = {
        {0, 0, 'a'}, {1, 0, 64},  {2, 0, 9},    {3, 0, 26}, {4, 0, 64}, {5, 0, 0x83}, {6, 0, 0x5C},
        {7, 0, 10},  {8, 0, 26},  {0, 1, 'z'},  {1, 1, 26}, {0, 2, 26}, {-1, 0, 26},  {0, -1, 26},
    };
    for (const auto& r : rows) EXPECT_EQ(b.charAt(r.offset, r.line), r.expected) << r.offset << "," << r.line;
    // With the third argument set, the read also records its position, which lastReadPosition
    // returns as {offset, line}.
    b.charAt(5, 0, true);
    EXPECT_EQ(b.lastReadPosition(), (TextPosition{5, 0}));
}

TEST_F(LineBufferAccess, DbcsPair) {
    load(b, "a\x83\x5C\x81\nb");
    std::array<char, 3> out{};
    // Offset 1 holds a lead byte followed by its trail, so both bytes are copied and followed by a
    // 0.
    EXPECT_TRUE(b.dbcsPairAt(1, 0, out));
    EXPECT_EQ(out, (std::array<char, 3>{'\x83', '\x5C', 0}));
    // A failed pair read still overwrites out, here with '@', '@', 0, rather than leaving the
    // previous pair in place.
    EXPECT_FALSE(b.dbcsPairAt(0, 0, out));
    EXPECT_EQ(out, (std::array<char, 3>{'@', '@', 0}));
    EXPECT_FALSE(b.dbcsPairAt(3, 0, out)) << "a lead byte before the newline stands alone";
    EXPECT_FALSE(b.dbcsPairAt(0, 5, out));
}

TEST_F(LineBufferAccess, SubstringsAndLineParts) {
    load(b, "abcd\nef");
    EXPECT_EQ(b.substring(0, 0, 0), "abcd\n");
    EXPECT_EQ(b.substring(0, 1, 3), "bc");
    EXPECT_EQ(b.substring(0, 3, 2), "");
    EXPECT_EQ(b.substring(0, 0, 9), "");
    EXPECT_EQ(b.substring(4, 0, 0), "");
    // The flag appends CR LF. A negative start yields only that line end, or nullopt without the
    // flag, and a missing line yields nullopt.
    EXPECT_EQ(b.linePart(1, 3, 0, true), "bc\r\n");
    EXPECT_EQ(b.linePart(-1, 3, 0, true), "\r\n");
    EXPECT_EQ(b.linePart(-1, 3, 0, false), std::nullopt);
    EXPECT_EQ(b.linePart(0, 2, 7, true), std::nullopt);
    EXPECT_EQ(b.lineText(0), "abcd");
    EXPECT_EQ(b.lineLength(1), 2);
    EXPECT_EQ(b.lineLength(2), -1);
    // Reports the byte after the content: 10 when a newline is there, 26 for a last line without
    // one.
    EXPECT_EQ(b.endsWithNewline(0), 10);
    EXPECT_EQ(b.endsWithNewline(1), 26);
    EXPECT_EQ(b.lastByte(0), 'd');
    EXPECT_EQ(b.lastByte(1), 'e');
    EXPECT_EQ(b.lastByte(3), -1);
}

TEST_F(LineBufferAccess, SequentialReader) {
    load(b, "a\x83\x5C\0\nb"s);
    std::array<char, 2> out{};
    // Giving an offset and a line places the reader; later calls without them continue from where
    // the previous read stopped.
    EXPECT_EQ(b.readNextChar(out, 0, 0), 1);
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(b.readNextChar(out), 2);
    EXPECT_EQ(out, (std::array<char, 2>{'\x83', '\x5C'}));
    EXPECT_EQ(b.readNextChar(out), 1) << "a NUL is a byte like any other";
    EXPECT_EQ(out[0], '\0');
    // The newline reads as 0 bytes and moves the reader to the start of the next line.
    EXPECT_EQ(b.readNextChar(out), 0);
    EXPECT_EQ(b.readNextChar(out), 1);
    EXPECT_EQ(out[0], 'b');
    // Past the end of the last line the reader returns -1 and writes 26 into out[0].
    EXPECT_EQ(b.readNextChar(out), -1);
    EXPECT_EQ(out[0], 26);
}

TEST_F(LineBufferAccess, OffsetStepNeverLandsOnATrailByte) {
    // a, ソ (83 5C), b, 表 (95 5C), then a run of lead bytes: 81 81 | 81 41 , and a lone lead at the end.
    load(b, "a\x83\x5C" "b\x95\x5C\x81\x81\x81\x41\x81\nx");
    struct Row {
        int offset, count, expected;
    } rows[] = {
        {0, 1, 1},  {1, 1, 3},   {3, 1, 4},  {4, 1, 6},  {6, 1, 8},  {8, 1, 10}, {10, 1, 11}, {11, 1, -1},
        {0, 3, 4},  {0, 99, 11}, {11, -1, 10}, {10, -1, 8}, {8, -1, 6}, {6, -1, 4}, {4, -1, 3}, {3, -1, 1},
        {2, -1, 1}, {1, -1, 0},  {0, -1, -1}, {11, -99, 0}, {7, 0, 7},
    };
    // Forward overshoot clamps at 11 (0 by 99), but a step from 11 fails. Backward overshoot
    // clamps at 0, but a step back from 0 fails. From trail byte 2, one step back reaches lead 1,
    // and a count of 0 returns the offset unchanged.
    for (const auto& r : rows)
        EXPECT_EQ(b.offsetStep(r.offset, 0, r.count), r.expected) << "from " << r.offset << " by " << r.count;
    EXPECT_EQ(b.offsetStep(0, 1, 1), 1);
    EXPECT_EQ(b.offsetStep(1, 1, 1), -1) << "end of the text";
    EXPECT_EQ(b.offsetStep(0, 2, 1), -1);
}

TEST_F(LineBufferAccess, ColumnToOffset) {
    // With the default tab stops seen below, the columns are a=0, tab 1-3, b=4, pair 5-6, c=7. A
    // column inside the tab or the pair maps to that character's first offset, so column 3 gives 1
    // and column 6 gives 3.
    load(b, "a\tb\x83\x5C" "c");
    struct Row {
        int start, column, expected;
    } rows[] = {
        {0, 0, 0}, {0, 1, 1}, {0, 3, 1}, {0, 4, 2}, {0, 5, 3}, {0, 6, 3}, {0, 7, 5}, {0, 40, 6}, {2, 0, 2},
        {2, 2, 4 - 1}, {-3, 0, 0},
    };
    // Columns count from the start offset. From 2, b is column 0 and the pair covers columns 1-2,
    // so column 2 lands on the pair's lead at 3. A negative start acts as 0.
    for (const auto& r : rows)
        EXPECT_EQ(b.columnToOffset(0, r.start, r.column), r.expected) << r.start << "," << r.column;
    EXPECT_EQ(b.columnToOffset(3, 0, 0), -1);
}

TEST_F(LineBufferAccess, WidthsFollowEditsAndTabWidth) {
    load(b, "a\tb\n\x83\x5C\n\n");
    // "a\tb" is 5 wide: the tab runs from column 1 to 4.
    EXPECT_EQ(b.width(0), 5);
    EXPECT_EQ(b.width(1), 2);
    EXPECT_EQ(b.width(2), 0);
    EXPECT_EQ(b.width(9), -1);
    // In both maxWidth calls the result is one more than the widest line: 5+1 here and 16+1 later.
    EXPECT_EQ(b.maxWidth(false), 6);
    b.setTabWidth(8);
    // Widths are recomputed for the new tab width: the tab now reaches column 8, so the line is 9
    // wide.
    EXPECT_EQ(b.width(0), 9);
    b.insertString(1, "xyz", 0);
    EXPECT_EQ(b.width(1), 5);
    b.insertText(0, 2, "\t\t\n");
    EXPECT_EQ(b.width(2), 16);
    EXPECT_EQ(b.maxWidth(true), 17);
    EXPECT_TRUE(testing::invariantsHold(b));
}

TEST_F(LineBufferAccess, IsEmptyUsesLengthsNotTheCharacterReader) {
    load(b, "");
    EXPECT_TRUE(b.isEmpty());
    load(b, "\0"s);
    EXPECT_FALSE(b.isEmpty()) << "a NUL is text";
    load(b, "\n");
    EXPECT_FALSE(b.isEmpty()) << "two lines";
    // reset(true) leaves one line holding only a newline (see the edit tests). That counts as
    // empty, unlike the two lines loaded from "\n".
    b.reset(true);
    EXPECT_TRUE(b.isEmpty());
}

TEST_F(LineBufferAccess, MarksFollowInsertedAndDeletedLines) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += "line\n";
    load(b, text);
    b.toggleMark(5);
    b.toggleMark(9);
    // Marks below the inserted line move down by one: 5 to 6 and 9 to 10.
    b.insertLine(3, "new");
    EXPECT_EQ(b.marksToString(), "6,10,");
    b.deleteLines(4, 6);
    EXPECT_EQ(b.marksToString(), "7,");
    b.insertText(2, 7, "\n");  // splits line 7 after offset 2: the mark stays on its head
    EXPECT_EQ(b.marksToString(), "7,");
    b.insertText(0, 7, "\n");  // a new line before line 7
    EXPECT_EQ(b.marksToString(), "8,");
    b.deleteText(0, 6, 0, 8);  // lines 6 and 7 go, line 8 moves up to 6
    EXPECT_EQ(b.marksToString(), "6,");
    // With adjustment suppressed, deleting a line above the mark leaves its number unchanged.
    b.setSuppressMarkAdjust(true);
    b.deleteLine(0);
    EXPECT_EQ(b.marksToString(), "6,");
}

TEST_F(LineBufferAccess, MarkNavigation) {
    load(b, std::string(20, '\n'));
    b.toggleMark(5);
    b.toggleMark(8);
    // With the flag false the search wraps around the ends; with it true a search that runs off
    // the end yields -1.
    EXPECT_EQ(b.previousMark(2, false), 8) << "wraps round";
    EXPECT_EQ(b.previousMark(2, true), -1);
    EXPECT_EQ(b.previousMark(8, true), 5);
    EXPECT_EQ(b.nextMark(5, false), 8);
    EXPECT_EQ(b.nextMark(9, false), 5);
    EXPECT_EQ(b.nextMark(9, true), -1);
    EXPECT_TRUE(b.isMarked(-1));
    b.toggleMark(5);
    EXPECT_FALSE(b.isMarked(5));
    // Toggling 5 a second time removed it, leaving only mark 8 at index 0; an index past the list
    // gives -1.
    EXPECT_EQ(b.markCount(), 1);
    EXPECT_EQ(b.markAt(0), 8);
    EXPECT_EQ(b.markAt(1), -1);
}

TEST_F(LineBufferAccess, MarksFromStringTakeOnlyLinesThatExist) {
    load(b, std::string(10, '\n'));  // 11 lines
    struct Row {
        const char* text;
        const char* expected;
    } rows[] = {
        {"3,10,", "3,10,"},
        {"3,11,", "3,"},
        {"-1,2,", "2,"},
        {"2,x,4", "2,"},
        {"99999999999,5,", "5,"},
        {"1,1,", "1,"},
        {"", ""},
        {",,7,", "7,"},
    };
    for (const auto& r : rows) {
        b.marksFromString(r.text);
        EXPECT_EQ(b.marksToString(), r.expected) << r.text;
    }
}

TEST_F(LineBufferAccess, PerLineFieldsAreQuietOutOfRange) {
    load(b, "a\nb\nc");
    EXPECT_EQ(b.lineAux(1), 0);
    EXPECT_EQ(b.foldKind(1), 0);
    b.setLineAux(1, 42);
    // The test reads back only the second and third arguments of setFoldHead and setFoldTail.
    b.setFoldHead(0, 2, 1, 3);
    b.setFoldTail(2, 1, 2, 3);
    EXPECT_EQ(b.lineAux(1), 42);
    EXPECT_EQ(b.hiddenCount(0), 2);
    EXPECT_EQ(b.foldStart(0), 1);
    EXPECT_EQ(b.foldEnd(2), 1);
    EXPECT_EQ(b.backCount(2), 2);
    b.setFold(2, 0, 0);
    EXPECT_EQ(b.backCount(2), 0);
    // A setter on a line that does not exist changes nothing, and the getters return -1 there.
    b.setLineAux(7, 1);
    EXPECT_EQ(b.lineAux(7), -1);
    EXPECT_EQ(b.foldKind(-1), -1);
    // Fields travel with their line.
    b.insertLine(0, "top");
    EXPECT_EQ(b.lineAux(2), 42);
    EXPECT_EQ(b.hiddenCount(1), 2);
    b.setLineMark(1, true);
    EXPECT_TRUE(b.isLineMarked(1));
    EXPECT_FALSE(b.isLineMarked(9));
    b.clearAllFolds();
    EXPECT_EQ(b.hiddenCount(1), 0);
    EXPECT_TRUE(testing::invariantsHold(b));
}

TEST_F(LineBufferAccess, FoldTrailer) {
    load(b, "a\nb\nc\nd\n");
    b.setFold(0, 1, 1);
    b.setFold(2, 1, 1);
    // The trailer is a line appended after the text, listing the folded line numbers after the
    // prefix.
    b.writeFoldTrailer();
    EXPECT_EQ(linesOf(b), (Lines{"a\n", "b\n", "c\n", "d\n", "   \t   \t   \t   \t 0 2\n", ""}));
    b.setFold(2, 0, 0);
    // Rewriting replaces the old trailer rather than adding a second one, so the line count stays
    // the same.
    b.writeFoldTrailer();
    EXPECT_EQ(linesOf(b), (Lines{"a\n", "b\n", "c\n", "d\n", "   \t   \t   \t   \t 0\n", ""}));
    b.setFold(0, 0, 0);
    b.writeFoldTrailer();
    // With no folds left, the trailer line is removed altogether.
    EXPECT_EQ(linesOf(b), (Lines{"a\n", "b\n", "c\n", "d\n", ""}));

    // Any number of folded lines fits.
    std::string text(3000, '\n');
    load(b, text);
    for (int i = 0; i < 3000; ++i) b.setFold(i, 1, 1);
    b.writeFoldTrailer();
    // 3000 newlines make 3001 lines, and the trailer is appended before the final empty line, so
    // it sits at lineCount() - 2.
    std::string_view trailer = b.lineView(b.lineCount() - 2);
    EXPECT_TRUE(trailer.starts_with(FOLD_TRAILER_PREFIX));
    EXPECT_TRUE(trailer.ends_with(" 2998 2999\n"));
    EXPECT_GT(trailer.size(), 1000u);
}

TEST_F(LineBufferAccess, Hygiene) {
    load(b, "ab \t\nab\n  x  \n\n  ");
    std::string out;
    // The return value tells whether anything was stripped, and out is filled either way. The last
    // argument keeps the newline on out.
    EXPECT_TRUE(b.stripTrailingBlanks(0, out, true));
    EXPECT_EQ(out, "ab\n");
    EXPECT_TRUE(b.stripTrailingBlanks(0, out, false));
    EXPECT_EQ(out, "ab");
    EXPECT_FALSE(b.stripTrailingBlanks(1, out, true));
    EXPECT_EQ(out, "ab\n");
    EXPECT_FALSE(b.stripTrailingBlanks(3, out, true));
    EXPECT_TRUE(b.stripTrailingBlanks(4, out, true));
    EXPECT_EQ(out, "\n") << "a last line without newline gets one";
    // The result is the number of leading blanks; out receives them followed by a newline.
    EXPECT_EQ(b.indent(2, &out), 2);
    EXPECT_EQ(out, "  \n");
    EXPECT_EQ(b.indent(0), 0);
    std::string text = "a \t  \n";
    // Only spaces are stripped, so the tab stops the strip, and a final newline is kept.
    LineBuffer::stripTrailingSpaces(text);
    EXPECT_EQ(text, "a \t\n");
    text = "b  ";
    LineBuffer::stripTrailingSpaces(text);
    EXPECT_EQ(text, "b");
}

}  // namespace
}  // namespace pleko
