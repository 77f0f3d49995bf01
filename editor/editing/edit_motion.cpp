// EditEngine: caret moves by character, word, row, page, row start and end, and to the ends of the text.
#include <algorithm>

#include "editor/editing/caret_classes.h"
#include "editor/editing/caret_text.h"
#include "editor/editing/edit_engine.h"
#include "platform/core/cp932.h"

namespace pleko {

void EditEngine::caretLeft() {
    normalize();
    caret_ = previousCharPosition(buffer_, caret_);
    goalColumn_ = -1;
}

void EditEngine::caretRight() {
    normalize();
    caret_ = nextCharPosition(buffer_, caret_);
    goalColumn_ = -1;
}

// The goal column is taken only when none is kept, so a run of vertical moves across short rows
// returns to it; a step of 0 rows leaves the caret where it is.
void EditEngine::caretRows(int n) {
    normalize();
    n = std::clamp(n, -4, 4);
    if (n == 0 || buffer_.lineCount() == 0) return;
    const RowWalker rows = walker();
    RowStart r = rows.rowOf(caret_);
    if (goalColumn_ < 0) goalColumn_ = rows.column(r, caret_.offset);
    if (rows.step(r, n) == 0) return;
    // offsetAtColumn can land inside a character; clampToText moves the result back onto a
    // character start.
    caret_ = clampToText(buffer_, {rows.offsetAtColumn(r, goalColumn_), r.line});
}

void EditEngine::wordMove(bool forward) {
    normalize();
    goalColumn_ = -1;
    if (buffer_.lineCount() == 0) return;
    const std::string_view content = buffer_.lineContent(caret_.line);
    const int len = static_cast<int>(content.size());
    if (forward) {
        int c = charClassAt(buffer_, caret_);
        // On a class 0 character the move goes to offset 0 of the next line, or nowhere on the
        // last line.
        if (c == 0) {
            if (caret_.line + 1 < buffer_.lineCount()) caret_ = {0, caret_.line + 1};
            return;
        }
        // Pass the run of the caret's class and any blanks after it; stop at the next word or line end.
        TextPosition p = caret_;
        while (p.offset < len) {
            p.offset += charBytesAt(buffer_, p);
            if (p.offset >= len) break;
            const int d = charClassAt(buffer_, p);
            if (d == c) continue;
            // Class 1 and 2 characters after the run are passed too (c switches to them); the
            // first character of any other new class ends the move.
            if (d == 1 || d == 2) {
                c = d;
                continue;
            }
            break;
        }
        caret_ = p;
        return;
    }
    // Backward: one step first (across the line break at offset 0), then a walk back within that
    // line.
    if (caret_.offset == 0 && caret_.line == 0) return;
    TextPosition p = previousCharPosition(buffer_, caret_);
    int c = charClassAt(buffer_, p);
    const std::string_view line = buffer_.lineContent(p.line);
    while (p.offset > 0) {
        const TextPosition q{static_cast<int>(plat::charStartBefore(line, static_cast<size_t>(p.offset))), p.line};
        const int d = charClassAt(buffer_, q);
        // For a class above 2 the walk stops at a class change; while c is 1 or 2 it takes on the
        // earlier character's class, so blanks before the caret are passed and the word before
        // them is taken to its start.
        if (c > 2 && d != c) break;
        p = q;
        if (c <= 2 && d != c) c = d;
    }
    caret_ = p;
}

void EditEngine::pageUp() {
    normalize();
    if (view_.rows <= 0 || buffer_.lineCount() == 0) return;
    const RowWalker rows = walker();
    const ScreenPlace cell = caretPlace();
    const int column = caretColumn();
    if (view_.top.line == 0 && view_.top.offset == 0) return;
    if (view_.top.line == 0) view_.top = {0, 0};
    else rows.step(view_.top, -std::max(1, view_.rows - 1));
    RowStart row = view_.top;
    // The caret keeps its screen row; a row of -1 (above the screen) becomes row 0.
    rows.step(row, std::clamp(cell.row, 0, view_.rows - 1));
    placeOnRow(row, column);
}

void EditEngine::pageDown() {
    normalize();
    if (view_.rows <= 0 || buffer_.lineCount() == 0) return;
    const RowWalker rows = walker();
    RowStart last = view_.top;
    if (rows.step(last, view_.rows - 1) < view_.rows - 1) return;  // the last screen row shows no text
    const ScreenPlace cell = caretPlace();
    const int column = caretColumn();
    view_.top = last;
    RowStart row = view_.top;
    // A screen row after the end of the text puts the caret on the last row that shows text.
    rows.step(row, std::clamp(cell.row, 0, view_.rows - 1));
    placeOnRow(row, column);
}

void EditEngine::move(CaretMove m, bool extend) {
    normalize();
    // Up and Down keep the goal column so that a run of vertical moves returns to it.
    if (m != CaretMove::Up && m != CaretMove::Down) goalColumn_ = -1;
    const TextPosition from = caret_;
    bool selecting = true;
    switch (m) {
    case CaretMove::Left: caretLeft(); break;
    case CaretMove::Right: caretRight(); break;
    case CaretMove::Up: caretRows(-1); break;
    case CaretMove::Down:
        // Down at the text end returns here, leaving the selection and the view as they are.
        if (isTextEnd(buffer_, caret_)) return;
        caretRows(1);
        break;
    case CaretMove::RowStart:
    case CaretMove::RowEnd: {
        const RowWalker rows = walker();
        const RowStart r = rows.rowOf(caret_);
        caret_ = m == CaretMove::RowStart ? r
                                          : clampToText(buffer_, {rows.endOf(r).last, r.line});
        break;
    }
    case CaretMove::WordLeft: selecting = false; wordMove(false); break;
    case CaretMove::WordRight: selecting = false; wordMove(true); break;
    case CaretMove::TextTop: selecting = false; caret_ = {0, 0}; break;
    case CaretMove::TextBottom:
        selecting = false;
        caret_ = {0, std::max(0, buffer_.lineCount() - 1)};
        break;
    case CaretMove::PageUp: selecting = false; pageUp(); break;
    case CaretMove::PageDown: selecting = false; pageDown(); break;
    }
    if (selecting && extend) {
        // Extending without a selection anchors it at the caret as it was before the move.
        if (!selection_.active()) selectFrom(from);
        selectTo(caret_);
    } else if (selection_.active()) {
        cancelSelection();
    }
    if (m == CaretMove::PageUp || m == CaretMove::PageDown) return;  // the view already moved
    // The jumps to the ends of the text scroll with the 4-column margin of caret moves.
    if (m == CaretMove::TextTop || m == CaretMove::TextBottom) ensureVisible(caret_, 4);
    else keepCaretVisible();
}

}  // namespace pleko
