// Column (box) selections: the pieces over double-byte text, tabs and wrapped rows; column copy, cut,
// paste and their undo; the line limit.
#include <gtest/gtest.h>

#include "editor/editing/column_piece.h"
#include "edit_fixture.h"

namespace pleko::test {
namespace {

ColumnPieces piecesOf(const LineBuffer& buffer, int wrap, int left, int right, TextPosition first, TextPosition last) {
    const RowRules rules(4, wrap, nullptr, false);
    const RowWalker rows(buffer, rules);
    return buildColumnPieces(rows, left, right, rows.rowOf(first), rows.rowOf(last));
}

TEST(ColumnPieceTest, PiecesNeverSplitACharacter) {
    LineBuffer buffer;
    // Columns: line 0 plain; line 1 too short; line 2 double bytes straddling both edges; line 3 a tab
    // covering columns 0-3; line 4 no character in the box but a newline.
    loadText(buffer, "abcdef\na\n" + HIRA_A + HIRA_I + "x\n\tz\n");
    const ColumnPieces p = piecesOf(buffer, 1000, 1, 3, {0, 0}, {0, 4});
    const std::vector<ColumnPiece> expected = {{1, 3, 0}, {-1, -1, 1}, {0, 4, 2}, {0, 1, 3}, {-1, -1, 4}};
    EXPECT_EQ(p.pieces, expected);
    EXPECT_EQ(p.size, 2 + 4 + 1 + 5 * 2);
    EXPECT_EQ(p.firstFilled, 0);
    EXPECT_EQ(p.lastFilled, 3);
    EXPECT_EQ(p.bonus, ColumnPieces::STOP_BONUS);
    EXPECT_EQ(columnText(buffer, p), "bc\r\n\r\n" + HIRA_A + HIRA_I + "\r\n\t\r\n\r\n");
}

TEST(ColumnPieceTest, OnePieceHasNoBonusAndEmptyBoxesHaveNoPieces) {
    LineBuffer buffer;
    loadText(buffer, "abc\nx");
    const ColumnPieces one = piecesOf(buffer, 1000, 1, 2, {0, 0}, {0, 1});
    EXPECT_EQ(one.firstFilled, 0);
    EXPECT_EQ(one.lastFilled, -1);
    EXPECT_EQ(one.bonus, 0);
    EXPECT_TRUE(piecesOf(buffer, 1000, 2, 2, {0, 0}, {0, 1}).pieces.empty());
}

TEST(ColumnPieceTest, WrappedRowsGiveOnePieceEach) {
    LineBuffer buffer;
    loadText(buffer, "abcdefghij\nxy");
    const ColumnPieces p = piecesOf(buffer, 4, 1, 3, {0, 0}, {0, 1});
    const std::vector<ColumnPiece> expected = {{1, 3, 0}, {5, 7, 0}, {9, 10, 0}, {1, 2, 1}};
    EXPECT_EQ(p.pieces, expected);
}

TEST(ColumnPieceTest, ABoxCoversAtMostTheLineLimit) {
    LineBuffer buffer;
    std::string text;
    for (int i = 0; i < MAX_COLUMN_LINES + 100; ++i) text += "ab\n";
    loadText(buffer, text);
    const ColumnPieces p = piecesOf(buffer, 1000, 0, 1, {0, 0}, {0, MAX_COLUMN_LINES + 50});
    EXPECT_EQ(static_cast<int>(p.pieces.size()), MAX_COLUMN_LINES);
}

class ColumnFixture : public EditFixture {
protected:
    // A box from anchor to head in column mode.
    // column: the head's display column when it is not the head position's own (a mouse beyond a
    // short line, or inside a double-byte character).
    void box(TextPosition anchor, TextPosition head, int column = -1) {
        engine.setCaret(head);
        engine.selectFrom(anchor);
        engine.setColumnMode(true);
        engine.selectTo(head, column);
    }
};

TEST_F(ColumnFixture, CopyPutsEachPieceOnALineAndRemembersTheBox) {
    load("abcdef\nab\nx" + KANJI1 + "yz");
    box({1, 0}, {3, 2});
    EXPECT_EQ(engine.selection().leftColumn(), 1);
    EXPECT_EQ(engine.selection().rightColumn(), 3);
    EXPECT_TRUE(engine.copy());
    EXPECT_EQ(services.clipboard.text(), "bc\r\nb\r\n" + KANJI1 + "\r\n");
    EXPECT_TRUE(clip.fromColumn);
    EXPECT_EQ(clip.pieceCount, 3);
    EXPECT_FALSE(engine.selection().active());
    EXPECT_TRUE(engine.selection().commandBits() & Selection::CAN_PASTE);
}

TEST_F(ColumnFixture, CutRemovesThePiecesAndOneUndoBringsThemBack) {
    load("abcdef\nab\nxyz");
    const std::string before = text();
    box({3, 2}, {1, 0});  // drawn from the lower right to the upper left
    EXPECT_TRUE(engine.cut());
    EXPECT_EQ(state(), "a|def\na\nx");
    // The first and the last piece carry the stop bit for the step-size estimate.
    const UndoRing& ring = buffer.undoRing();
    EXPECT_TRUE(ring.recordAt(ring.position() - 1)->hasStopBit());
    EXPECT_FALSE(ring.recordAt(ring.position() - 2)->hasStopBit());
    EXPECT_TRUE(ring.recordAt(ring.position() - 3)->hasStopBit());
    EXPECT_EQ(undoOnce(), before);
    // Pasting the column back at the caret restores the text.
    load("a|def\na\nx");
    EXPECT_TRUE(engine.paste());
    EXPECT_EQ(text(), before);
    EXPECT_EQ(engine.caret(), (TextPosition{3, 0}));
    EXPECT_EQ(undoOnce(), "adef\na\nx");
}

TEST_F(ColumnFixture, CutInWrappedRowsShiftsLaterPiecesOfTheLine) {
    setWrap(4);
    load("abcdefghij\nxy");
    box({1, 0}, {2, 1}, 3);
    EXPECT_TRUE(engine.cut());
    EXPECT_EQ(text(), "adehi\nx");
    EXPECT_EQ(services.clipboard.text(), "bc\r\nfg\r\nj\r\ny\r\n");
    EXPECT_EQ(undoOnce(), "abcdefghij\nxy");
}

TEST_F(ColumnFixture, CaretAfterTheBoxMovesLeftWithItsLine) {
    load("abcdef\nabcdef");
    box({4, 0}, {1, 1});  // the upper end is the anchor at column 4: its bytes before it go
    EXPECT_TRUE(engine.deleteKey());
    EXPECT_EQ(state(), "a|ef\naef");
}

TEST_F(ColumnFixture, ColumnPasteBelowTheLastLineAddsTheMissingLines) {
    load("ab|");
    services.clipboard.setText("1\r\n2\r\n3\r\n");
    clip = ColumnClipRecord{true, "1\r\n2\r\n3\r\n", 3, 0, 2, ColumnPieces::STOP_BONUS};
    EXPECT_TRUE(engine.paste());
    EXPECT_EQ(state(), "ab1|\n  2\n  3");
    EXPECT_EQ(undoOnce(), "ab");
}

TEST_F(ColumnFixture, ColumnPasteIntoWrappedLinesCountsColumnsFromTheLineStart) {
    setWrap(4);
    load("abcdef|gh\nxy\n\t" + HIRA_A + "z");
    services.clipboard.setText("1\r\n2\r\n3\r\n");
    clip = ColumnClipRecord{true, "1\r\n2\r\n3\r\n", 3, 0, 2, ColumnPieces::STOP_BONUS};
    EXPECT_TRUE(engine.paste());
    // Column 6 of each line: after "abcdef" (although that row starts at offset 4); "xy" padded with four
    // spaces; in the last line the tab covers columns 0-3 and the double byte 4-5, so before 'z'.
    EXPECT_EQ(text(), "abcdef1gh\nxy    2\n\t" + HIRA_A + "3z");
}

TEST_F(ColumnFixture, ColumnPasteInsertsBeforeACharacterCoveringTheColumn) {
    load("ab|c\n" + HIRA_A + "x\n\tq");
    services.clipboard.setText("1\r\n2\r\n3");
    clip = ColumnClipRecord{true, "1\r\n2\r\n3", 3, 0, 2, ColumnPieces::STOP_BONUS};
    EXPECT_TRUE(engine.paste());
    EXPECT_EQ(text(), "ab1c\n" + HIRA_A + "2x\n3\tq");
}

TEST_F(ColumnFixture, AClipboardChangedElsewhereIsPastedAsAStream) {
    load("abc\ndef");
    box({1, 0}, {2, 1});
    EXPECT_TRUE(engine.copy());
    services.clipboard.setText("zz\r\nyy");
    engine.setCaret({0, 0});
    EXPECT_TRUE(engine.paste());
    EXPECT_EQ(state(), "zz\nyy|abc\ndef");
}

TEST_F(ColumnFixture, AnEmptyBoxIsCancelledAndNothingChanges) {
    load("abc\ndef");
    box({1, 0}, {1, 1});
    EXPECT_TRUE(engine.selection().empty());
    EXPECT_FALSE(engine.copy());
    EXPECT_FALSE(engine.selection().active());
    box({1, 0}, {1, 1});
    EXPECT_FALSE(engine.deleteKey());
    EXPECT_EQ(text(), "abc\ndef");
    EXPECT_EQ(services.clipboard.writes(), 0);
}

TEST_F(ColumnFixture, BoxOverDoubleByteTextSelectsWholeCharacters) {
    const std::string before = "x" + HIRA_A + HIRA_I + "\n" + "a" + KANJI1 + KANJI2 + "\n" + KATA_SO + KATA_SO + KATA_SO;
    load(before);
    // Columns 1 to 3 (right exclusive); the mouse ends inside the second katakana so (offset 3 is its
    // trail byte, taken as its lead), at column 3.
    box({1, 0}, {3, 2}, 3);
    EXPECT_EQ(engine.selection().leftColumn(), 1);
    EXPECT_EQ(engine.selection().rightColumn(), 3);
    EXPECT_EQ(engine.selection().end(), (TextPosition{2, 2}));
    EXPECT_TRUE(engine.cut());
    // The katakana straddling column 1 and the one straddling column 3 are taken whole.
    EXPECT_EQ(services.clipboard.text(), HIRA_A + "\r\n" + KANJI1 + "\r\n" + KATA_SO + KATA_SO + "\r\n");
    EXPECT_EQ(state(), "x|" + HIRA_I + "\na" + KANJI2 + "\n" + KATA_SO);
    EXPECT_EQ(undoOnce(), before);
}

TEST_F(ColumnFixture, CutLeavesTheTextWhenTheClipboardRefuses) {
    load("abc\ndef");
    box({1, 0}, {2, 1});
    services.clipboard.refuseWrites(true);
    EXPECT_FALSE(engine.cut());
    EXPECT_EQ(text(), "abc\ndef");
    EXPECT_TRUE(engine.selection().active());
    engine.selectFrom({0, 0});
    engine.selectTo({2, 1});
    EXPECT_FALSE(engine.cut());
    EXPECT_EQ(text(), "abc\ndef");
    EXPECT_FALSE(engine.copy());
    EXPECT_TRUE(engine.selection().active());
}

}  // namespace
}  // namespace pleko::test
