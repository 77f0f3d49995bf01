/*
 * Fills each painted row's cells in one pass. CellFiller walks the rows in order and turns each
 * byte of a row's line range into a cell tagged with its comment kind, selection transition and
 * emphasis; for a collapsed fold it also adds the mark and tail. markSearchHits then overwrites
 * the kind of matched cells. CommentCursor and the selection flag on_ only move forward, so rows
 * and offsets must be visited in text order. An emphasis matcher, when present, is fed every byte
 * in that same order.
 */
#include "editor/display/cell_pass.h"

#include <algorithm>

#include "editor/layout/screen_layout.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

bool before(int ln1, int ofs1, int ln2, int ofs2) { return ln1 < ln2 || (ln1 == ln2 && ofs1 < ofs2); }

// Walks the comment spans of one line in offset order.
class CommentCursor {
public:
    void start(const CommentRanges* comments, int line, int from) {
        comments_ = comments;
        line_ = line;
        whole_ = comments && comments->wholeLine(line);
        has_ = comments && !whole_ && comments->nextSpan(line, from, first_, last_);
    }
    // Offsets must come in non-decreasing order, because spans left behind are never revisited.
    // The next span is asked for from last_ + 1 since last_ is inclusive.
    bool inside(int ofs) {
        if (whole_) return true;
        while (has_ && ofs > last_) has_ = comments_->nextSpan(line_, last_ + 1, first_, last_);
        return has_ && ofs >= first_;
    }

private:
    const CommentRanges* comments_ = nullptr;
    int line_ = 0;
    bool whole_ = false;
    bool has_ = false;
    int first_ = 0;
    int last_ = 0;
};

class CellFiller {
public:
    CellFiller(ScreenLayout& layout, const RenderHooks& hooks)
        : layout_(layout), rows_(layout.rows()), hooks_(hooks), tab_(layout.settings().tabWidth) {
        if (hooks.selection) sel_ = hooks.selection->selection();
        // A stream selection whose start is not before its end selects nothing, so it is treated
        // as none.
        if (sel_.mode == SelectionRange::Mode::Stream && !before(sel_.start.line, sel_.start.offset, sel_.end.line, sel_.end.offset))
            sel_.mode = SelectionRange::Mode::None;
    }

    void run() {
        for (ScreenRow& r : rows_) r.cells.clear();
        const int count = paintedRowCount(layout_);
        if (count == 0) return;
        if (EmphasisMatcher* m = hooks_.emphasis) {
            m->startPaint();
            m->resetQuoteState();
            const ScreenRow& first = rows_[0];
            // Row 0 can begin in the middle of a wrapped line. In that case the matcher is first
            // fed that line's earlier bytes as row -1, unless the whole line lies inside a
            // comment.
            if (first.stOfs > 0 && !(hooks_.comments && hooks_.comments->wholeLine(first.ln))) {
                const std::string_view text = layout_.lineText(first.ln);
                const int end = std::min<int>(first.stOfs, static_cast<int>(text.size()));
                for (int i = 0; i < end;) {
                    const int n = plat::charLength(text, i);
                    for (int k = 0; k < n; ++k) m->feed(static_cast<uint8_t>(text[i + k]), k == 1, -1, 0, rows_);
                    i += n;
                }
            }
        }
        for (int i = 0; i < count; ++i) {
            fillRow(i);
            // Rows after the end of the text keep no cells, and the quote state restarts with each
            // further row.
            if (rows_[i].endOfText) break;
            if (hooks_.emphasis) hooks_.emphasis->resetQuoteState();
        }
    }

private:
    void fillRow(int i) {
        ScreenRow& row = rows_[i];
        // Tab widths count from the row's first column.
        column_ = 0;
        if (!row.headsFold) {
            addSegment(i, row.ln, row.stOfs, row.lastOfs);
            return;
        }
        // A collapsed fold: its head, the mark, and the rest of the region's last line.
        addSegment(i, row.ln, row.stOfs, std::min(row.fold.headEndOfs, static_cast<int>(layout_.lineText(row.ln).size()) - 1));
        const std::string& mark = row.fold.mark;
        for (size_t k = 0; k < mark.size(); ++k) {
            ScreenCell c;
            c.ch = static_cast<uint8_t>(mark[k]);
            c.role = CellRole::FoldMark;
            c.foldLn = row.ln;
            c.ln = row.ln;
            // Every mark byte takes the offset just after the head, and mark cells bypass select,
            // column_ and the emphasis matcher. The last one gets SEL_FOLD_END, which the drawing
            // pass uses to close the fold frame.
            c.ofs = row.fold.headEndOfs + 1;
            if (k + 1 == mark.size()) c.sel = SEL_FOLD_END;
            row.cells.push_back(c);
        }
        if (row.fold.tailLine >= 0) {
            const int len = static_cast<int>(layout_.lineText(row.fold.tailLine).size());
            // The tail runs through len, so it ends with the line's newline or end-of-text cell.
            addSegment(i, row.fold.tailLine, std::clamp(row.fold.tailOfs, 0, len), len);
        }
    }

