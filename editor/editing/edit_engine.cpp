// EditEngine: state, clamping, and keeping the caret on screen.
#include "editor/editing/edit_engine.h"

#include <algorithm>

#include "editor/editing/caret_text.h"

namespace pleko {

// One record shared by every engine that is not given one of its own, created on the first call.
ColumnClipRecord& applicationColumnClip() {
    static ColumnClipRecord record;
    return record;
}

// ownView_ and ownRules_ are declared before view_ and rules_, so the references bind to members
// that are already constructed.
EditEngine::EditEngine(LineBuffer& buffer)
    : buffer_(buffer), view_(ownView_), rules_(ownRules_), columnClip_(&applicationColumnClip()) {}

EditEngine::EditEngine(LineBuffer& buffer, Viewport& view, const RowRules& rules)
    : buffer_(buffer), view_(view), rules_(rules), columnClip_(&applicationColumnClip()) {}

// Brings the caret and the selection ends back into the text after the buffer changed; the
// selection is rebuilt only when an end moved, so an unchanged selection keeps its stored columns.
void EditEngine::normalize() {
    caret_ = clampToText(buffer_, caret_);
    if (selection_.active()) {
        const TextPosition a = clampToText(buffer_, selection_.anchor());
        const TextPosition h = clampToText(buffer_, selection_.head());
        if (!(a == selection_.anchor()) || !(h == selection_.head())) {
            // The text changed under the selection: keep what still fits.
            const bool column = selection_.columnMode();
            const int left = selection_.leftColumn();
            const int right = selection_.rightColumn();
            // Column mode keeps the stored box edges; a stream selection recomputes each end's
            // column from its clamped position.
            selection_.selectFrom(a, column ? left : columnOf(a), readOnly_);
            selection_.setColumnMode(column);
            selection_.selectTo(h, column ? right : columnOf(h));
        }
    }
    selection_.setTextEnd(textEnd(buffer_));
}

void EditEngine::openStep() {
    // Starts an undo group at the caret; skipped while stepPerCommand_ is off so that a replayed
    // macro stays one step.
    if (stepPerCommand_) buffer_.undoRing().setGroup(caret_.offset, caret_.line, 0);
}

void EditEngine::changed() {
    if (modified_) modified_();
}

TextPosition EditEngine::settle(TextPosition p, bool forward) const {
    const TextPosition c = clampToText(buffer_, p);
    // An edit can make a lone lead byte pair with the byte after it; the caret then steps over the pair
    // (forward) or stays before it, never between its bytes.
    if (forward && c.line == p.line && c.offset < p.offset) return nextCharPosition(buffer_, c);
    return c;
}

TextPosition EditEngine::caret() const noexcept { return clampToText(buffer_, caret_); }

void EditEngine::setCaret(TextPosition p) {
    caret_ = clampToText(buffer_, p);
    goalColumn_ = -1;
}

int EditEngine::columnOf(TextPosition p) const {
    const RowWalker rows = walker();
    return rows.column(rows.rowOf(p), p.offset);
}

int EditEngine::caretColumn() const { return columnOf(caret_); }

// Rows are counted from the top down to the caret, at most limit of them; when the caret lies
// further below, its row start is found from its own line so the cell is still right.
EditEngine::ScreenPlace EditEngine::caretPlace() const {
    const RowWalker rows = walker();
    const RowStart top = clampToText(buffer_, view_.top);
    const int limit = std::max(view_.rows, 0);
    RowStart r;
    ScreenPlace cell;
    if (before(caret_, top)) {
        cell.row = -1;
        r = rows.rowOf(caret_);
    } else {
        cell.row = rows.find(top, caret_, limit, &r);
        if (cell.row > limit) r = rows.rowOf(caret_);
    }
    cell.cell = caret_.offset - r.offset;
    return cell;
}

void EditEngine::centerOn(RowStart row) {
    const RowWalker rows = walker();
    // Moves the top half a pane above row, e.g. 10 rows above it in a pane of 21 rows.
    rows.step(row, -(view_.rows / 2));
    view_.top = row;
}

void EditEngine::followHorizontally(int column) {
    if (view_.wrapAtEdge) {
        view_.horizontal = 0;
        return;
    }
    if (view_.columns <= 0) return;
    const int margin = rules_.tabWidth();
    // Scrolls with a margin of one tab width: with tab 4, horizontal 20 and 40 columns, column 62
    // sets horizontal to 62 + 4 - 40 = 26.
    if (column < view_.horizontal) view_.horizontal = std::max(0, column - margin);
    else if (column >= view_.horizontal + view_.columns) view_.horizontal = std::max(0, column + margin - view_.columns);
}

void EditEngine::keepCaretVisible() {
    normalize();
    if (view_.rows <= 0 || buffer_.lineCount() == 0) return;
    const RowWalker rows = walker();
    view_.top = clampToText(buffer_, view_.top);
    // Found from the top row down, so a keystroke costs the rows on screen, not the caret's whole line.
    RowStart r;
    if (before(caret_, view_.top)) {
        RowStart above = view_.top;
        // A caret found in the single row just above the top scrolls by that row; a caret further
        // up is centred.
        if (rows.step(above, -1) == -1 && rows.find(above, caret_, 0, &r) == 0) {
            view_.top = above;
        } else {
            r = rows.rowOf(caret_);
            centerOn(r);
        }
    } else {
        const int d = rows.find(view_.top, caret_, view_.rows, &r);
        // d equal to rows means the caret is on the row just below the screen, so the view scrolls
        // by one row; a larger d means further below, and the caret's row is centred.
        if (d == view_.rows) {
            rows.step(view_.top, 1);
        } else if (d > view_.rows) {
            r = rows.rowOf(caret_);
            centerOn(r);
        }
    }
    followHorizontally(rows.column(r, caret_.offset));
}

bool EditEngine::ensureVisible(TextPosition p, int margin) {
    normalize();
    if (view_.rows <= 0 || buffer_.lineCount() == 0) return false;
    p = clampToText(buffer_, p);
    const RowWalker rows = walker();
    view_.top = clampToText(buffer_, view_.top);
    RowStart r;
    // The before check comes first so that find only ever walks down from the top.
    const bool rowVisible = !before(p, view_.top) && rows.find(view_.top, p, view_.rows, &r) < view_.rows;
    if (!rowVisible) r = rows.rowOf(p);
    const int c = rows.column(r, p.offset);
    const bool columnVisible = view_.wrapAtEdge || view_.columns <= 0 ||
                               (c >= view_.horizontal && c <= view_.horizontal + view_.columns - 1);
    if (rowVisible && columnVisible) return false;
    if (!columnVisible) {
        // A column within the first screen width scrolls back to 0.
        if (c < view_.columns) {
            view_.horizontal = 0;
        } else {
            // A margin too large for the pane is cut to columns - 4; with 80 columns, margin 4 and
            // c = 100, horizontal becomes 100 + 4 - 80 + 1 = 25.
            if (margin > view_.columns - 2) margin = view_.columns - 4;
            view_.horizontal = std::max(0, c + std::max(0, margin) - view_.columns + 1);
        }
    }
    if (!rowVisible) centerOn(r);
    return true;
}

void EditEngine::placeOnRow(RowStart row, int column) {
    const RowWalker rows = walker();
    // With forward false, a column that falls inside a double-byte character leaves the caret
    // before it.
    caret_ = settle({rows.offsetAtColumn(row, std::max(0, column)), row.line}, false);
}

void EditEngine::scrollView(int n) {
    normalize();
    if (view_.rows <= 0 || buffer_.lineCount() == 0 || n == 0) return;
    const RowWalker rows = walker();
    view_.top = clampToText(buffer_, view_.top);
    if (n > 0) {
        // The end of the text scrolls up to about the middle of the pane and no further.
        RowStart middle = view_.top;
        // Scrolling down is refused when fewer than half a pane of rows follow the top.
        if (rows.step(middle, view_.rows / 2) < view_.rows / 2) return;
    }
    // The column is taken before scrolling, so repeated scrolls keep the column the caret started
    // from.
    const int column = goalColumn_ >= 0 ? goalColumn_ : caretColumn();
    rows.step(view_.top, n);
    // The caret stays put while it is on screen; one that left at the top goes to the first row,
    // one below goes to the last row.
    if (before(caret_, view_.top)) {
        placeOnRow(view_.top, column);
    } else if (rows.find(view_.top, caret_, view_.rows) >= view_.rows) {
        RowStart last = view_.top;
        rows.step(last, view_.rows - 1);
        placeOnRow(last, column);
    }
    goalColumn_ = column;
}

void EditEngine::viewMovedTo(RowStart top) {
    normalize();
    if (buffer_.lineCount() == 0) return;
    const RowWalker rows = walker();
    const ScreenPlace cell = caretPlace();
    const int column = goalColumn_ >= 0 ? goalColumn_ : caretColumn();
    view_.top = clampToText(buffer_, top);
    RowStart row = view_.top;
    // The caret keeps its screen row, clamped into the pane, so a row of -1 (above the screen)
    // becomes row 0.
    rows.step(row, std::clamp(cell.row, 0, std::max(0, view_.rows - 1)));
    if (view_.wrapAtEdge) caret_ = clampToText(buffer_, {caret_.offset, row.line});
    else placeOnRow(row, column);
    goalColumn_ = column;
}

}  // namespace pleko
