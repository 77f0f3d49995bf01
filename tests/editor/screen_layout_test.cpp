// The screen layout: geometry, row tables in every wrap mode, scrolling and text changes.
#include "editor/layout/screen_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "lines_text.h"
#include "platform/core/font_metrics.h"

namespace pleko {
namespace {

const std::string A = "\x82\xa0";  // a double-byte character

}  // namespace

// Defined in pleko itself, not in the unnamed namespace, because gtest finds PrintTo by
// argument-dependent lookup, which ignores the using-directive an unnamed namespace brings. With
// it, a failed comparison of two ScrollBarState values prints every field instead of raw bytes.
void PrintTo(const ScrollBarState& b, std::ostream* out) {
    *out << (b.visible ? "shown " : "hidden ") << b.min << ".." << b.max << " page " << b.page << " pos " << b.pos;
}

namespace {

// The filled rows as "line:start-last" followed by '|' (wrapped), '$' (line end) or '%' (end of text).
std::string dumpRows(const ScreenLayout& layout) {
    // Only the first filledRows() entries are dumped, since rows() also holds reserve entries the
    // layout has not filled. The offset of a line's end counts as its row's last offset, so the
    // row of "abc" prints as 0:0-3$.
    std::string out;
    for (int i = 0; i < layout.filledRows(); ++i) {
        const ScreenRow& r = layout.rows()[i];
        if (!out.empty()) out += ' ';
        out += std::to_string(r.ln) + ':' + std::to_string(r.stOfs) + '-' + std::to_string(r.lastOfs);
        // A wrapped row prints '|' even when it also holds the end of the text.
        out += r.wrapped ? '|' : r.endOfText ? '%' : '$';
    }
    return out;
}

// Client width giving `columns` visible columns with cw 9 and the 40-pixel gutter of up to 3 digits.
int widthFor(int columns) { return 40 + RIGHT_MARGIN + 9 * columns; }

// The text and the metrics are declared before the layout, so both are built before the
// constructor hands them to it and destroyed after it.
struct Pane {
    test::LinesText text;
    plat::FixedFontMetrics metrics{9, 18};
    ScreenLayout layout;