    // Cells for the bytes of `line` from `first` through `last` (last = the line's length: its newline or
    // the end of the text).
    void addSegment(int i, int line, int first, int last) {
        std::vector<ScreenCell>& cells = rows_[i].cells;
        const std::string_view text = layout_.lineText(line);
        const int len = static_cast<int>(text.size());
        comment_.start(hooks_.comments, line, first);
        for (int o = first; o <= last && o <= len;) {
            ScreenCell c;
            c.ofs = o;
            c.ln = line;
            int n = 1;
            int columns = 1;
            // Offset len is the newline cell, or end of text (byte 26) on a line without a
            // newline.
            if (o == len) {
                const bool newline = layout_.text()->hasNewline(line);
                c.role = newline ? CellRole::Newline : CellRole::EndOfText;
                c.ch = newline ? '\n' : 26;
            } else {
                n = plat::charLength(text, o);
                c.ch = static_cast<uint8_t>(text[o]);
                // A tab spans to the next tab stop: with tab width 4 at column 6 it takes 2
                // columns. A double-byte character takes 2 columns.
                columns = c.ch == '\t' ? tab_ - column_ % tab_ : n;
            }
            if (comment_.inside(o)) c.kind = KIND_COMMENT;
            select(c, line, o, columns);
            const int index = static_cast<int>(cells.size());
            cells.push_back(c);
            if (n == 2) {
                ScreenCell t = c;
                t.ch = static_cast<uint8_t>(text[o + 1]);
                t.role = CellRole::Trail;
                // The trail cell copies the lead's kind but never carries a selection transition.
                t.sel = SEL_NONE;
                t.ofs = o + 1;
                cells.push_back(t);
            }
            if (EmphasisMatcher* m = hooks_.emphasis) {
                m->feed(c.ch, false, i, index, rows_);
                if (n == 2) m->feed(static_cast<uint8_t>(text[o + 1]), true, i, index + 1, rows_);
            }
            column_ += columns;
            o += n;
        }
    }

    // Sets the selection attribute where the drawing state has to change.
    void select(ScreenCell& c, int line, int ofs, int columns) {
        bool inside = false;
        if (sel_.mode == SelectionRange::Mode::Stream) {
            inside = !before(line, ofs, sel_.start.line, sel_.start.offset) &&
                     before(line, ofs, sel_.end.line, sel_.end.offset);
        } else if (sel_.mode == SelectionRange::Mode::Column) {
            inside = c.role == CellRole::Text && line >= sel_.start.line && line <= sel_.end.line &&
                     column_ + columns > sel_.leftColumn && column_ < sel_.rightColumn;
        }
        // Only changes are recorded: SEL_BEGIN on the first selected cell and SEL_END on the first
        // cell after it, with on_ carrying over between segments and rows. Example in column mode
        // with columns 4 to 8: a tab at column 2 spanning 4 columns overlaps, so it begins the
        // selection.
        if (inside != on_) c.sel = inside ? SEL_BEGIN : SEL_END;
        on_ = inside;
    }

    ScreenLayout& layout_;
    std::vector<ScreenRow>& rows_;
    const RenderHooks& hooks_;
    int tab_;
    SelectionRange sel_;
    bool on_ = false;
    int column_ = 0;
    CommentCursor comment_;
};

void markSearchHits(ScreenLayout& layout, const SearchHits& hits) {
    const int length = hits.patternLength();
    const int count = paintedRowCount(layout);
    if (length <= 0 || count == 0) return;
    std::vector<ScreenRow>& rows = layout.rows();
    std::vector<TextPosition> found;
    hits.collect(rows[0].ln, rows[count - 1].ln, found);
    int r = 0;
    for (const TextPosition& hit : found) {
        // Rows are in text order and so are the hits: the search for the next hit starts at this row.
        while (r < count) {
            const ScreenRow& row = rows[r];
            if (row.ln > hit.line) break;
            if (row.ln == hit.line && hit.offset >= row.stOfs && hit.offset <= (row.headsFold ? row.fold.headEndOfs : row.lastOfs))
                break;
            ++r;
        }
        // If no row holds the hit's offset, the hit is skipped and r stays put for the next one.
        // This covers a hit past headEndOfs on a fold head line.
        if (r >= count || rows[r].ln != hit.line) continue;
        int rr = r;
        // From stOfs there is one cell per byte, so the offset difference is the cell index. A hit
        // running past the row's cells spills onto the next rows: length 5 at cell 78 of an
        // 80-cell row marks cells 78 and 79, then cells 0 to 2 of the next row.
        size_t cell = static_cast<size_t>(hit.offset - rows[r].stOfs);
        for (int left = length; left > 0 && rr < count; --left) {
            while (rr < count && cell >= rows[rr].cells.size()) {
                ++rr;
                cell = 0;
            }
            if (rr >= count) break;
            rows[rr].cells[cell++].kind = KIND_SEARCH_HIT;
        }
    }
}

}  // namespace

int paintedRowCount(const ScreenLayout& layout) {
    // A screen shows one partial row more than fits; a printed page exactly its rows (the next row
    // begins the next page).
    const ViewGeometry& g = layout.geometry();
    // With 20 visible rows and 25 filled, this gives 21 on screen and 20 on a printed page.
    return std::min(layout.filledRows(), g.printing ? g.visibleRows : g.visibleRows + 1);
}

void fillCells(ScreenLayout& layout, const RenderHooks& hooks, const RenderOptions& options) {
    CellFiller(layout, hooks).run();
    // Search hits are marked after the cells are filled, so a hit inside a comment takes the hit
    // kind.
    if (options.searchHitDisplay && hooks.searchHits) markSearchHits(layout, *hooks.searchHits);
}

}  // namespace pleko
