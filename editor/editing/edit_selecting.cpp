// EditEngine: making and clearing selections.
#include <algorithm>

#include "editor/editing/caret_classes.h"
#include "editor/editing/caret_text.h"
#include "editor/editing/edit_engine.h"
#include "platform/core/cp932.h"

namespace pleko {

// Clamps the anchor into the text first, because Selection stores positions as given. The display
// column is taken from the clamped position.
void EditEngine::selectFrom(TextPosition anchor) {
    normalize();
    anchor = clampToText(buffer_, anchor);
    selection_.selectFrom(anchor, columnOf(anchor), readOnly_);
}

void EditEngine::selectTo(TextPosition p, int column) {
    normalize();
    // Without a started selection this is a no-op. A negative column means the column is computed
    // from p.
    if (!selection_.active()) return;
    p = clampToText(buffer_, p);
    selection_.selectTo(p, column >= 0 ? column : columnOf(p));
}

void EditEngine::setColumnMode(bool on) { selection_.setColumnMode(on); }

void EditEngine::selectLine(int line) {
    normalize();
    if (buffer_.lineCount() == 0) return;
    line = std::clamp(line, 0, buffer_.lineCount() - 1);
    const TextPosition end = line + 1 < buffer_.lineCount() ? TextPosition{0, line + 1} : textEnd(buffer_);
    selection_.selectLinesFrom(line, end, readOnly_);
    caret_ = end;
    goalColumn_ = -1;
}

void EditEngine::cancelSelection() { selection_.cancel(); }

void EditEngine::selectAll() {
    normalize();
    // A second selectAll while everything is selected cancels the selection instead.
    if (selection_.allSelected()) {
        cancelSelection();
        return;
    }
    const int n = buffer_.lineCount();
    if (n == 0) return;
    TextPosition end = textEnd(buffer_);
    // An empty last line is left out: the selection ends at the end of the line before it.
    if (n > 1 && end.offset == 0) end = {contentLength(buffer_, n - 2), n - 2};
    selection_.selectFrom({0, 0}, 0, readOnly_);
    selection_.selectTo(end, columnOf(end));
    // Must follow selectFrom and selectTo, because selectFrom clears the all-selected flag.
    selection_.setAllSelected(true);
    caret_ = end;
    goalColumn_ = -1;
    if (view_.rows > 0) {
        const RowWalker rows = walker();
        const RowStart r = rows.rowOf(end);
        // If the end's row is less than a screen below the top, the view shows the text from the
        // top. Otherwise the end row is placed near the bottom: with 30 rows, top is stepped 26
        // rows above it, and max keeps the step non-negative for views under 4 rows.
        if (rows.distance({0, 0}, r, view_.rows) < view_.rows) {
            view_.top = {0, 0};
        } else {
            view_.top = r;
            rows.step(view_.top, -std::max(0, view_.rows - 4));
        }
        followHorizontally(rows.column(r, end.offset));
    }
}

bool EditEngine::selectWordAt(TextPosition p) {
    normalize();
    p = clampToText(buffer_, p);
    const int c = charClassAt(buffer_, p);
    // A character class of 0 selects nothing and returns false.
    if (c == 0) return false;
    const std::string_view content = buffer_.lineContent(p.line);
    TextPosition start = p;
    // Steps back with charStartBefore so that double-byte characters are crossed whole, stopping
    // before the first character of another class.
    while (start.offset > 0) {
        const TextPosition q{static_cast<int>(plat::charStartBefore(content, static_cast<size_t>(start.offset))), p.line};
        if (charClassAt(buffer_, q) != c) break;
        start = q;
    }
    TextPosition end = p;
    const int len = static_cast<int>(content.size());
    while (end.offset < len && charClassAt(buffer_, end) == c) end.offset += charBytesAt(buffer_, end);
    selection_.selectFrom(start, columnOf(start), readOnly_);
    selection_.selectTo(end, columnOf(end));
    caret_ = end;
    goalColumn_ = -1;
    return true;
}

ColumnPieces EditEngine::columnPieces() const {
    // Pieces exist only for an active column selection; otherwise the result is empty.
    if (!selection_.active() || !selection_.columnMode()) return {};
    const RowWalker rows = walker();
    const TextPosition s = clampToText(buffer_, selection_.start());
    const TextPosition e = clampToText(buffer_, selection_.end());
    return buildColumnPieces(rows, selection_.leftColumn(), selection_.rightColumn(), rows.rowOf(s), rows.rowOf(e));
}

bool EditEngine::selectionContains(TextPosition p, int column) const {
    if (!selection_.active() || selection_.empty()) return false;
    p = clampToText(buffer_, p);
    if (selection_.columnMode()) {
        const RowWalker rows = walker();
        const RowStart r = rows.rowOf(p);
        const RowStart first = rows.rowOf(clampToText(buffer_, selection_.start()));
        const RowStart last = rows.rowOf(clampToText(buffer_, selection_.end()));
        // Column mode first rejects rows outside the selection's first and last rows. It then
        // tests the display column against the half-open [left, right) range, using the given
        // column when it is non-negative.
        if (before(r, first) || before(last, r))
            return false;
        const int c = column >= 0 ? column : rows.column(r, p.offset);
        return c >= selection_.leftColumn() && c < selection_.rightColumn();
    }
    // Stream mode includes the start and excludes the end.
    return !before(p, selection_.start()) && before(p, selection_.end());
}

}  // namespace pleko
