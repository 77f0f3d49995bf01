// Selections: Shift with the movement keys, words, lines, select all, the command-enable bits, the
// painter's view of the selection and the mouse hit test.
#include <gtest/gtest.h>

#include "editor/editing/caret_point.h"
#include "editor/editing/selection_source.h"
#include "edit_fixture.h"

namespace pleko::test {
namespace {

// In the start and expected strings, '^' marks the anchor and '|' the caret.
struct SelectCase {
    const char* name;
    std::string start;
    std::vector<std::pair<CaretMove, bool>> moves;  // (move, with Shift)
    std::string expected;
};

TEST_F(EditFixture, ShiftWithMovementKeys) {
    using M = CaretMove;
    // With Shift held, character, line and row-end moves extend from the anchor. Word moves and
    // the move to the text top drop the selection even with Shift.
    const SelectCase cases[] = {
        {"shift right selects one character", "a|bc", {{M::Right, true}}, "a^b|c"},
        {"right without shift then clears it", "a|bc", {{M::Right, true}, {M::Right, false}}, "abc|"},
        {"shift left over a double byte", "a" + HIRA_A + "|b", {{M::Left, true}}, "a|" + HIRA_A + "^b"},
        {"shift down extends over lines", "a|bc\ndef", {{M::Down, true}}, "a^bc\nd|ef"},
        {"shift up comes back to the anchor", "a|bc\ndef", {{M::Down, true}, {M::Up, true}}, "a^|bc\ndef"},
        {"shift end then shift home", "ab|cd", {{M::RowEnd, true}, {M::RowStart, true}}, "|ab^cd"},
        {"a word move clears the selection", "a|bc d", {{M::Right, true}, {M::WordRight, true}}, "abc |d"},
        {"a move to the top clears the selection", "ab\nc|d", {{M::Left, true}, {M::TextTop, true}}, "|ab\ncd"},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // load() sets the text, caret and anchor afresh for each case.
        load(c.start);
        for (const auto& [m, shift] : c.moves) engine.move(m, shift);
        EXPECT_EQ(state(), c.expected);
    }
}

TEST_F(EditFixture, WordSelection) {
    // selected is what selectWordAt returns; when it is false, the state must stay unchanged.
    struct Case {
        const char* name;
        std::string start;  // the caret marks the double-clicked position
        std::string expected;
        bool selected;
    } const cases[] = {
        {"a word", "foo b|ar baz", "foo ^bar| baz", true},
        {"a run of spaces", "a  |  b", "a^    |b", true},
        {"a run of tabs", "a\t|\tb", "a^\t\t|b", true},
        {"double bytes of one class", "x" + HIRA_A + "|" + HIRA_I + KATA_A, "x^" + HIRA_A + HIRA_I + "|" + KATA_A, true},
        {"a newline selects nothing", "ab|\ncd", "ab|\ncd", false},
        {"the end of the text selects nothing", "ab|", "ab|", false},
        {"a control byte selects nothing", "a|\x01" "b", "a|\x01" "b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.start);
        EXPECT_EQ(engine.selectWordAt(engine.caret()), c.selected);
        EXPECT_EQ(state(), c.expected);
    }
}

TEST_F(EditFixture, LineSelectionGrowsByWholeLines) {
    load("ab\ncd\nef\ngh");
    // selectLine anchors at the start of the line and puts the caret at the start of the next one.
    engine.selectLine(1);
    EXPECT_EQ(state(), "ab\n^cd\n|ef\ngh");
    engine.selectTo({1, 3});
    EXPECT_EQ(engine.selection().start(), (TextPosition{0, 1}));
    EXPECT_EQ(engine.selection().end(), (TextPosition{2, 3}));  // the last line: to its end
    engine.selectTo({1, 0});
    EXPECT_EQ(engine.selection().start(), (TextPosition{0, 0}));
    EXPECT_EQ(engine.selection().end(), (TextPosition{0, 2}));
    engine.selectTo({0, 2});
    EXPECT_EQ(engine.selection().start(), (TextPosition{0, 1}));
    EXPECT_EQ(engine.selection().end(), (TextPosition{0, 2}));
    // Selecting the last line also ends at its end.
    engine.selectLine(3);
    EXPECT_EQ(engine.selection().end(), (TextPosition{2, 3}));
}

TEST_F(EditFixture, SelectAllTogglesAndLeavesAnEmptyLastLineOut) {
    load("ab\ncd\n");
    // The empty line after the final newline is left out of select all.
    engine.selectAll();
    EXPECT_EQ(state(), "^ab\ncd|\n");
    EXPECT_TRUE(engine.selection().allSelected());
    // A second selectAll cancels the selection.
    engine.selectAll();
    EXPECT_FALSE(engine.selection().active());
    load("ab\ncd");
    engine.selectAll();
    EXPECT_EQ(state(), "^ab\ncd|");
    // Any caret move leaves the all-selected state.
    engine.move(CaretMove::Left);
    EXPECT_FALSE(engine.selection().allSelected());
}

TEST_F(EditFixture, SelectAllScrollsToItsEnd) {
    std::string t;
    for (int i = 0; i < 30; ++i) t += "line\n";
    load(t + "end");
    engine.viewport() = Viewport{{0, 0}, 10, 40, 0, false};
    engine.selectAll();
    EXPECT_EQ(engine.viewport().top, (TextPosition{0, 24}));
    load("a\nb");
    engine.selectAll();
    EXPECT_EQ(engine.viewport().top, (TextPosition{0, 0}));
}

TEST_F(EditFixture, CommandBits) {
    load("a|bc");
    // Paste is offered even with nothing selected; copy and cut only with a selection.
    EXPECT_EQ(engine.selection().commandBits(), Selection::CAN_PASTE);
    engine.move(CaretMove::Right, true);
    EXPECT_EQ(engine.selection().commandBits(), Selection::CAN_COPY | Selection::CAN_CUT | Selection::CAN_PASTE);
    engine.cancelSelection();
    EXPECT_EQ(engine.selection().commandBits(), Selection::CAN_PASTE);
    // Read-only drops cut but keeps copy and paste.
    engine.setReadOnly(true);
    engine.selectAll();
    EXPECT_EQ(engine.selection().commandBits(), Selection::CAN_COPY | Selection::CAN_PASTE);
}

TEST_F(EditFixture, SelectionAsThePainterSeesIt) {
    load("ab^c\nd|e");
    SelectionSource source(engine);
    // The painter gets the anchor as start and the caret as end.
    SelectionRange r = source.selection();
    EXPECT_EQ(r.mode, SelectionRange::Mode::Stream);
    EXPECT_EQ(r.start, (TextPosition{2, 0}));
    EXPECT_EQ(r.end, (TextPosition{1, 1}));
    engine.setColumnMode(true);
    r = source.selection();
    EXPECT_EQ(r.mode, SelectionRange::Mode::Column);
    EXPECT_EQ(r.leftColumn, 1);
    EXPECT_EQ(r.rightColumn, 2);
    EXPECT_TRUE(engine.selectionContains({1, 0}));
    EXPECT_FALSE(engine.selectionContains({2, 0}));
    engine.cancelSelection();
    EXPECT_EQ(source.selection().mode, SelectionRange::Mode::None);
    engine.selectFrom({2, 0});
    engine.selectTo({1, 1});
    // For a row that starts inside the selection, drawing starts at the row's start.
    EXPECT_EQ(engine.selection().drawnStart({0, 1}), (TextPosition{0, 1}));
}

TEST_F(EditFixture, StreamSelectionContains) {
    load("a^bc\nde|f");
    EXPECT_FALSE(engine.selectionContains({0, 0}));
    EXPECT_TRUE(engine.selectionContains({1, 0}));
    EXPECT_TRUE(engine.selectionContains({3, 0}));  // the newline
    EXPECT_TRUE(engine.selectionContains({1, 1}));
    // The caret's own position is outside the selection.
    EXPECT_FALSE(engine.selectionContains({2, 1}));
    // For the row holding the anchor, drawing starts at the anchor.
    EXPECT_EQ(engine.selection().drawnStart({0, 0}), (TextPosition{1, 0}));
}

TEST_F(EditFixture, PointHitPicksTheNearestLeftEdge) {
    load("a" + HIRA_A + "b\n\tx\nshort");
    // As the cases bear out, text starts at x 40 and rows 20 pixels tall start at y 4. So 'a'
    // covers 40-49, the double byte 49-67 and 'b' 67-76, and the newline starts at 76.
    const PointGeometry g{40, 4, 20, 0};
    const FontMeasure font(9, 18);
    engine.setRules(RowRules(4, 1000, &font, false));
    engine.viewport() = Viewport{{0, 0}, 5, 40, 0, false};
    const RowWalker rows(buffer, engine.rules());
    struct Case {
        int x;
        int y;
        TextPosition pos;
        int cell;
        bool beyond;
    } const cases[] = {
        {40, 10, {0, 0}, 0, false},   // on 'a'
        {49, 10, {1, 0}, 1, false},   // the left edge of the double byte
        {58, 10, {1, 0}, 1, false},   // its middle: never its trail byte; equal distance, the first wins
        {59, 10, {3, 0}, 3, false},
        {200, 10, {4, 0}, 4, true},   // far right of the row: its newline
        {75, 10, {4, 0}, 4, false},   // less than a character beyond the newline
        {52, 30, {0, 1}, 0, false},   // inside the tab's first half
        {72, 30, {1, 1}, 1, false},   // after the tab (it ends at 36 pixels)
        {42, 300, {0, 2}, 0, false},  // below the last row: the last row that shows text
        {10, 30, {0, 1}, -1, false},  // the gutter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.x << "," << c.y);
        // The hit picks the character whose left edge is nearest the point. beyondRowEnd is set
        // far past the newline, as at x 200, but not at x 75.
        const PointHit hit = positionAtPoint(rows, engine.viewport(), g, c.x, c.y);
        EXPECT_EQ(hit.position, c.pos);
        EXPECT_EQ(hit.cell, c.cell);
        EXPECT_EQ(hit.beyondRowEnd, c.beyond);
        EXPECT_EQ(hit.leftMargin, c.cell < 0);
    }
    // column reports the column under the point, 7 here, even past the row's end.
    EXPECT_EQ(positionAtPoint(rows, engine.viewport(), g, 40 + 9 * 7, 10).column, 7);
}

}  // namespace
}  // namespace pleko::test
