// The cell pass and the drawing pass: display lists of small texts compared as compact dumps.
#include "editor/display/display_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/display/cell_pass.h"
#include "editor/display/display_dump.h"
#include "editor/display/render_colors.h"
#include "editor/display/render_hooks.h"
#include "editor/layout/screen_layout.h"
#include "lines_text.h"
#include "platform/core/font_metrics.h"

namespace pleko {
namespace {

const std::string A = "\x82\xa0";  // hiragana a, U+3042

// Hands the cell pass whatever range a case stores in `range`.
struct Stream : SelectionProvider {
    SelectionRange range;
    SelectionRange selection() const override { return range; }
};

// Marks every 'x' with priority 1 in colour 0x0000FF and the given style.
struct MarkX : EmphasisMatcher {
    uint8_t style = 0;
    int resets = 0;
    std::string primed;
    void resetQuoteState() override { ++resets; }
    // A negative row carries the bytes before the first shown row of a line, fed only so the
    // matcher can build up its state. They are kept in `primed` and mark no cell.
    void feed(uint8_t byte, bool, int row, int cell, std::vector<ScreenRow>& rows) override {
        if (row < 0) {
            primed += static_cast<char>(byte);
            return;
        }
        if (byte == 'x') {
            ScreenCell& c = rows[row].cells[cell];
            c.prio = 1;
            c.color = 0x0000FF;
            c.style = style;
        }
    }
};

// "//" comments to the end of the line.
struct SlashComments : CommentRanges {
    const test::LinesText* text;
    bool wholeLine(int) const override { return false; }
    bool nextSpan(int line, int from, int& first, int& last) const override {
        const std::string_view s = text->lineText(line);
        const size_t at = s.find("//");
        // No span comes back when the line has no "//" or `from` lies past the line's end.
        // Otherwise the span runs from the "//" to the line's length, whatever `from` is.
        if (at == std::string_view::npos || static_cast<int>(s.size()) < from) return false;
        first = static_cast<int>(at);
        last = static_cast<int>(s.size());
        return true;
    }
};

struct Hits : SearchHits {
    std::string needle;
    const test::LinesText* text;
    int patternLength() const override { return static_cast<int>(needle.size()); }
    // The search restarts one byte after each hit, so overlapping occurrences are all reported;
    // lines past the text's end are skipped.
    void collect(int first, int last, std::vector<TextPosition>& out) const override {
        for (int l = first; l <= last && l < text->lineCount(); ++l)
            for (size_t at = text->lineText(l).find(needle); at != std::string_view::npos;
                 at = text->lineText(l).find(needle, at + 1))
                out.push_back({static_cast<int>(at), l});
    }
};

struct Marks : BookmarkQuery {
    std::set<int> lines;
    bool isBookmarked(int line) const override { return lines.count(line) > 0; }
};

struct Fixture {
    test::LinesText text;
    plat::FixedFontMetrics metrics{9, 18};
    ScreenLayout layout;
    RenderHooks hooks;
    RenderOptions options;
    DisplayList list;

