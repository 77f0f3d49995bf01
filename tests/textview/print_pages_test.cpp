// Printed pages of the text: the page layout's measures and the pagination by display rows.
#include "textview/print_pages.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/layout/fold_view.h"
#include "editor/lines_text.h"
#include "platform/core/font_metrics.h"
#include "editor/fake_metrics.h"

namespace pleko {

// Checks two things: the page measures that computePrintPageLayout derives from a printer's
// resolution, page size and margin plus the font, and how PrintPages cuts a text's display rows
// into numbered pages. Helpers build a 96-dpi page of a chosen row count and wrap settings. Each
// page's rows are dumped as strings, or collected as (line, start) pairs and compared with an
// independent walk of ScreenLayout::rowEnd, so each row must print exactly once and in order.
// PrintTo lets gtest show a PixelRect in failure messages.
void PrintTo(const PixelRect& r, std::ostream* out) { *out << '(' << r.left << ',' << r.top << ")-(" << r.right << ',' << r.bottom << ')'; }

namespace {

const std::string A = "\x82\xa0";  // a double-byte character

// Column width in screen pixels. Because pageOf uses 96 dpi for both screen and printer, one
// printable column is also CW printer pixels.
constexpr int CW = 9;
constexpr int FONT = 18;  // rows of 20 pixels

// A page of `rows` rows (screen and printer of 96 dpi) whose text area is `columns` columns wide with line
// numbers of up to three digits (the 40-pixel gutter and the 5-pixel right margin).
PrintPageLayout pageOf(int columns, int rows, int margin = 0) {
    // Worked example: pageOf(10, 3) is 40 + RIGHT_MARGIN + 90 pixels wide and (3 +
    // PRINT_RESERVED_ROWS) * 20 high. At scale 1 the reserve is taken back off, so rowsPerPage
    // comes out as exactly 3, which PagesCutByDisplayRows asserts.
    const PrinterPage printer{96, 96, 40 + RIGHT_MARGIN + CW * columns, (rows + PRINT_RESERVED_ROWS) * (FONT + 2), margin};
    return computePrintPageLayout(printer, FONT, CW);
}

LayoutSettings wrapAt(int column) {
    LayoutSettings s;
    s.wrapColumn = column;
    return s;
}

LayoutSettings atEdge() {
    LayoutSettings s;
    s.wrapAtEdge = true;
    return s;
}

// Every page's rows as "line:start-last" separated by blanks, pages separated by " / ".
std::string dumpPages(PrintPages& pages) {
    // Pages are numbered from 1. Only the first rowsLaidOut() entries of the shared layout's rows
    // belong to the page just laid out.
    std::string out;
    for (int p = 1; p <= pages.pageCount(); ++p) {
        if (p > 1) out += " /";
        EXPECT_TRUE(pages.layoutPage(p));
        for (int i = 0; i < pages.rowsLaidOut(); ++i) {
            const ScreenRow& r = pages.layout().rows()[i];
            // In the dumps, a wrapped row ends at the start of its last character, while a line's
            // last row ends at the line-end offset. So "1" dumps as 0:0-1, and the first
            // ten-letter row of a wrapped line dumps as 0:0-9.
            out += ' ' + std::to_string(r.ln) + ':' + std::to_string(r.stOfs) + '-' + std::to_string(r.lastOfs);
        }
    }
    return out;
}

// Every display row of the text in order, walked with the job's own row rules (independent of pages).
std::vector<std::pair<int, int>> allRows(const PrintPages& pages, const TextSource& text) {
    std::vector<std::pair<int, int>> rows;
    const ScreenLayout& layout = pages.layout();
    // Walks the lines the layout reports as visible and follows rowEnd until a row is not wrapped.
    // It never uses pagination, so it can serve as the reference for printedRows.
    for (int line = 0; line < layout.visibleLineCount(); ++line) {
        int start = 0;
        for (;;) {
            rows.emplace_back(line, start);
            const RowEnd e = layout.rowEnd(line, start);
            if (!e.wrapped) break;
            start = e.next;
        }
    }
    return rows;
}

// Gives the same (line, start) pairs as allRows, but taken page by page. If the two are equal, no
// row is lost, repeated or reordered across page breaks.
std::vector<std::pair<int, int>> printedRows(PrintPages& pages) {
    std::vector<std::pair<int, int>> rows;
    for (int p = 1; p <= pages.pageCount(); ++p) {
        pages.layoutPage(p);
        for (int i = 0; i < pages.rowsLaidOut(); ++i) rows.emplace_back(pages.layout().rows()[i].ln, pages.layout().rows()[i].stOfs);
    }
    return rows;
}

// Builds lines "1" to "n" with no trailing newline, so n lines always give n display rows when
// nothing wraps.
std::string numberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + (i < n ? "\n" : "");
    return text;
}

TEST(PrintPageLayoutTest, MeasuresFromPrinterAndFont) {
    struct Case {
        const char* name;
        PrinterPage printer;
        int fontHeight;
        int charWidth;
        PrintPageLayout want;
    } cases[] = {
        // 8 x 11 inches at 300 dpi: 768 x 1056 screen pixels, 1056 / 20 - 8 = 44 rows.
        {"letter-like at 300 dpi", {300, 96, 2400, 3300, 75}, 18, 9,
         {true, 300.0 / 96, 768, 1056, 20, 9, 44, 24, {18, 20, 750, 40}, {18, 996, 750, 1016}, 80}},
        // A4 printable 190 x 277 mm at 600 dpi: 718 x 1046; 40-pixel rows give 26 - 8 = 18.
        {"A4 at 600 dpi, font 38", {600, 96, 4488, 6543, 0}, 38, 19,
         {true, 6.25, 718, 1046, 40, 19, 18, 0, {38, 40, 680, 80}, {38, 926, 680, 966}, 160}},
        // Font height 200 on A6 landscape: no row fits after the reserve, one still prints.
        {"font 200 on A6 landscape", {600, 96, 3496, 2480, 0}, 200, 100,
         {true, 6.25, 559, 396, 202, 100, 1, 0, {200, 202, 359, 404}, {200, -210, 359, -8}, 808}},
    };
    // In every case the header runs from fontHeight to width minus fontHeight on the second row,
    // and bodyTop is four rows down. In the 300-dpi case the 75-pixel printer margin becomes a
    // 24-pixel leftMargin (75 / 3.125).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintPageLayout got = computePrintPageLayout(c.printer, c.fontHeight, c.charWidth);
        EXPECT_EQ(got.valid, c.want.valid);
        EXPECT_DOUBLE_EQ(got.scale, c.want.scale);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_EQ(got.rowHeight, c.want.rowHeight);
        EXPECT_EQ(got.charWidth, c.want.charWidth);
        EXPECT_EQ(got.rowsPerPage, c.want.rowsPerPage);
        EXPECT_EQ(got.leftMargin, c.want.leftMargin);
        EXPECT_EQ(got.header, c.want.header);
        EXPECT_EQ(got.footer, c.want.footer);
        EXPECT_EQ(got.bodyTop, c.want.bodyTop);
    }
}

