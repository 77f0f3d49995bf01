/*
 * Implements RowWalker's navigation by calling the RowRules row-break functions on one line's
 * content at a time, passing whether that line is the buffer's last. step moves forward by asking
 * where a row ends and jumping to the next row start or line. stepBack re-walks a line's rows from
 * offset 0, because row starts are only found forward. distance and find are forward walks built
 * on step, and both return limit + 1 as their out-of-range answer.
 */
#include "editor/editing/caret_rows.h"

#include <algorithm>

#include "editor/editing/caret_text.h"

namespace pleko {

RowStart RowWalker::rowOf(TextPosition p) const {
    if (buffer_.lineCount() == 0) return {0, 0};
    const std::string_view content = buffer_.lineContent(p.line);
    return {rules_.rowStartOf(content, lastLine(p.line), p.offset), p.line};
}

RowEnd RowWalker::endOf(RowStart r) const {
    return rules_.rowEnd(buffer_.lineContent(r.line), lastLine(r.line), r.offset);
}

int RowWalker::step(RowStart& r, int n) const {
    // An empty buffer and n == 0 move nothing. A negative n goes to stepBack and the count is
    // negated, so step(r, -3) that meets the text start after 2 rows returns -2.
    if (buffer_.lineCount() == 0 || n == 0) return 0;
    if (n < 0) return -stepBack(r, -n);
    int moved = 0;
    while (moved < n) {
        const RowEnd e = endOf(r);
        // A wrapped row continues at e.next on the same line; otherwise the walk moves to the next
        // line's first row, and it stops early after the last line's last row.
        if (e.wrapped) {
            r.offset = e.next;
        } else if (r.line + 1 < buffer_.lineCount()) {
            r = {0, r.line + 1};
        } else {
            break;
        }
        ++moved;
    }
    return moved;
}

int RowWalker::stepBack(RowStart& r, int n) const {
    int moved = 0;
    while (moved < n) {
        int line = r.line;
        int limit = r.offset;
        if (limit == 0) {
            if (r.line == 0) break;
            line = r.line - 1;
            limit = contentLength(buffer_, line) + 1;  // every row of the line lies before
        }
        const std::string_view content = buffer_.lineContent(line);
        const bool last = lastLine(line);
        // Row starts of the line before `limit`: counted in one walk, the wanted one found in a second.
        auto walk = [&](int stopAt) {
            int count = 0;
            int start = 0;
            for (;;) {
                if (count == stopAt) return start;
                ++count;
                const RowEnd e = rules_.rowEnd(content, last, start);
                if (!e.wrapped || e.next >= limit) break;
                start = e.next;
            }
            return -count;
        };
        const int count = -walk(-1);
        const int need = n - moved;
        // If this line has enough rows, take the one `need` back from the end; otherwise land on
        // its first row and keep going into earlier lines.
        if (count >= need) {
            r = {walk(count - need), line};
            moved = n;
        } else {
            r = {0, line};
            moved += count;
        }
    }
    return moved;
}

int RowWalker::column(RowStart r, int ofs) const {
    return rules_.displayColumn(buffer_.lineContent(r.line), r.offset, ofs);
}

int RowWalker::offsetAtColumn(RowStart r, int col) const {
    return rules_.offsetAtColumn(buffer_.lineContent(r.line), lastLine(r.line), r.offset, col);
}

int RowWalker::distance(RowStart a, RowStart b, int limit) const {
    // A b before a is out of range at once.
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) return limit + 1;
    int d = 0;
    RowStart r = a;
    while (!(r == b)) {
        // Stops when no row is gained or when b is overshot, which happens if b is not a row start
        // on this walk; both cases give limit + 1.
        if (d > limit || step(r, 1) == 0) return limit + 1;
        if (r.line > b.line || (r.line == b.line && r.offset > b.offset)) return limit + 1;
        ++d;
    }
    return d > limit ? limit + 1 : d;
}

int RowWalker::find(RowStart from, TextPosition p, int limit, RowStart* row) const {
    // Without lines, p counts as lying in from's row at distance 0.
    if (buffer_.lineCount() == 0) {
        if (row) *row = {0, 0};
        return 0;
    }
    if (before(p, from)) return limit + 1;
    RowStart r = from;
    // Checks rows 0 to limit. On p's line, the first row that does not wrap, or whose next start
    // lies past p, holds it. Reaching a later line means p was skipped.
    for (int i = 0; i <= limit; ++i) {
        if (r.line == p.line) {
            const RowEnd e = endOf(r);
            if (!e.wrapped || p.offset < e.next) {
                if (row) *row = r;
                return i;
            }
        } else if (r.line > p.line) {
            break;
        }
        if (step(r, 1) == 0) break;
    }
    return limit + 1;
}

}  // namespace pleko
