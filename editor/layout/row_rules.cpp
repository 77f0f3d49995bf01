/*
 * Implements the row-break rule and the walks built on it. Each walk steps one character at a time
 * with plat::charLength and sizes it with charUnits at the current unit position, so tabs stop at
 * multiples of tabUnits_. rowEnd is where rows break: rowStartOf, rowStartAt, offsetAtColumn and
 * offsetAtGoal call it, while displayColumn repeats its decision inline so its count restarts
 * where rowEnd would break.
 */
#include "editor/layout/row_rules.h"

#include <algorithm>
#include <cstring>

#include "platform/core/cp932.h"

namespace pleko {

// Units per column are cw only for a proportional layout that has a font, so a tab there spans tab
// width x cw pixels; without a font prop_ stays false and fixed-pitch rules apply.
RowRules::RowRules(int tabWidth, int wrapColumn, const FontMeasure* font, bool proportional)
    : tab_(std::max(1, tabWidth)),
      wrap_(std::max(1, wrapColumn)),
      cw_(font ? font->cw() : 1),
      upc_(proportional && font ? font->cw() : 1),
      tabUnits_(tab_ * upc_),
      prop_(proportional && font != nullptr),
      font_(font) {}

int RowRules::lineWidth(std::string_view line) const {
    const int len = static_cast<int>(line.size());
    if (!prop_) {
        // Fixed pitch: every byte but a tab is one column (a double-byte character is two bytes and two
        // columns), so only the tabs need a look, unless a lead byte stands right before one and might
        // take it as its second byte: then the line is walked.
        int col = 0;
        for (int pos = 0;;) {
            const void* hit = std::memchr(line.data() + pos, '\t', line.size() - pos);
            if (hit == nullptr) return col + len - pos;
            const int tab = static_cast<int>(static_cast<const char*>(hit) - line.data());
            // A lead byte before the tab would take the tab as its trail byte, so the fast count
            // is dropped and the full walk below starts over from 0.
            if (tab > 0 && plat::isLeadByte(static_cast<uint8_t>(line[tab - 1]))) break;
            col += tab - pos;
            // With tab width 4, "ab\tc" brings col to 2, the tab lifts it to 4, and the return
            // adds the one byte after it, giving 5.
            col += tab_ - col % tab_;
            pos = tab + 1;
        }
    }
    int u = 0;
    for (int i = 0; i < len;) {
        const int n = plat::charLength(line, i);
        u += charUnits(line.data() + i, n, u);
        i += n;
    }
    return u;
}

RowEnd RowRules::rowEnd(std::string_view line, bool lastLine, int start) const {
    const int len = static_cast<int>(line.size());
    const int limit = wrapUnits();
    int u = 0;
    int prev = start;
    for (int i = std::max(0, start); i < len;) {
        const int n = plat::charLength(line, i);
        const bool tab = line[i] == '\t';
        const int w = charUnits(line.data() + i, n, u);
        // A row breaks as soon as its width reaches the limit. With a limit of 10 and u at 8, a
        // two-unit character fills the row and ends it; with u at 9 it would reach 11, so it opens
        // the next row and prev becomes this row's last.
        if (u + w >= limit) {
            // A character that overshoots moves to the next row, unless it is a tab (cut at the row end)
            // or the first of the row (a row always takes at least one character).
            if (u + w > limit && !tab && i > start) return {i, prev, true, false};
            return {i + n, i, true, false};
        }
        u += w;
        prev = i;
        i += n;
    }
    return {0, len, false, lastLine};
}

int RowRules::rowStartOf(std::string_view line, bool lastLine, int ofs, int* rowIndex) const {
    int start = 0;
    int row = 0;
    for (;;) {
        const RowEnd e = rowEnd(line, lastLine, start);
        if (!e.wrapped || ofs < e.next) break;
        start = e.next;
        ++row;
    }
    if (rowIndex) *rowIndex = row;
    return start;
}

int RowRules::rowStartAt(std::string_view line, bool lastLine, int row, int* actualRow) const {
    int start = 0;
    int r = 0;
    for (; r < row; ++r) {
        const RowEnd e = rowEnd(line, lastLine, start);
        if (!e.wrapped) break;
        start = e.next;
    }
    if (actualRow) *actualRow = r;
    return start;
}

// Units decide the breaks as in rowEnd, while col counts display columns, which differ from units
// in a proportional layout; an overshooting character restarts col at its own width, any other
// break restarts it at 0.
int RowRules::displayColumn(std::string_view line, int rowStart, int ofs) const {
    const int len = static_cast<int>(line.size());
    const int limit = wrapUnits();
    const int start = std::max(0, rowStart);
    int rowBegin = start;
    int u = 0;
    int col = 0;
    for (int i = start; i < len && i < ofs;) {
        const int n = plat::charLength(line, i);
        const bool tab = line[i] == '\t';
        const int w = charUnits(line.data() + i, n, u);
        const int c = tab ? tab_ - col % tab_ : n;
        if (u + w >= limit) {
            if (u + w > limit && !tab && i > rowBegin) {
                // The character opens the next row.
                rowBegin = i;
                u = w;
                col = c;
            } else {
                rowBegin = i + n;
                u = 0;
                col = 0;
            }
        } else {
            u += w;
            col += c;
        }
        i += n;
    }
    return col;
}

// Counting stops before e.last, so a column past the row's end yields the row's last character or
// the line end. With tab width 4 and row "a\tb", col 2 gives offset 1, since the tab's end column
// 4 is the first above 2.
int RowRules::offsetAtColumn(std::string_view line, bool lastLine, int rowStart, int col) const {
    const int start = std::max(0, rowStart);
    const RowEnd e = rowEnd(line, lastLine, start);
    int c = 0;
    int i = start;
    while (i < e.last) {
        const int n = plat::charLength(line, i);
        c += line[i] == '\t' ? tab_ - c % tab_ : n;
        if (c > col) return i;
        i += n;
    }
    return e.last;
}

int RowRules::offsetAtGoal(std::string_view line, bool lastLine, int rowStart, int goalCol) const {
    const int start = std::max(0, rowStart);
    if (goalCol <= 0) return start;
    const RowEnd e = rowEnd(line, lastLine, start);
    // The goal is kept in pixels and compared in 64 bits so goalCol x cw cannot overflow; in fixed
    // pitch, cw 8 and goal 3 give 24 pixels, reached after three single-byte characters.
    const long long target = static_cast<long long>(goalCol) * cw_;
    const int ppu = pixelsPerUnit();
    int u = 0;
    for (int i = start; i < e.last;) {
        const int n = plat::charLength(line, i);
        u += charUnits(line.data() + i, n, u);
        i += n;
        if (static_cast<long long>(u) * ppu >= target) return std::min(i, e.last);
    }
    return e.last;
}

int RowRules::pixelX(std::string_view line, int rowStart, int ofs) const {
    const int len = static_cast<int>(line.size());
    int u = 0;
    for (int i = std::max(0, rowStart); i < len && i < ofs;) {
        const int n = plat::charLength(line, i);
        u += charUnits(line.data() + i, n, u);
        i += n;
    }
    return u * pixelsPerUnit();
}

}  // namespace pleko