TEST(PrintPageLayoutTest, NoResolutionOrPageIsNoJob) {
    const PrinterPage cases[] = {{0, 96, 2400, 3300, 0}, {300, 0, 2400, 3300, 0}, {300, 96, 0, 3300, 0}, {300, 96, 2400, 0, 0}};
    // Each case zeroes one of the two resolutions or one page dimension, and any one of them alone
    // makes the layout invalid.
    for (const PrinterPage& printer : cases) EXPECT_FALSE(computePrintPageLayout(printer, 18, 9).valid);
}

TEST(PrintPagesTest, PagesCutByDisplayRows) {
    struct Case {
        const char* name;
        std::string text;
        LayoutSettings settings;
        int rows;  // R
        int pages;
        const char* dump;
    } cases[] = {
        {"R lines fill one page", numberedLines(3), LayoutSettings{}, 3, 1, " 0:0-1 1:0-1 2:0-1"},
        {"R + 1 lines give a second page of one line", numberedLines(4), LayoutSettings{}, 3, 2,
         " 0:0-1 1:0-1 2:0-1 / 3:0-1"},
        {"2R + 1 lines: page 2 of 3 is full", numberedLines(7), LayoutSettings{}, 3, 3,
         " 0:0-1 1:0-1 2:0-1 / 3:0-1 4:0-1 5:0-1 / 6:0-1"},
        {"one empty line", "", LayoutSettings{}, 3, 1, " 0:0-0"},
        {"a wrapped line continues on the next page", "abcdefghijklmnopqrstuvwxyz\nz", wrapAt(10), 2, 2,
         " 0:0-9 0:10-19 / 0:20-26 1:0-1"},
        {"wrapping at the edge wraps at the printable width", std::string(25, 'x'), atEdge(), 2, 2,
         " 0:0-9 0:10-19 / 0:20-25"},
        // The width estimate counts 3 rows for this line; pushing a double-byte character makes 4.
        {"characters pushed to the next row are not lost", "a" + A + A + A + A + A, wrapAt(4), 2, 2,
         " 0:0-1 0:3-5 / 0:7-9 0:11-11"},
        {"1000-column breaks without wrapping", std::string(2500, 'x'), LayoutSettings{}, 2, 2,
         " 0:0-999 0:1000-1999 / 0:2000-2500"},
        {"fold-state trailer lines never print", "a\nb\n   \t   \t   \t   \t 3\n", LayoutSettings{}, 1, 2,
         " 0:0-1 / 1:0-1"},
    };
    plat::FixedFontMetrics font(CW, FONT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LinesText text(c.text);
        // Every case prints at a width of 10 columns. That is why wrapping at the edge cuts 25 x's
        // at offsets 10 and 20, just as wrapAt(10) does.
        PrintPages pages(text, c.settings, pageOf(10, c.rows), font);
        ASSERT_TRUE(pages.valid());
        EXPECT_EQ(pages.page().rowsPerPage, c.rows);
        EXPECT_EQ(pages.pageCount(), c.pages);
        EXPECT_EQ(dumpPages(pages), c.dump);
    }
}

