// ScreenLayout: vertical and horizontal scrolling, bringing a position into view, scroll-bar values.
#include <algorithm>
#include <climits>
#include <vector>

#include "editor/cp932_chars.h"
#include "editor/fold_view.h"
#include "editor/screen_layout.h"

namespace pleko {

namespace {

// Scrolls of more rows than this are made through the row sums instead of a walk.
constexpr int LONG_SCROLL = 4096;

// A candidate top kept by scrollUp: the line, the byte offset where the row starts, and the row's
// index within its line.
struct RowStart {
    int line;
    int ofs;
    int rowInLine;
};

}  // namespace

bool ScreenLayout::scrollDown(int n) {
    const int half = geom_.visibleRows / 2;
    // Refuses when the table does not reach the middle screen row, or when that row lies past the
    // end of the text (ln < 0).
    if (n <= 0 || !geom_.valid() || half >= filled_ || rows_[half].ln < 0) return false;
    if (n >= filled_) {
        // A jump through the row sums is taken only when no fold is collapsed; otherwise the rows
        // are walked.
        if (n > LONG_SCROLL && !foldsCollapsed()) {
            placeTopAtRow(topRow() + n);
            buildRows();
            return true;
        }
        // Walk on from the last row of the table, stopping at the last row of the text.
        while (n >= filled_) {
            const ScreenRow& last = rows_[filled_ - 1];
            if (!last.wrapped && last.ln + 1 >= visibleLineCount() && !last.headsFold) break;
            // Each pass moves the top to the table's last row and so advances filled_ - 1 rows.
            // With 30 rows and n = 100, n drops to 71, then 42, then 13. A step of 0, when the
            // table holds one row, ends the loop.
            const int step = filled_ - 1;
            // A row heading a collapsed fold stands for the fold, so the top goes to the line's
            // start instead of stOfs.
            top_ = {last.headsFold ? 0 : last.stOfs, last.ln};
            topRowInLine_ = last.rowInLine;
            buildRows();
            n -= step;
            if (step == 0) break;
        }
    }
    // At the end of the text n can still exceed the table; clamping lands the top on the last row
    // built.
    n = std::min(n, filled_ - 1);
    const ScreenRow& r = rows_[n];
    top_ = {r.headsFold ? 0 : r.stOfs, r.ln};
    topRowInLine_ = r.rowInLine;
    buildRows();
    return true;
}

bool ScreenLayout::scrollUp(int n) {
    if (n <= 0 || !text_ || (top_.line == 0 && top_.offset == 0)) return false;
    if (settings_.foldDisplay) {
        // One shown line per row; hidden lines never become the top.
        int line = top_.line;
        for (int i = 0; i < n && line > 0; ++i)
            line = foldsCollapsed() ? std::max(0, folds_->previousShownLine(line)) : line - 1;
        top_ = {0, line};
        topRowInLine_ = 0;
    } else if (n > LONG_SCROLL) {
        placeTopAtRow(std::max<int64_t>(0, topRow() - n));
    } else {
        // Re-flow the n lines before the top line and the top line up to the top, keeping the starts of
        // the last n rows before the top; the oldest of them becomes the new top.
        std::vector<RowStart> window(n);
        int64_t seen = 0;
        for (int line = std::max(top_.line - n, 0); line <= top_.line; ++line) {
            const std::vector<int>* starts = longLineRowStarts(line);
            if (starts) {
                for (int k = 0; k < static_cast<int>(starts->size()); ++k) {
                    if (line == top_.line && (*starts)[k] >= top_.offset) break;
                    // The window is a ring: slot seen % n overwrites the oldest start once n are
                    // held.
                    window[seen++ % n] = {line, (*starts)[k], k};
                }
                continue;
            }
            const std::string_view text = lineText(line);
            int ofs = 0;
            for (int k = 0;; ++k) {
                // On the top line only rows starting before the top offset lie above the top.
                if (line == top_.line && ofs >= top_.offset) break;
                window[seen++ % n] = {line, ofs, k};
                const RowEnd e = rules_.rowEnd(text, isLastLine(line), ofs);
                if (!e.wrapped) break;
                ofs = e.next;
            }
        }
        if (seen == 0) return false;
        // With 7 starts seen and n = 3, starts 4, 5 and 6 fill slots 1, 2 and 0, and the oldest,
        // 4, is in slot 7 % 3 = 1. With fewer than n, slot 0 holds the first start, so the scroll
        // goes as far up as the lines reach.
        const RowStart& s = seen >= n ? window[seen % n] : window[0];
        top_ = {s.ofs, s.line};
        topRowInLine_ = s.rowInLine;
    }
    topStale_ = false;
    buildRows();
    return true;
}

void ScreenLayout::setTop(int line, int ofs) {
    top_ = {ofs, line};
    // snapTop runs before buildRows because the rows are laid out from the top.
    snapTop();
    buildRows();
}

bool ScreenLayout::ensureVisible(int line, int ofs, int margin) {
    if (!text_ || !geom_.valid() || line < 0 || line >= visibleLineCount()) return false;
    const int start = rowStartOf(line, ofs);
    const int col = displayColumn(line, start, ofs);
    const int shownRow = screenRowOf(line, ofs);
    const bool rowOnScreen = shownRow >= 0 && shownRow < geom_.visibleRows;
    const int visible = geom_.visibleColumns;
    const bool columnOnScreen = col >= hscroll_ && col <= hscroll_ + visible - 1;
    if (rowOnScreen && columnOnScreen) return false;

    if (!columnOnScreen) {
        if (col < visible) {
            hscroll_ = 0;
        } else {
            // A margin wider than the screen is cut down: with 80 visible columns a margin of 90
            // becomes 76.
            if (margin > visible - 2) margin = visible - 4;
            // The first offset after the row start from which the position plus the margin fits.
            const std::string_view text = lineText(line);
            const int tab = settings_.tabWidth;
            int o = start;
            int from = 0;
            // Adds display widths from the row start, with a tab going to the next tab stop (5
            // goes to 8 with width 4). It stops at the first place where col - from + margin <
            // visible; with col 100, visible 80 and margin 4, that is the first from above 24.
            while (o < ofs) {
                const int n = charLengthAt(text, o);
                from += text[o] == '\t' ? tab - from % tab : n;
                o += n;
                if (col - from + margin < visible) break;
            }
            hscroll_ = std::max(0, from);
        }
    }
    if (!rowOnScreen) {
        // The line of the last row on screen, or the top line when no row is filled.
        const int lastShown = filled_ > 0 ? rows_[std::min(filled_, geom_.visibleRows) - 1].ln : top_.line;
        if (line < top_.line || line > lastShown) {
            // The target line goes about half a screen below the new top.
            top_ = {0, std::max(0, line - geom_.visibleRows / 2)};
            topRowInLine_ = 0;
        } else {
            // On a line already on screen (or the top line) but off the rows shown: its row goes on top.
            top_ = {start, line};
        }
        snapTop();
    }
    buildRows();
    return true;
}

// ---- horizontal ----

int ScreenLayout::adjustHorz(int col, int scroll, int visibleColumns, int tabWidth) {
    // Left of the view scrolls to col - tabWidth; right of it scrolls to col + tabWidth -
    // visibleColumns. With col 100, scroll 0, 80 columns and tab 4, the result is 24; it never
    // goes below 0.
    int s = scroll;
    if (col < scroll) s = col - tabWidth;
    else if (col > visibleColumns && col > scroll + visibleColumns) s = col + tabWidth - visibleColumns;
    return std::max(0, s);
}

void ScreenLayout::setHorizontalScroll(int columns) { hscroll_ = settings_.wrapAtEdge ? 0 : std::max(0, columns); }

bool ScreenLayout::scrollColumns(int columns) {
    // Rightward scrolling stops once the right edge would reach 4 columns past the widest line.
    if (columns > 0 && hscroll_ + geom_.visibleColumns + columns >= longestWidth() + 4) return false;
    const int before = hscroll_;
    setHorizontalScroll(hscroll_ + columns);
    return hscroll_ != before;
}

void ScreenLayout::horizontalThumb(int pos) {
    const ScrollBarState bar = horizontalBar();
    if (bar.max <= 0) return;
    // Maps the thumb from the pixel range to columns. With longest 100 and cw 8, max is 820, so
    // pos 410 gives 108 * 410 / 820 = 54. The 64-bit product keeps it from overflowing.
    setHorizontalScroll(static_cast<int>(static_cast<int64_t>(longestWidth() + 8) * pos / bar.max));
}

bool ScreenLayout::scrollToCaretX(int x, int cellIndex) {
    if (settings_.wrapAtEdge) return false;
    const int cw = geom_.cw;
    const int span = geom_.textWidth - geom_.gutter;
    const int s = hscroll_ * cw;
    int next = hscroll_;
    // Past the right edge, the caret ends up at the edge: with cw 8, span 600 and x 700, next is
    // 100 / 8 = 12.
    if (x - s > span) next = (x - span) / cw;
    else if (x <= s) next = cellIndex - settings_.tabWidth <= 0 ? 0 : x / cw - settings_.tabWidth;
    next = std::max(0, next);
    if (next == hscroll_) return false;
    hscroll_ = next;
    return true;
}

// ---- scroll bars ----

ScrollBarState ScreenLayout::verticalBar() const {
    ScrollBarState bar;
    const int64_t total = totalRows();
    // Rows are 64-bit, so the maximum and the position are clamped to INT_MAX.
    bar.visible = geom_.valid() && total > geom_.visibleRows;
    bar.max = static_cast<int>(std::min<int64_t>(total, INT_MAX));
    bar.page = geom_.visibleRows;
    bar.pos = static_cast<int>(std::min<int64_t>(topRow(), INT_MAX));
    return bar;
}

ScrollBarState ScreenLayout::horizontalBar() const {
    ScrollBarState bar;
    const int longest = longestWidth();
    bar.visible = geom_.valid() && !settings_.wrapAtEdge && geom_.visibleColumns - 1 < longest;
    // The bar counts in pixels: 20 pixels past the widest line, one column more than the text
    // width per page.
    bar.max = longest * geom_.cw + 20;
    bar.page = geom_.textWidth + geom_.cw;
    bar.pos = hscroll_ * geom_.cw;
    return bar;
}

}  // namespace pleko
