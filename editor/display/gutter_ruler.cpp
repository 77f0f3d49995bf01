/*
 * Builds the gutter and ruler part of a display list by appending fills, lines, boxes and texts to
 * a DisplayList. addGutterAndRuler runs addGutter over the painted rows and then addRuler.
 * addGutter paints the fold strip at the gutter's right edge and the number area to its left. It
 * then walks the painted rows, adding fold and bookmark boxes only on a line's first row, and line
 * numbers unless the accessibility assist overlay takes the gutter to number its candidates.
 * addRuler adds the wrap-column guide and, when the ruler setting is on, ticks, column numbers and
 * the caret-column mark. Printing drops the strip backgrounds, fold boxes, bookmarks, guide, ruler
 * background and caret mark, but keeps the line numbers and ticks.
 */
#include "editor/display/gutter_ruler.h"

#include <string>

#include "editor/display/render_hooks.h"
#include "editor/layout/fold_view.h"
#include "editor/layout/screen_layout.h"

namespace pleko {

namespace {

// Ticks rise from this y up to 0 (long) or 5 (short), and the ruler background and caret-column
// mark span y 0 down to it.
constexpr int RULER_BASE = 10;  // y of the ruler's base line
constexpr int FOLD_BOX_SIZE = 8;

// The fold strip's box beside a region's first row: "-" while expanded, "+" while collapsed.
void addFoldBox(FoldView::StripBox box, int strip, int top, int rowHeight, DisplayList& out) {
    // Centres the box in the strip and in the row: with a row height of 20 the box top sits (20 -
    // 8) / 2 = 6 pixels below the row top.
    const int x0 = strip + (FOLD_STRIP_WIDTH - FOLD_BOX_SIZE) / 2;
    const int y0 = top + (rowHeight - FOLD_BOX_SIZE) / 2;
    const int x1 = x0 + FOLD_BOX_SIZE;
    const int y1 = y0 + FOLD_BOX_SIZE;
    // The four edges form the frame. The minus bar is inset 2 pixels from the left and 1 from the
    // right, and the vertical bar added for a collapsed region turns it into a plus.
    out.lines.push_back({x0, y0, x1, y0, GUTTER_RULE_COLOR, 1});
    out.lines.push_back({x1, y0, x1, y1, GUTTER_RULE_COLOR, 1});
    out.lines.push_back({x1, y1, x0, y1, GUTTER_RULE_COLOR, 1});
    out.lines.push_back({x0, y1, x0, y0, GUTTER_RULE_COLOR, 1});
    const int xm = (x0 + x1) / 2;
    const int ym = (y0 + y1) / 2;
    out.lines.push_back({x0 + 2, ym, x1 - 1, ym, TEXT_COLOR, 1});
    if (box == FoldView::StripBox::Collapsed) out.lines.push_back({xm, y0 + 2, xm, y1 - 1, TEXT_COLOR, 1});
}

void addGutter(const ScreenLayout& layout, const RenderHooks& hooks, const RenderOptions& options, int rows,
               DisplayList& out) {
    const ViewGeometry& g = layout.geometry();
    // The y just below the last painted row: a top of 10 with 30 rows of 20 gives 610, so the
    // gutter fills stop there rather than at the client height.
    const int bottom = g.top + rows * g.rowHeight;
    // The strip is cut from the gutter's right end, leaving x 0 up to strip for the numbers; a
    // zero gutter leaves nothing to paint.
    if (!options.printing && g.gutter > 0) {
        const int strip = g.gutter - FOLD_STRIP_WIDTH;
        out.fills.push_back({{strip, 0, g.gutter, bottom}, FOLD_STRIP_COLOR});
        out.fills.push_back({{0, 0, strip, bottom}, GUTTER_COLOR});
        out.lines.push_back({strip, 0, strip, bottom, GUTTER_RULE_COLOR, 1});
    }
    // The overlay replaces the gutter's own numbering only while accessibility is on and the list
    // is shown; it also suppresses bookmarks and normal numbers in the row loop.
    const bool overlay = options.assistListShown && options.accessibility;
    const bool numbers = layout.settings().lineNumbers;
    if (overlay) {
        // The gutter numbers the rows of the input-assist list drawn over the text.
        const bool scrolled = options.assistTotal > options.assistRows;
        for (int i = 0; i < options.assistRows; ++i) {
            // Numbers count from 1 after the first visible candidate, but from 10 once the list
            // holds more candidates than it shows: assistFirst 0 with 5 of 12 shown gives 10 to
            // 14.
            const int number = options.assistFirst + i + (scrolled ? 10 : 1);
            // With hideText set, the numbers are drawn in BACKGROUND_COLOR.
            out.texts.push_back({g.cw / 2, g.top + i * g.rowHeight + 1, std::to_string(number),
                                 options.hideText ? BACKGROUND_COLOR : LINE_NUMBER_COLOR, TextFont::LineNumber});
        }
    }
    // A null pointer switches fold boxes off for the whole loop: either the fold display setting
    // is off or the list is for printing.
    const FoldView* folds = layout.settings().foldDisplay && !options.printing ? layout.foldView() : nullptr;
    // Holds the previous row's line; -1 makes row 0 a line start. Continuation rows of a wrapped
    // line share its ln, so they get no fold box or bookmark, yet repeat the plain line number.
    int previous = -1;
    for (int i = 0; i < rows; ++i) {
        // Relies on layout.rows() holding at least `rows` entries.
        const ScreenRow& row = layout.rows()[i];
        const int top = g.top + i * g.rowHeight;
        // The box is placed at gutter - FOLD_STRIP_WIDTH, so it needs a gutter wider than the
        // strip.
        if (folds && row.ln != previous && g.gutter > FOLD_STRIP_WIDTH) {
            const FoldView::StripBox box = folds->stripBox(row.ln);
            if (box != FoldView::StripBox::None) addFoldBox(box, g.gutter - FOLD_STRIP_WIDTH, top, g.rowHeight, out);
        }
        const bool marked = !options.printing && !overlay && row.ln != previous && hooks.bookmarks &&
                            hooks.bookmarks->isBookmarked(row.ln);
        previous = row.ln;
        // Line numbers are 1-based: ln 0 is shown as 1, formatted to g.digits.
        const std::string number = formatLineNumber(row.ln + 1, g.digits);
        if (marked) {
            // With numbers shown, the bookmark box runs from x 0 to 8 pixels short of the gutter
            // edge, with the number redrawn over it in BOOKMARK_NUMBER_COLOR; without numbers it
            // is a 6-pixel tab.
            const int right = numbers ? g.gutter - 8 : 6;
            out.boxes.push_back({{0, top, right, top + g.rowHeight}, BoxKind::Bookmark, BOOKMARK_COLOR, TEXT_COLOR});
            if (numbers && !overlay) out.texts.push_back({g.cw / 2, top + 1, number, BOOKMARK_NUMBER_COLOR, TextFont::LineNumber});
        } else if (numbers && !overlay) {
            out.texts.push_back({g.cw / 2, top + 1, number, LINE_NUMBER_COLOR, TextFont::LineNumber});
        }
    }
}

void addRuler(const ScreenLayout& layout, const RenderOptions& options, DisplayList& out) {
    const ViewGeometry& g = layout.geometry();
    const int hs = layout.horizontalScroll();
    const int wrap = layout.settings().wrapColumn;
    if (!options.printing && wrap < hs + g.visibleColumns) {
        // The guide sits at the right edge of column wrap: wrap 80, hs 0, cw 8 and gutter 40 give
        // x = 81 * 8 + 40 = 688. It is added only when wrap lies before hs + visibleColumns.
        const int x = (wrap - hs + 1) * g.cw + g.gutter;
        out.lines.push_back({x, g.top, x, out.clientHeight, WRAP_GUIDE_COLOR, 1});
    }
    if (!layout.settings().ruler) return;
    if (!options.printing) out.fills.push_back({{g.gutter, 0, out.clientWidth, RULER_BASE}, RULER_BACKGROUND});
    // The base line reaches one cell past the visible columns, matching the visibleColumns + 1
    // ticks of the loop below.
    out.lines.push_back({g.gutter, RULER_BASE, g.gutter + (g.visibleColumns + 1) * g.cw, RULER_BASE, RULER_MARK_COLOR, 1});
    for (int i = 0; i <= g.visibleColumns; ++i) {
        const int c = hs + i;
        const int x = g.gutter + i * g.cw;
        // Every tenth document column and the first visible one get a long tick and a number, so
        // the left edge is always labelled: with hs 23 the labels are 23, 30, 40 and so on.
        const bool longTick = c % 10 == 0 || i == 0;
        out.lines.push_back({x, RULER_BASE, x, longTick ? 0 : 5, RULER_MARK_COLOR, 1});
        if (longTick) out.texts.push_back({x + 2, 2, std::to_string(c), RULER_MARK_COLOR, TextFont::Ruler});
    }
    if (!options.printing && options.caretColumn >= 0) {
        // The mark is one cell wide at the caret's column relative to the scroll. It is stored as
        // a rectangle in out.caretColumn rather than added to a list.
        const int x = (options.caretColumn - hs) * g.cw + g.gutter;
        out.caretColumn = PixelRect{x, 0, x + g.cw, RULER_BASE};
    }
}

}  // namespace

// The ruler code reads out.clientWidth and out.clientHeight, so these must be set before this
// call. Gutter items are appended before ruler items in each list.
void addGutterAndRuler(const ScreenLayout& layout, const RenderHooks& hooks, const RenderOptions& options,
                       int paintedRows, DisplayList& out) {
    addGutter(layout, hooks, options, paintedRows, out);
    addRuler(layout, options, out);
}

}  // namespace pleko