TEST(PrintPagesTest, WithoutWrappingPagesAreLinesOverR) {
    plat::FixedFontMetrics font(CW, FONT);
    // With 44 rows per page and one row per line, the boundaries fall at multiples of 44: 44 lines
    // give 1 page, 45 give 2, 88 give 2, 89 give 3 and 300 give 7.
    for (int n : {1, 43, 44, 45, 88, 89, 300}) {
        SCOPED_TRACE(n);
        test::LinesText text(numberedLines(n));
        PrintPages pages(text, LayoutSettings{}, pageOf(60, 44), font);
        EXPECT_EQ(pages.pageCount(), (n - 1) / 44 + 1);
    }
}

// Lines 2 ... 5 folded into line 2's row; line 8 ... 9 into line 8's.
class TwoFolds : public FoldView {
public:
    // headEndOfs 0 makes each fold's head row end at offset 0, which is why the dump shows 2:0-0
    // and 8:0-0. nextLine is where printing resumes after the fold.
    TwoFolds() {
        first_.headEndOfs = 0;
        first_.mark = "[...]";
        first_.nextLine = 6;
        second_.headEndOfs = 0;
        second_.mark = "[...]";
        second_.nextLine = 10;
    }
    bool anyCollapsed() const override { return true; }
    const CollapsedFold* collapsedAt(int line) const override { return line == 2 ? &first_ : line == 8 ? &second_ : nullptr; }
    int hiddenLineCount() const override { return 4; }
    int previousShownLine(int line) const override { return line; }
    int lineAtShownRow(int64_t row) const override { return static_cast<int>(row); }
    int64_t shownRowOfLine(int line) const override { return line; }
    bool highlighted(int line) const override { return true; }  // the mouse's highlight never prints

private:
    CollapsedFold first_;
    CollapsedFold second_;
};

TEST(PrintPagesTest, CollapsedFoldPrintsAsItsRow) {
    plat::FixedFontMetrics font(CW, FONT);
    test::LinesText text(numberedLines(12));
    TwoFolds folds;
    PrintPages pages(text, LayoutSettings{}, pageOf(20, 3), font, nullptr, &folds);
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(dumpPages(pages), " 0:0-1 1:0-1 2:0-0 / 6:0-1 7:0-1 8:0-0 / 10:0-2 11:0-2");
    pages.layoutPage(1);
    EXPECT_TRUE(pages.layout().rows()[2].headsFold);
    // highlighted() returns true for every line, yet printed rows carry no fold highlight.
    EXPECT_FALSE(pages.layout().rows()[0].foldHilite);
}