    explicit Fixture(std::string_view content) : text(content) {
        layout.setFontMetrics(metrics);
        layout.setText(&text);
        // 40 + 5 + 108 = 153 by 14 + 80 = 94 is the client rectangle, the size the lone background
        // fill takes when nothing else is drawn.
        layout.setClientSize(40 + 5 + 9 * 12, 14 + 20 * 4);  // 12 columns, 4 rows
    }
    // The order matters: layout builds the rows, fillCells fills each row's cells, which later
    // tests read back from the layout, and then the list is built and dumped.
    std::string rows() {
        layout.layout();
        fillCells(layout, hooks, options);
        buildDisplayList(layout, hooks, options, list);
        return dumpDisplayRows(list);
    }
};

struct RowCase {
    const char* name;
    std::string text;
    void (*setup)(Fixture&);
    const char* dump;
};

TEST(DisplayListTest, RowsAndMarks) {
    // Setup is a plain function pointer, so its lambdas cannot capture; hooks they wire in live in
    // statics, and each case that uses one sets the fields it needs.
    static Stream selection;
    static MarkX emphasis;
    static SlashComments comments;
    static Hits hits;
    // A dump row reads "y line:" followed by x:glyph items; "~n" gives a width in pixels. In the
    // first case the tab after "ab" runs from column 2 to the stop at 4, 18 pixels.
    const RowCase cases[] = {
        {"tabs, double bytes, newline and end marks", "ab\tc\n" + A + "\t",
         [](Fixture&) {},
         "14 0: 0:a 9:b 18:TAB~18 36:c 45:NL\n34 1: 0:U+3042 18:TAB~18 36:EOT\n"},
        {"marks off: blanks and tabs without pictures", "\tz\n",
         [](Fixture& f) { f.options.newlineMarks = false; f.options.tabMarks = false; },
         "14 0: 0:TAB~36- 36:z 45: \n34 1: 0: \n"},
        {"a selection over a tab and a line end", "a\tb\ncd",
         [](Fixture& f) {
             // From (1,0) to (1,1) the selection covers the tab, "b", the newline and "c"; the
             // dump marks exactly these.
             selection.range = {SelectionRange::Mode::Stream, {1, 0}, {1, 1}};
             f.hooks.selection = &selection;
         },
         "14 0: 0:a 9:TAB~27!^{000000} 36:b!{FFFFFF/000000} 45:NL!^\n34 1: 0:c!{FFFFFF/000000} 9:d 18:EOT\n"},
        {"a search hit inside a comment is bold on yellow; a selected hit is inverted", "a//ab ab",
         [](Fixture& f) {
             comments.text = &f.text;
             hits.text = &f.text;
             hits.needle = "ab";
             // Offsets 6-7 are the second "ab" hit, so it shows selected instead of highlighted.
             // The first hit at 3 lies inside the comment that starts at offset 1.
             selection.range = {SelectionRange::Mode::Stream, {6, 0}, {8, 0}};
             f.hooks = {&selection, nullptr, &comments, &hits, nullptr};
             f.options.searchHitDisplay = true;
         },
         "14 0: 0:a 9:/{16E62E/FFFFFF} 18:/{16E62E/FFFFFF} 27:aB{000000/00FFFF} 36:bB{000000/00FFFF} "
         "45: {16E62E/FFFFFF} 54:a!{FFFFFF/000000} 63:b!{FFFFFF/000000} 72:EOT\n"},
        {"emphasis with bold and reverse", "axa",
         [](Fixture& f) {
             emphasis.style = STYLE_BOLD | STYLE_REVERSE;
             f.hooks.emphasis = &emphasis;
         },
         "14 0: 0:a 9:xB{FFFFFF/0000FF} 18:a 27:EOT\n"},
        {"control bytes, NUL and 26 take one cell each", std::string("\0\x1a\x7f\xfd", 4),
         [](Fixture&) {}, "14 0: 0:U+FF65 9:U+FF65 18:U+FF65 27:U+FF65 36:EOT\n"},
        {"a lone lead byte at the line end is one cell", "a\x82\nb",
         [](Fixture&) {}, "14 0: 0:a 9:U+FF65 18:NL\n34 1: 0:b 9:EOT\n"},
        {"horizontal scroll skips what lies left of it", "abcdefghijklmnopqrstuvwxyz",
         [](Fixture& f) { f.layout.setHorizontalScroll(20); },
         "14 0: 180:u 189:v 198:w 207:x 216:y 225:z 234:EOT\n"},
        {"characters past the right edge are not drawn", std::string(30, 'w'),
         [](Fixture&) {},
         "14 0: 0:w 9:w 18:w 27:w 36:w 45:w 54:w 63:w 72:w 81:w 90:w 99:w 108:w\n"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case keeps layout, options and hooks from leaking between cases.
        Fixture f(c.text);
        c.setup(f);
        EXPECT_EQ(f.rows(), c.dump);
    }
}

TEST(DisplayListTest, NothingButBackgroundWithoutLinesOrRoom) {
    Fixture f("abc");
    test::LinesText none;
    // Removing the only line leaves the layout nothing to show, so a single background fill over
    // the whole client rectangle remains.
    none.replace(0, 1, {});
    f.layout.setText(&none);
    EXPECT_EQ(f.rows(), "");
    ASSERT_EQ(f.list.fills.size(), 1u);
    EXPECT_EQ(f.list.fills[0].rect, (PixelRect{0, 0, 153, 94}));
    EXPECT_TRUE(f.list.texts.empty() && f.list.lines.empty());
    f.layout.setText(&f.text);
    // A 30 by 30 client leaves no room for text, so again only the background is filled.
    f.layout.setClientSize(30, 30);
    EXPECT_EQ(f.rows(), "");
    EXPECT_EQ(f.list.fills.size(), 1u);
}

TEST(DisplayListTest, CellsRecordPositionsForTheCaret) {
    Fixture f("a" + A + "\tb");
    f.rows();
    const std::vector<ScreenCell>& cells = f.layout.rows()[0].cells;
    // "a" is one byte, A two, the tab and "b" one each; five bytes plus the end of text make six
    // cells.
    ASSERT_EQ(cells.size(), 6u);  // one cell per byte and the end of the text
    EXPECT_EQ(cells[1].x, 9);
    EXPECT_EQ(cells[2].x, -2);    // trail byte
    EXPECT_EQ(cells[2].role, CellRole::Trail);
    // The tab starts at column 3 and reaches the stop at 4, so "b" sits at 4 × 9 = 36.
    EXPECT_EQ(cells[3].x, 27);
    EXPECT_EQ(cells[4].x, 36);
    EXPECT_EQ(cells[5].role, CellRole::EndOfText);
    EXPECT_EQ(cells[5].ofs, 5);
    EXPECT_EQ(cells[4].y, 14);
}

TEST(DisplayListTest, EmphasisIsPrimedForAContinuationRowAndResetPerRow) {
    Fixture f(std::string(30, 'q') + "x\nyy");
    MarkX matcher;
    f.hooks.emphasis = &matcher;
    f.layout.setWrapColumn(10);
    f.layout.layout();
    f.layout.scrollDown(1);  // row 0 starts at offset 10
    fillCells(f.layout, f.hooks, f.options);
    // Row 0 begins at offset 10 of the wrapped line, so offsets 0-9 are fed first with a negative
    // row.
    EXPECT_EQ(matcher.primed, std::string(10, 'q'));
    EXPECT_EQ(matcher.resets, 1 + 3);  // before row 0, then after each row but the last
    EXPECT_EQ(f.layout.rows()[2].cells[0].prio, 1);  // the x at offset 30 opens row 2
}

TEST(DisplayListTest, ColumnSelectionStopsAtItsRightColumn) {
    Fixture f("abcdef\nabcdef\nabcdef");
    Stream selection;
    selection.range = {SelectionRange::Mode::Column, {1, 0}, {3, 1}, 1, 3};
    f.hooks.selection = &selection;
    EXPECT_EQ(f.rows(),
              "14 0: 0:a 9:b!{FFFFFF/000000} 18:c!{FFFFFF/000000} 27:d 36:e 45:f 54:NL\n"
              "34 1: 0:a 9:b!{FFFFFF/000000} 18:c!{FFFFFF/000000} 27:d 36:e 45:f 54:NL\n"
              "54 2: 0:a 9:b 18:c 27:d 36:e 45:f 54:EOT\n");
}

TEST(DisplayListTest, LineNumbersBookmarksRulerAndGuide) {
    Fixture f("abcdefghijklmnop\nb\nc");
    Marks marks;
    marks.lines = {0};
    f.hooks.bookmarks = &marks;
    f.options.caretColumn = 3;
    f.layout.setWrapColumn(10);
    f.rows();
    const std::string d = dumpDecorations(f.list);
    // The wrapped line 1 shows its number on both rows; its first row is bookmarked (white on a box).
    EXPECT_NE(d.find("bookmark 0,14-32,34\n"), std::string::npos) << d;
    EXPECT_NE(d.find("4,15 '1 ' #FFFFFF\n"), std::string::npos) << d;
    EXPECT_NE(d.find("4,35 '1 ' #8B8B8B\n"), std::string::npos) << d;
    EXPECT_NE(d.find("4,55 '2 ' #8B8B8B\n"), std::string::npos) << d;
    EXPECT_NE(d.find("42,2 '0' #000000 ruler\n"), std::string::npos) << d;
    EXPECT_NE(d.find("132,2 '10' #000000 ruler\n"), std::string::npos) << d;
    // The caret column 3 is marked on the ruler at 40 + 3 × 9 = 67, one 9-pixel cell wide.
    EXPECT_NE(d.find("caret 67,0-76,10\n"), std::string::npos) << d;
    // Wrap-column guide at (10 + 1) x cw + G.
    bool guide = false;
    // 11 × 9 + 40 = 139 is where the guide must start, at the first text row's top.
    for (const LineItem& l : f.list.lines) guide |= l.color == WRAP_GUIDE_COLOR && l.x1 == 11 * 9 + 40 && l.y1 == 14;
    EXPECT_TRUE(guide);
}

TEST(DisplayListTest, AccessibleAssistListHidesTheTextAndNumbersItsRows) {
    Fixture f("abc\ndef");
    f.options.accessibility = true;
    f.options.assistListShown = true;
    f.options.assistRows = 2;
    f.options.assistTotal = 2;
    // With the assist list shown, the text rows are drawn blank and numbered 1 and 2 in the
    // gutter.
    EXPECT_EQ(f.rows(), "14 0: \n34 1: \n");
    const std::string d = dumpDecorations(f.list);
    EXPECT_NE(d.find("4,15 '1' #8B8B8B\n4,35 '2' #8B8B8B\n"), std::string::npos) << d;
    f.options.assistTotal = 9;  // more candidates than rows: numbered from 10
    f.rows();
    EXPECT_NE(dumpDecorations(f.list).find("4,15 '10' #8B8B8B\n"), std::string::npos);
    f.options.assistListShown = false;
    f.options.hideText = true;
    // Hidden text is still laid out and drawn cell by cell, but white on white.
    EXPECT_EQ(f.rows(), "14 0: 0:a{FFFFFF/FFFFFF} 9:b{FFFFFF/FFFFFF} 18:c{FFFFFF/FFFFFF} 27:NL\n"
                        "34 1: 0:d{FFFFFF/FFFFFF} 9:e{FFFFFF/FFFFFF} 18:f{FFFFFF/FFFFFF} 27:EOT\n");
}

TEST(DisplayListTest, CollapsedFoldShowsItsMarkAndTheRestOfTheRegion) {
    struct OneFold : FoldView {
        CollapsedFold fold{0, 1, "...", 3, 0, 4};
        bool anyCollapsed() const override { return true; }
        const CollapsedFold* collapsedAt(int line) const override { return line == 0 ? &fold : nullptr; }
        int hiddenLineCount() const override { return 3; }
        int previousShownLine(int line) const override { return line == 4 ? 0 : line - 1; }
        int lineAtShownRow(int64_t row) const override { return row == 0 ? 0 : static_cast<int>(row) + 3; }
        int64_t shownRowOfLine(int line) const override { return line == 0 ? 0 : line - 3; }
        int hoveredFoldLine() const override { return 0; }
    } folds;
    Fixture f("f{\n a\n b\n}\nnext");
    f.layout.setFoldDisplay(true);
    f.layout.setFoldView(&folds);
    EXPECT_EQ(f.rows(), "14 0: 0:f 9:{ 18:.FB{0000FF/FFFFFF} 27:.FB{0000FF/FFFFFF} 36:.FB{0000FF/FFFFFF} 45:} 54:NL\n"
                        "34 4: 0:n 9:e 18:x 27:t 36:EOT\n");
    EXPECT_EQ(f.layout.totalRows(), 2);
    EXPECT_EQ(f.list.foldMarksShown, 1);
    EXPECT_EQ(dumpDecorations(f.list).substr(0, 18), "fold* 58,14-83,30\n");
}

TEST(DisplayListTest, TheFoldStripBoxesRegionStartsMinusOrPlus) {
    struct Boxes : FoldView {
        bool anyCollapsed() const override { return false; }
        const CollapsedFold* collapsedAt(int) const override { return nullptr; }
        int hiddenLineCount() const override { return 0; }
        int previousShownLine(int line) const override { return line - 1; }
        int lineAtShownRow(int64_t row) const override { return static_cast<int>(row); }
        int64_t shownRowOfLine(int line) const override { return line; }
        StripBox stripBox(int line) const override {
            return line == 0 ? StripBox::Expanded : line == 2 ? StripBox::Collapsed : StripBox::None;
        }
    } folds;
    // The strip is the gutter's last 12 pixels (28..40); a box is 8 pixels, its bars 1 pixel in.
    const auto stripLines = [](const DisplayList& list) {
        int bars = 0, verticalBars = 0, all = 0;
        for (const LineItem& l : list.lines) {
            // Lines outside the strip's 28..40 pixels, and the strip's vertical rule starting at y
            // 0, are not box parts.
            if (l.x1 < 28 || l.x1 >= 40 || l.x2 >= 40 || (l.x1 == l.x2 && l.y1 == 0)) continue;  // not the strip's rule
            ++all;
            if (l.color == TEXT_COLOR) (l.x1 == l.x2 ? verticalBars : bars)++;
        }
        return std::to_string(all) + " " + std::to_string(bars) + " " + std::to_string(verticalBars);
    };
    Fixture f("f{\n}\ng{\n}\n");
    f.layout.setFoldView(&folds);
    f.rows();
    EXPECT_EQ(stripLines(f.list), "0 0 0");  // fold display off: no boxes
    f.layout.setFoldDisplay(true);
    // Starting from an empty list makes the counts reflect only the build with fold display on.
    f.list = {};
    f.rows();
    EXPECT_EQ(stripLines(f.list), "11 2 1");  // two frames of 4 lines, two "-" bars, one "|" bar
}

TEST(DisplayListTest, ProportionalGlyphsSitAtTheirMeasuredX) {
    class Metrics : public plat::FontMetrics {
    public:
        int charWidth() const override { return 8; }
        int height() const override { return 18; }
        int ascent() const override { return 15; }
        bool fixedPitch() const override { return false; }
        // Only 'i', U+3042 and other characters differ in width, so each x in the dump can be
        // added up by hand.
        int advance(char16_t c) const override { return c == u'i' ? 4 : c == u'\u3042' ? 15 : 8; }
    } metrics;
    Fixture f("ii" + A + "\ti");
    f.layout.setFontMetrics(metrics);
    // 4 + 4 + 15 = 23 puts the tab at 23. It ends at the stop at 4 × 8 = 32, taking 9 pixels, so
    // the last "i" sits at 32 and the end at 36.
    EXPECT_EQ(f.rows(), "14 0: 0:i~4 4:i~4 8:U+3042~15 23:TAB~9 32:i~4 36:EOT\n");
}

}  // namespace
}  // namespace pleko
