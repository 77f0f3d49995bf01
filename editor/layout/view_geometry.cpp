/*
 * Works out the text pane's geometry from the client size, the font metrics and the display
 * options. The top margin, the gutter and the text area come first; the visible rows and columns
 * are then divided out of the text area. On screen the rows follow from the text height, while a
 * printed page takes its row count from the input. A visibleRows of 0 marks a pane too small to
 * lay out.
 */
#include "editor/layout/view_geometry.h"

#include <algorithm>
#include <cstdio>

namespace pleko {

// Divides by 10 until below 10, so 12345 gives 5, and 0 or a negative count gives 1.
int lineNumberDigits(int64_t totalRows) {
    int digits = 1;
    for (int64_t v = totalRows; v >= 10; v /= 10) ++digits;
    return digits;
}

std::string formatLineNumber(int number, int digits) {
    char buf[32];
    // The field width is clamped to 1 ... 19 so the padded number and the blank fit the 32-byte
    // buffer.
    std::snprintf(buf, sizeof buf, "%*d ", std::clamp(digits, 1, 19), number);
    return buf;
}

ViewGeometry computeGeometry(const GeometryInput& in, const FontMeasure& font) {
    ViewGeometry g;
    g.cw = font.cw();
    g.rowHeight = font.rowHeight();
    g.printing = in.printing;
    g.top = in.printing ? PRINT_TOP_ROWS * g.rowHeight : in.ruler ? TOP_MARGIN_WITH_RULER : TOP_MARGIN_PLAIN;
    g.digits = lineNumberDigits(in.totalRows);
    if (in.lineNumbers) {
        // One more position than there are digits, and never fewer than 2; 3 digits give 4
        // positions.
        const int positions = std::max(2, g.digits + 1);
        const int side = in.printing ? 2 * in.printerMargin : g.cw / 2;
        g.gutter = std::max(MIN_GUTTER_WIDTH, font.digitWidth() * positions + g.cw / 2 + side);
    } else {
        g.gutter = in.printing ? 2 * in.printerMargin : PLAIN_GUTTER_WIDTH;
    }
    g.textWidth = in.clientWidth - g.gutter - RIGHT_MARGIN;
    g.textHeight = in.clientHeight - g.top;
    g.visibleColumns = std::max(0, g.textWidth / g.cw);
    if (in.printing) {
        // The page's rows were counted by the page layout; a page too narrow for one double-byte
        // character cannot be printed.
        g.visibleRows = g.textWidth < 2 * g.cw ? 0 : std::max(0, in.printerRows);
        return g;
    }
    g.visibleRows = std::max(0, g.textHeight / g.rowHeight);
    // Any of these makes the geometry invalid: less than one row of height, or a text area
    // narrower than the gutter plus the right margin plus one character, or narrower than two
    // characters.
    if (g.textHeight < g.rowHeight || g.textWidth < g.gutter + RIGHT_MARGIN + g.cw || g.textWidth < 2 * g.cw)
        g.visibleRows = 0;
    return g;
}

}  // namespace pleko