TEST(PrintPagesTest, PageTooNarrowForACharacterPrintsNothing) {
    plat::FixedFontMetrics font(100, 200);
    test::LinesText text("abc");
    // 1200 printer pixels at 600 dpi scale by 6.25 to 192 screen pixels. The page layout itself is
    // still valid; it is PrintPages that finds no room for a 100-pixel character.
    const PrintPageLayout page = computePrintPageLayout({600, 96, 1200, 2480, 0}, 200, 100);  // 192 pixels wide
    ASSERT_TRUE(page.valid);
    PrintPages pages(text, LayoutSettings{}, page, font);
    EXPECT_FALSE(pages.valid());
    EXPECT_EQ(pages.pageCount(), 0);
    EXPECT_FALSE(pages.layoutPage(1));
}

TEST(PrintPagesTest, BigFontOnSmallPageStillPrintsEveryRow) {
    plat::FixedFontMetrics font(100, 200);
    test::LinesText text("ab\ncd\nef");
    PrintPages pages(text, atEdge(), computePrintPageLayout({600, 96, 3496, 2480, 0}, 200, 100), font);
    ASSERT_TRUE(pages.valid());
    // The measures test gives this page one row, so each of the three short lines takes a page of
    // its own.
    EXPECT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(printedRows(pages), allRows(pages, text));
}

// Seeded random texts, wrap settings, fonts and page sizes: each display row on exactly one page, in
// order, and no page's rows reaching its footer.
TEST(PrintPagesTest, RandomTextsPrintEveryRowOnce) {
    // The fixed seed makes the 60 rounds the same on every run, so a failing round can be
    // replayed.
    std::mt19937 rng(20261214);
    const std::string pieces[] = {"a", "bc", "\t", A, "\x83\x5c", " ", "xyzxyzxyz", std::string(120, 'q')};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string content;
        const int lines = std::uniform_int_distribution<int>(1, 80)(rng);
        for (int l = 0; l < lines; ++l) {
            const int n = std::uniform_int_distribution<int>(0, 12)(rng);
            for (int k = 0; k < n; ++k) content += pieces[std::uniform_int_distribution<int>(0, 7)(rng)];
            if (l + 1 < lines) content += '\n';
        }
        LayoutSettings settings;
        settings.tabWidth = std::uniform_int_distribution<int>(1, 8)(rng);
        settings.lineNumbers = rng() % 2 == 0;
        switch (rng() % 3) {
        case 0: settings.wrapAtEdge = true; break;
        case 1: settings.wrapColumn = std::uniform_int_distribution<int>(1, 60)(rng); break;
        default: break;
        }
        const int cw = std::uniform_int_distribution<int>(5, 14)(rng);
        const int height = std::uniform_int_distribution<int>(8, 40)(rng);
        std::unique_ptr<plat::FontMetrics> font;
        // About a third of the rounds use proportional metrics in which 'x' and 'q' differ in
        // width from the fallback, which exercises row cuts that are not multiples of one column
        // width.
        if (rng() % 3 == 0) font = std::make_unique<test::ProportionalMetrics>(std::map<char16_t, int>{{u'x', cw}, {u'q', cw + 3}}, cw - 1, height);
        else font = std::make_unique<plat::FixedFontMetrics>(cw, height);
        const PrinterPage printer{std::uniform_int_distribution<int>(96, 1200)(rng), 96,
                                  std::uniform_int_distribution<int>(2000, 9000)(rng),
                                  std::uniform_int_distribution<int>(2000, 12000)(rng), 0};
        const PrintPageLayout page = computePrintPageLayout(printer, font->height(), font->charWidth());
        test::LinesText text(content);
        PrintPages pages(text, settings, page, *font);
        // Texts whose settings leave no printable column give no job and are skipped rather than
        // checked.
        if (!pages.valid()) continue;
        EXPECT_EQ(printedRows(pages), allRows(pages, text));
        // Below the reserve, rowsPerPage is forced up to 1 and the footer can lie above the page
        // (the font 200 case puts it at -210), so the footer bound is checked only when real rows
        // fit.
        if (page.height / page.rowHeight > PRINT_RESERVED_ROWS) {
            EXPECT_LE(page.bodyTop + page.rowsPerPage * page.rowHeight, page.footer.top);
        }
    }
}

}  // namespace
}  // namespace pleko