    explicit Pane(std::string_view content, int blockSize = LineMeasureIndex::DEFAULT_BLOCK_SIZE)
        : text(content), layout(blockSize) {
        layout.setFontMetrics(metrics);
        layout.setText(&text);
        // Each row is the font height 18 plus 2 pixels, and 14 pixels sit above the rows while the
        // ruler is on, so 14 + 20 * 5 leaves exactly five rows.
        layout.setClientSize(widthFor(10), 14 + 20 * 5);  // 10 columns, 5 rows
    }
};

// One table-driven case: the text, the settings applied before layout(), and the expected
// dumpRows() string.
struct LayoutCase {
    const char* name;
    std::string text;
    LayoutSettings settings;
    const char* rows;
};

// A fixed wrap column counted in columns; the tab width defaults to 4.
LayoutSettings wrapAt(int column, int tab = 4) {
    LayoutSettings s;
    s.wrapColumn = column;
    s.tabWidth = tab;
    return s;
}
// The wrap column is taken from the window width, which is ten columns in a Pane.
LayoutSettings atEdge() {
    LayoutSettings s;
    s.wrapAtEdge = true;
    return s;
}

TEST(ScreenLayoutTest, RowTables) {
    // Each expected string reads as dumpRows() prints it. For example, "abcdefghij" at the edge
    // fills all ten columns, yet a second row 0:10-10% still follows for the end of the text. A
    // trailer line of four space-tab groups followed by numbers hides itself and the empty line
    // after it only when no text follows it.
    const LayoutCase cases[] = {
        {"no wrap", "abc\nlonger than ten columns\n", LayoutSettings{}, "0:0-3$ 1:0-23$ 2:0-0%"},
        {"wrap at the window edge", "abcdefghijklmn\nxy", atEdge(), "0:0-9| 0:10-14$ 1:0-2%"},
        {"exact fill at the edge leaves a newline row", "abcdefghij", atEdge(), "0:0-9| 0:10-10%"},
        {"wrap column 4 with a straddling double byte", "abc" + A + "d", wrapAt(4), "0:0-2| 0:3-6%"},
        {"wrap column 1", "ab" + A, wrapAt(1), "0:0-0| 0:1-1| 0:2-2| 0:4-4%"},
        {"tab cut at the row end", "abcde\tx", wrapAt(7), "0:0-5| 0:6-7%"},
        {"only tabs", "\t\t\t\t\t\t", wrapAt(6), "0:0-1| 0:2-3| 0:4-5| 0:6-6%"},
        {"rows beyond the table are not laid out", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11",
         LayoutSettings{}, "0:0-1$ 1:0-1$ 2:0-1$ 3:0-1$ 4:0-1$ 5:0-1$ 6:0-1$ 7:0-1$ 8:0-1$"},
        {"fold-state trailer hides the last two lines", "a\nb\n   \t   \t   \t   \t 3 12\n", LayoutSettings{},
         "0:0-1$ 1:0-1$"},
        {"a line only starting like the trailer shows", "a\n   \t   \t   \t   \tx\n", LayoutSettings{},
         "0:0-1$ 1:0-17$ 2:0-0%"},
        {"a trailer before a last line with text shows with it", "a\n   \t   \t   \t   \t 1\nz", LayoutSettings{},
         "0:0-1$ 1:0-18$ 2:0-1%"},
        {"empty text", "", LayoutSettings{}, "0:0-0%"},
        {"NUL, 26 and lone bytes are single cells", std::string("a\0\x1a\x80\xfd", 5) + "\x82", wrapAt(3),
         "0:0-2| 0:3-5| 0:6-6%"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Pane per case, so no settings or top position carry over from the case before.
        Pane p(c.text);
        p.layout.setSettings(c.settings);
        p.layout.layout();
        EXPECT_EQ(dumpRows(p.layout), c.rows);
    }
}

TEST(ScreenLayoutTest, WrapColumnFollowsTheWindowEdge) {
    // 95 characters at 10 columns give nine full rows and one of 5, hence 10 rows; at 20 columns
    // they give four full rows and one of 15, hence 5.
    Pane p(std::string(95, 'x'));
    p.layout.setWrapAtEdge(true);
    // Wrapping at the edge forces the horizontal scroll back to 0 on the next layout, so the 5 set
    // here does not survive.
    p.layout.setHorizontalScroll(5);
    p.layout.layout();
    EXPECT_EQ(p.layout.settings().wrapColumn, 10);
    EXPECT_EQ(p.layout.horizontalScroll(), 0);
    EXPECT_EQ(p.layout.totalRows(), 10);
    p.layout.setClientSize(widthFor(20), 114);
    p.layout.layout();
    EXPECT_EQ(p.layout.settings().wrapColumn, 20);
    EXPECT_EQ(p.layout.totalRows(), 5);
    EXPECT_FALSE(p.layout.horizontalBar().visible);
    // Turning edge wrapping off restores NO_WRAP_COLUMN at once, without another layout.
    p.layout.setWrapAtEdge(false);
    EXPECT_EQ(p.layout.settings().wrapColumn, NO_WRAP_COLUMN);
}

TEST(ScreenLayoutTest, GutterWidthFollowsTheRowCount) {
    // The expected gutter is 9 x (digits + 1) + 8 pixels with a floor of 40, or 18 pixels without
    // line numbers. The digit count follows the line count either way.
    struct Case {
        int lines;
        bool lineNumbers;
        int gutter;
        int digits;
    } cases[] = {
        {1, true, 40, 1},     // at least 40 pixels
        {999, true, 44, 3},   // 9 x (3 + 1) + 4 + 4
        {1000, true, 53, 4},  // 9 x (4 + 1) + 4 + 4
        {1000, false, 18, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string text;
        // c.lines - 1 newlines give c.lines lines, the last one empty.
        for (int i = 1; i < c.lines; ++i) text += "a\n";
        Pane p(text);
        p.layout.setLineNumbers(c.lineNumbers);
        p.layout.setClientSize(400, 300);
        p.layout.layout();
        EXPECT_EQ(p.layout.geometry().gutter, c.gutter);
        EXPECT_EQ(p.layout.geometry().digits, c.digits);
        // The columns are however many whole characters fit between the gutter and the right
        // margin.
        EXPECT_EQ(p.layout.geometry().visibleColumns, (400 - c.gutter - RIGHT_MARGIN) / 9);
    }
    // formatLineNumber pads to the given digit count and appends a space; a wider number is kept
    // whole, not cut.
    EXPECT_EQ(formatLineNumber(7, 3), "  7 ");
    EXPECT_EQ(formatLineNumber(1234, 3), "1234 ");
}

TEST(ScreenLayoutTest, RulerSetsTheTopMargin) {
    // 123 pixels tall: with the ruler the rows start at 14 and (123 - 14) / 20 gives 5. Without it
    // they start at 4 and (123 - 4) / 20 still gives 5, while 124 pixels give 6.
    Pane p("a");
    p.layout.setClientSize(400, 14 + 20 * 5 + 9);
    p.layout.layout();
    EXPECT_EQ(p.layout.geometry().top, 14);
    EXPECT_EQ(p.layout.geometry().visibleRows, 5);
    // The row table holds ROW_RESERVE entries beyond the visible rows.
    EXPECT_EQ(static_cast<int>(p.layout.rows().size()), 5 + ROW_RESERVE);
    p.layout.setRuler(false);
    p.layout.layout();
    EXPECT_EQ(p.layout.geometry().top, 4);
    EXPECT_EQ(p.layout.geometry().visibleRows, 5);
    p.layout.setClientSize(400, 4 + 20 * 6);
    p.layout.layout();
    EXPECT_EQ(p.layout.geometry().visibleRows, 6);
}

TEST(ScreenLayoutTest, TooSmallOrOddFontsLayOutNothingAndNeverCrash) {
    Pane p("abc\ndef");
    // With no client area, layout() reports failure, fills no rows, and scrolling or ensureVisible
    // returns false.
    p.layout.setClientSize(0, 0);
    EXPECT_FALSE(p.layout.layout());
    EXPECT_EQ(p.layout.filledRows(), 0);
    EXPECT_FALSE(p.layout.scrollDown(1));
    EXPECT_FALSE(p.layout.ensureVisible(1, 2, 4));
    p.layout.setWrapAtEdge(true);
    EXPECT_FALSE(p.layout.layout());
    // Even with zero columns, edge wrapping keeps the wrap column at 1 or more.
    EXPECT_GE(p.layout.settings().wrapColumn, 1);

    // A zero-sized font still lays out, with rows 2 pixels tall.
    plat::FixedFontMetrics zero(0, 0);
    p.layout.setFontMetrics(zero);
    p.layout.setClientSize(300, 200);
    EXPECT_TRUE(p.layout.layout());
    EXPECT_EQ(p.layout.geometry().rowHeight, 2);

    // A glyph bigger than the window lays out nothing until the window grows.
    plat::FixedFontMetrics huge(250, 500);
    p.layout.setFontMetrics(huge);
    EXPECT_FALSE(p.layout.layout());
    p.layout.setClientSize(3000, 2000);
    EXPECT_TRUE(p.layout.layout());
    EXPECT_EQ(dumpRows(p.layout), "0:0-3$ 1:0-3%");
}

TEST(ScreenLayoutTest, ScrollDownAndUpOverWrappedLines) {
    // Rows: 0:0 0:10 0:20 | 1:0 | 2:0 2:10 | 3:0 ... with 10 columns at the edge.
    std::string text = std::string(25, 'a') + "\nb\n" + std::string(15, 'c') + "\n";
    for (int i = 0; i < 20; ++i) text += "line\n";
    Pane p(text);
    p.layout.setWrapAtEdge(true);
    p.layout.layout();
    EXPECT_EQ(p.layout.topRow(), 0);
    EXPECT_TRUE(p.layout.scrollDown(2));
    EXPECT_EQ(p.layout.top(), (TextPosition{20, 0}));
    EXPECT_EQ(p.layout.topRow(), 2);
    EXPECT_TRUE(p.layout.scrollDown(2));
    EXPECT_EQ(p.layout.top(), (TextPosition{0, 2}));
    EXPECT_EQ(p.layout.topRow(), 4);
    EXPECT_TRUE(p.layout.scrollUp(3));
    EXPECT_EQ(p.layout.top(), (TextPosition{10, 0}));
    EXPECT_TRUE(p.layout.scrollUp(5));
    EXPECT_EQ(p.layout.top(), (TextPosition{0, 0}));
    EXPECT_FALSE(p.layout.scrollUp(1));
    EXPECT_EQ(dumpRows(p.layout).substr(0, 23), "0:0-9| 0:10-19| 0:20-25");
}

TEST(ScreenLayoutTest, ScrollingStopsWithTheEndNearTheMiddle) {
    Pane p("1\n2\n3\n4\n5\n6\n7");  // 7 rows, 5 visible
    p.layout.layout();
    EXPECT_TRUE(p.layout.scrollDown(1));
    EXPECT_TRUE(p.layout.scrollDown(1));
    EXPECT_TRUE(p.layout.scrollDown(1));
    EXPECT_TRUE(p.layout.scrollDown(1));
    EXPECT_TRUE(p.layout.scrollDown(1));   // row 2 of the table still showed line 6
    EXPECT_FALSE(p.layout.scrollDown(1));  // row 2 is past the end
    EXPECT_EQ(p.layout.top().line, 5);
}

TEST(ScreenLayoutTest, AbsoluteRowsAgreeWithStepwiseScrolling) {
    // Without tabs or pushed characters the row estimate is exact, so a jump to a row lands where
    // stepping one row at a time does.
    std::string text;
    // 40 lines of 0 to 22 copies of one letter, with every fifth line ending in two double-byte
    // characters.
    for (int i = 0; i < 40; ++i) text += std::string(i % 23, 'a' + i % 26) + (i % 5 == 0 ? A + A : "") + "\n";
    Pane p(text);
    p.layout.setWrapColumn(7);
    p.layout.layout();
    const int64_t total = p.layout.totalRows();
    // Rows are stepped only while a full screen remains below, since stepwise scrolling stops
    // short of the end.
    for (int64_t row = 0; row + p.layout.geometry().visibleRows < total; ++row) {
        SCOPED_TRACE(row);
        // A new layout per row, so each jump starts with no rows computed by earlier jumps.
        ScreenLayout jump;
        jump.setFontMetrics(p.metrics);
        jump.setText(&p.text);
        jump.setClientSize(widthFor(10), 114);
        jump.setWrapColumn(7);
        jump.layoutFromRow(row);
        EXPECT_EQ(jump.top(), p.layout.top());
        EXPECT_EQ(jump.topRow(), row);
        EXPECT_EQ(p.layout.topRow(), row);
        p.layout.scrollDown(1);
    }
}

TEST(ScreenLayoutTest, TextChangesKeepTheTopAndTheTotals) {
    // Ten one-character lines at wrap column 4 make ten rows, one per line.
    test::LinesText text("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    plat::FixedFontMetrics metrics;
    ScreenLayout layout;
    layout.setFontMetrics(metrics);
    layout.setText(&text);
    layout.setClientSize(widthFor(10), 114);
    layout.setWrapColumn(4);
    layout.layout();
    // setTop takes the line, then the offset.
    layout.setTop(5, 0);
    EXPECT_EQ(layout.topRow(), 5);
    // A line above the top grows to three rows: the top stays on line 5.
    text.line(1) = "abcdefghij";
    layout.textChanged(1, 1, 1);
    layout.layout();
    EXPECT_EQ(layout.top(), (TextPosition{0, 5}));
    EXPECT_EQ(layout.topRow(), 7);
    EXPECT_EQ(layout.totalRows(), 12);
    // Two lines inserted above: the top follows its line.
    text.replace(2, 0, {"x", "y"});
    layout.textChanged(2, 0, 2);
    layout.layout();
    EXPECT_EQ(layout.top(), (TextPosition{0, 7}));
    // The longest width is capped at the wrap column, so the 10-character line counts as 4.
    EXPECT_EQ(layout.longestWidth(), 4);
    // The top line is cut to a shorter one: the top snaps to a row start of what is left.
    layout.setTop(1, 9);
    EXPECT_EQ(layout.top(), (TextPosition{8, 1}));
    text.line(1) = "abcdef";
    layout.textChanged(1, 1, 1);
    layout.layout();
    // With 6 characters the rows start at 0 and 4, so the old offset 8 snaps back to 4.
    EXPECT_EQ(layout.top(), (TextPosition{4, 1}));
    // Lines holding the top deleted: the top goes to the line after them.
    text.replace(0, 3, {});
    layout.textChanged(0, 3, 0);
    layout.layout();
    EXPECT_EQ(layout.top(), (TextPosition{0, 0}));
    EXPECT_EQ(layout.totalRows(), 9);
}

// The same edits and scrolls with different block sizes of the width index give the same rows.
TEST(ScreenLayoutTest, InternalBlockSizeDoesNotChangeResults) {
    // Every run uses seed 11, so each sees the same text, edits and scrolls, and only the block
    // size differs.
    auto run = [](int blockSize) {
        std::mt19937 rng(11);
        test::LinesText text;
        plat::FixedFontMetrics metrics;
        ScreenLayout layout(blockSize);
        std::string content;
        for (int i = 0; i < 60; ++i) content += std::string(rng() % 30, 'a') + "\n";
        text.setText(content);
        layout.setFontMetrics(metrics);
        layout.setText(&text);
        layout.setClientSize(widthFor(10), 114);
        layout.setWrapAtEdge(true);
        std::string log;
        for (int step = 0; step < 200; ++step) {
            const int line = static_cast<int>(rng() % text.lineCount());
            switch (rng() % 5) {
            // Case 0 lengthens a line, case 1 inserts one before it, case 2 deletes it unless it
            // is the only line, and cases 3 and 4 scroll by 1 to 4 rows.
            case 0: text.line(line) += std::string(rng() % 12, 'b'); layout.textChanged(line, 1, 1); break;
            case 1: text.replace(line, 0, {std::string(rng() % 25, 'c')}); layout.textChanged(line, 0, 1); break;
            case 2:
                if (text.lineCount() > 1) { text.replace(line, 1, {}); layout.textChanged(line, 1, 0); }
                break;
            case 3: layout.scrollDown(1 + rng() % 4); break;
            case 4: layout.scrollUp(1 + rng() % 4); break;
            }
            layout.layout();
            // After every step the log records the total rows, the top row and the filled rows, so
            // a difference in any single step shows.
            log += std::to_string(layout.totalRows()) + "/" + std::to_string(layout.topRow()) + " " +
                   dumpRows(layout) + "\n";
        }
        return log;
    };
    const std::string reference = run(LineMeasureIndex::DEFAULT_BLOCK_SIZE);
    for (int blockSize : {1, 2, 3, 4}) EXPECT_EQ(run(blockSize), reference) << "block size " << blockSize;
}

TEST(ScreenLayoutTest, HugeLinesStayResponsive) {
    // A 5 MB single line and 100,000 short lines: layout, scrolling, jumps and edits finish.
    std::string big(5 * 1024 * 1024, 'x');
    // Tabs are scattered every 7919 bytes from offset 1000, so the line is not made only of
    // single-cell characters.
    for (size_t i = 1000; i < big.size(); i += 7919) big[i] = '\t';
    Pane p(big);
    p.layout.setClientSize(800, 400);
    p.layout.setWrapAtEdge(true);
    p.layout.layout();
    EXPECT_GT(p.layout.totalRows(), 60000);
    p.layout.layoutFromRow(p.layout.totalRows() / 2);
    // Scrolling up and back down three rows from the jumped-to top must land on it again.
    const TextPosition mid = p.layout.top();
    EXPECT_GT(mid.offset, 2000000);
    EXPECT_TRUE(p.layout.scrollUp(3));
    EXPECT_TRUE(p.layout.scrollDown(3));
    EXPECT_EQ(p.layout.top(), mid);
    // ensureVisible takes the line, the offset and a margin; here it reaches the very end of the 5
    // MB line.
    EXPECT_TRUE(p.layout.ensureVisible(0, static_cast<int>(big.size()), 4));
    p.text.line(0).insert(1, "y");
    p.layout.textChanged(0, 1, 1);
    EXPECT_TRUE(p.layout.layout());

    std::string many;
    for (int i = 0; i < 100000; ++i) many += "short line\n";
    Pane q(many);
    q.layout.setClientSize(800, 114);
    q.layout.layout();
    // 100,000 newline-ended lines plus the empty last line give 100,001 rows.
    EXPECT_EQ(q.layout.totalRows(), 100001);
    q.layout.layoutFromRow(99990);
    EXPECT_EQ(q.layout.top().line, 99990);
    EXPECT_TRUE(q.layout.ensureVisible(3, 0, 4));
    EXPECT_EQ(q.layout.top(), (TextPosition{0, 1}));
}

TEST(ScreenLayoutTest, EnsureVisible) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
    text += std::string(40, 'w') + "\n";
    Pane p(text);
    p.layout.layout();
    // ensureVisible returns false when nothing needs to scroll.
    EXPECT_FALSE(p.layout.ensureVisible(2, 3, 4));  // on screen already
    EXPECT_TRUE(p.layout.ensureVisible(20, 0, 4));
    EXPECT_EQ(p.layout.top(), (TextPosition{0, 18}));  // the new top line starts at offset 0
    EXPECT_TRUE(p.layout.ensureVisible(30, 35, 4));
    EXPECT_EQ(p.layout.horizontalScroll(), 30);  // column 35 with 4 columns to spare in 10
    EXPECT_TRUE(p.layout.ensureVisible(30, 2, 4));
    EXPECT_EQ(p.layout.horizontalScroll(), 0);
    // A long wrapped line whose far end lies below the screen: its row becomes the top, a real row start.
    p.layout.setWrapColumn(3);
    p.layout.setTop(30, 0);
    EXPECT_TRUE(p.layout.ensureVisible(30, 31, 4));
    EXPECT_EQ(p.layout.top(), (TextPosition{30, 30}));
}

TEST(ScreenLayoutTest, ScrollBars) {
    std::string text;
    // Twelve 16-character lines plus the empty last line give 13 rows, and each line with its line
    // end is 17 columns wide.
    for (int i = 0; i < 12; ++i) text += "abcdefghijklmnop\n";
    Pane p(text);
    p.layout.layout();
    p.layout.scrollDown(2);
    EXPECT_EQ(p.layout.verticalBar(), (ScrollBarState{true, 0, 13, 5, 2}));
    // The horizontal range is 17 columns of 9 pixels plus 20, and the page is the 10 visible
    // columns plus one character.
    EXPECT_EQ(p.layout.horizontalBar(), (ScrollBarState{true, 0, 17 * 9 + 20, 90 + 9, 0}));
    EXPECT_TRUE(p.layout.scrollColumns(4));
    EXPECT_EQ(p.layout.horizontalScroll(), 4);
    EXPECT_FALSE(p.layout.scrollColumns(7));  // 4 + 10 + 7 >= 17 + 4
    EXPECT_TRUE(p.layout.scrollColumns(-9));
    EXPECT_EQ(p.layout.horizontalScroll(), 0);
    // A thumb placed at the range's maximum sets the scroll to 25 columns.
    p.layout.horizontalThumb(17 * 9 + 20);
    EXPECT_EQ(p.layout.horizontalScroll(), 25);
    // Edge wrapping hides the horizontal bar.
    p.layout.setWrapAtEdge(true);
    p.layout.layout();
    EXPECT_FALSE(p.layout.horizontalBar().visible);
}

TEST(ScreenLayoutTest, ProportionalFontBreaksInPixels) {
    class Metrics : public plat::FontMetrics {
    public:
        // Only i and m differ from the 8-pixel average width, at 4 and 12 pixels.
        int charWidth() const override { return 8; }
        int height() const override { return 18; }
        int ascent() const override { return 15; }
        bool fixedPitch() const override { return false; }
        int advance(char16_t c) const override { return c == u'i' ? 4 : c == u'm' ? 12 : 8; }
    } metrics;
    test::LinesText text("iiiiiiiiiiiiiiiiiiiiiii\nmmmmmmm");
    ScreenLayout layout;
    layout.setFontMetrics(metrics);
    layout.setText(&text);
    layout.setClientSize(40 + RIGHT_MARGIN + 8 * 10, 114);  // 10 columns = 80 pixels
    layout.setWrapAtEdge(true);
    layout.layout();
    // Breaks go by pixels: 20 i's fill the 80 pixels exactly, leaving 3 and the line end for the
    // next row. 6 m's take 72 pixels, since a seventh would make 84.
    EXPECT_EQ(dumpRows(layout), "0:0-19| 0:20-23$ 1:0-5| 1:6-7%");
    EXPECT_EQ(layout.totalRows(), 2 + 2);  // 92 / 80 + 1 and 84 / 80 + 1
    EXPECT_EQ(layout.longestWidth(), 10);  // 12 columns + 1, capped at the wrap column
}

}  // namespace
}  // namespace pleko
