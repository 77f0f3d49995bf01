// ScreenLayout: vertical and horizontal scrolling, bringing a position into view, scroll-bar values.
#include <algorithm>
#include <climits>
#include <vector>

#include "editor/layout/fold_view.h"
#include "editor/layout/screen_layout.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

// Scrolls of more rows than this are made through the row sums instead of a walk.
constexpr int LONG_SCROLL = 4096;

struct RowStart {
    int line;
    int ofs;
    int rowInLine;
};

}  // namespace

bool ScreenLayout::scrollDown(int n) {
    const int half = geom_.visibleRows / 2;
    if (n <= 0 || !geom_.valid() || half >= filled_ || rows_[half].ln < 0) return false;
    if (n >= filled_) {
        if (n > LONG_SCROLL && !foldsCollapsed()) {
            placeTopAtRow(topRow() + n);
            buildRows();
            return true;
        }
        // Walk on from the last row of the table, stopping at the last row of the text.
        while (n >= filled_) {
            const ScreenRow& last = rows_[filled_ - 1];
            if (!last.wrapped && last.ln + 1 >= visibleLineCount() && !last.headsFold) break;
            const int step = filled_ - 1;
            placeTop({last.headsFold ? 0 : last.stOfs, last.ln}, last.rowInLine);
            buildRows();
            n -= step;
            if (step == 0) break;
        }
    }
    n = std::min(n, filled_ - 1);
    const ScreenRow& r = rows_[n];
    placeTop({r.headsFold ? 0 : r.stOfs, r.ln}, r.rowInLine);
    buildRows();
    return true;
}

bool ScreenLayout::scrollUp(int n) {
    const TextPosition top = view_.top;
    if (n <= 0 || !text_ || (top.line == 0 && top.offset == 0)) return false;
    if (settings_.foldDisplay) {
        // One shown line per row; hidden lines never become the top.
        int line = top.line;
        for (int i = 0; i < n && line > 0; ++i)
            line = foldsCollapsed() ? std::max(0, folds_->previousShownLine(line)) : line - 1;
        placeTop({0, line}, 0);
    } else if (n > LONG_SCROLL) {
        placeTopAtRow(std::max<int64_t>(0, topRow() - n));
    } else {
        // Re-flow the n lines before the top line and the top line up to the top, keeping the starts of
        // the last n rows before the top; the oldest of them becomes the new top.
        std::vector<RowStart> window(n);
        int64_t seen = 0;
        for (int line = std::max(top.line - n, 0); line <= top.line; ++line) {
            const std::vector<int>* starts = longLineRowStarts(line);
            if (starts) {
                for (int k = 0; k < static_cast<int>(starts->size()); ++k) {
                    if (line == top.line && (*starts)[k] >= top.offset) break;
                    window[seen++ % n] = {line, (*starts)[k], k};
                }
                continue;
            }
            const std::string_view text = lineText(line);
            int ofs = 0;
            for (int k = 0;; ++k) {
                if (line == top.line && ofs >= top.offset) break;
                window[seen++ % n] = {line, ofs, k};
                const RowEnd e = rules_.rowEnd(text, isLastLine(line), ofs);
                if (!e.wrapped) break;
                ofs = e.next;
            }
        }
        if (seen == 0) return false;
        const RowStart& s = seen >= n ? window[seen % n] : window[0];
        placeTop({s.ofs, s.line}, s.rowInLine);
    }
    topStale_ = false;
    buildRows();
    return true;
}

void ScreenLayout::setTop(int line, int ofs) {
    view_.top = {ofs, line};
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
    const bool columnOnScreen = col >= view_.horizontal && col <= view_.horizontal + visible - 1;
    if (rowOnScreen && columnOnScreen) return false;

    if (!columnOnScreen) {
        if (col < visible) {
            view_.horizontal = 0;
        } else {
            if (margin > visible - 2) margin = visible - 4;
            // The first offset after the row start from which the position plus the margin fits.
            const std::string_view text = lineText(line);
            const int tab = settings_.tabWidth;
            int o = start;
            int from = 0;
            while (o < ofs) {
                const int n = plat::charLength(text, o);
                from += text[o] == '\t' ? tab - from % tab : n;
                o += n;
                if (col - from + margin < visible) break;
            }
            view_.horizontal = std::max(0, from);
        }
    }
    if (!rowOnScreen) {
        const int lastShown = filled_ > 0 ? rows_[std::min(filled_, geom_.visibleRows) - 1].ln : view_.top.line;
        if (line < view_.top.line || line > lastShown) {
            placeTop({0, std::max(0, line - geom_.visibleRows / 2)}, 0);
        } else {
            // On a line already on screen (or the top line) but off the rows shown: its row goes on top.
            view_.top = {start, line};
        }
        snapTop();
    }
    buildRows();
    return true;
}

// ---- horizontal ----

void ScreenLayout::setHorizontalScroll(int columns) { view_.horizontal = settings_.wrapAtEdge ? 0 : std::max(0, columns); }

bool ScreenLayout::scrollColumns(int columns) {
    if (columns > 0 && view_.horizontal + geom_.visibleColumns + columns >= longestWidth() + 4) return false;
    const int before = view_.horizontal;
    setHorizontalScroll(view_.horizontal + columns);
    return view_.horizontal != before;
}

void ScreenLayout::horizontalThumb(int pos) {
    const ScrollBarState bar = horizontalBar();
    if (bar.max <= 0) return;
    setHorizontalScroll(static_cast<int>(static_cast<int64_t>(longestWidth() + 8) * pos / bar.max));
}

// ---- scroll bars ----

ScrollBarState ScreenLayout::verticalBar() const {
    ScrollBarState bar;
    const int64_t total = totalRows();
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
    bar.max = longest * geom_.cw + 20;
    bar.page = geom_.textWidth + geom_.cw;
    bar.pos = view_.horizontal * geom_.cw;
    return bar;
}

}  // namespace pleko
