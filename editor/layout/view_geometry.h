#pragma once
// ViewGeometry: the text pane's margins, text area and the rows and columns that fit, derived from the
// client size, the font and the display options at every layout.
#include <cstdint>
#include <string>

#include "editor/layout/font_measure.h"

namespace pleko {

// Fixed measures of the pane, in pixels unless named otherwise.
constexpr int NO_WRAP_COLUMN = 1000;     // wrap column meaning "no wrapping"; also the longest row
constexpr int RIGHT_MARGIN = 5;
constexpr int TOP_MARGIN_WITH_RULER = 14;
constexpr int TOP_MARGIN_PLAIN = 4;
constexpr int MIN_GUTTER_WIDTH = 40;     // with line numbers
constexpr int PLAIN_GUTTER_WIDTH = 18;   // without line numbers
constexpr int FOLD_STRIP_WIDTH = 12;
constexpr int ROW_RESERVE = 4;           // rows laid out beyond the visible ones
constexpr int PRINT_TOP_ROWS = 4;        // a printed page's first row starts this many row heights down

struct GeometryInput {
    int clientWidth = 0;
    int clientHeight = 0;
    bool lineNumbers = true;
    bool ruler = true;
    int64_t totalRows = 0;     // display rows of the whole text (decides the gutter's digits)
    // Printing: the client is the page (in screen pixels), the first row starts four row heights down,
    // the page holds printerRows rows whatever its height, and the gutter uses twice the left margin.
    bool printing = false;
    int printerMargin = 0;     // printing: the page's left margin
    int printerRows = 0;       // printing: rows on the page
};

struct ViewGeometry {
    int cw = 1;
    int rowHeight = 2;          // font height + 2
    int gutter = 0;             // G: left margin before the text origin
    int top = 0;                // T: top margin above the first row
    int textWidth = 0;          // W
    int textHeight = 0;         // H
    int visibleColumns = 0;
    int visibleRows = 0;        // R; 0 = too small: nothing is laid out or drawn
    int digits = 1;             // line-number digits
    bool printing = false;      // laid out for a printed page: exactly visibleRows rows are drawn

    bool valid() const noexcept { return visibleRows > 0; }
};

// Digits of the line numbers for a text of totalRows display rows: at least 1.
int lineNumberDigits(int64_t totalRows);
// Line number right-aligned in `digits` positions followed by a blank ("  7 " for 3 digits).
std::string formatLineNumber(int number, int digits);

ViewGeometry computeGeometry(const GeometryInput& in, const FontMeasure& font);

}  // namespace pleko
