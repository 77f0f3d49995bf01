/*
 * Holds the selection's state changes. selectFrom resets to an empty stream selection at the
 * anchor and sets the copy and cut bits; selectLinesFrom builds on it to start a line selection.
 * selectTo then moves the head and recomputes start and end, either by ordering anchor and head
 * or, in line mode, by whole lines. cancel clears everything except the paste bit. selectTo does
 * nothing until one of the two start calls has made the selection active.
 */
#include "editor/editing/selection.h"

#include <algorithm>

#include "editor/editing/caret_text.h"

namespace pleko {

bool Selection::empty() const noexcept {
    if (!active_) return true;
    // In column mode only the column range counts, so a box over many rows whose left and right
    // columns are equal is still empty.
    if (columnMode_) return leftColumn_ >= rightColumn_;
    return start_ == end_;
}

void Selection::selectFrom(TextPosition anchor, int anchorColumn, bool readOnly) {
    active_ = true;
    columnMode_ = false;
    allSelected_ = false;
    lineOrigin_ = -1;
    anchor_ = head_ = start_ = end_ = anchor;
    anchorColumn_ = headColumn_ = leftColumn_ = rightColumn_ = anchorColumn;
    bits_ |= CAN_COPY;
    if (!readOnly) bits_ |= CAN_CUT;
}

void Selection::setColumnMode(bool on) noexcept {
    columnMode_ = on && active_;
    if (columnMode_) lineOrigin_ = -1;
}

void Selection::order() {
    // When head equals anchor, the anchor becomes the start. Columns are ordered separately from
    // positions, so the box's left edge can come from either end.
    if (before(head_, anchor_)) {
        start_ = head_;
        end_ = anchor_;
    } else {
        start_ = anchor_;
        end_ = head_;
    }
    leftColumn_ = std::min(anchorColumn_, headColumn_);
    rightColumn_ = std::max(anchorColumn_, headColumn_);
}

void Selection::selectTo(TextPosition p, int column) {
    if (!active_) return;
    head_ = p;
    headColumn_ = column;
    if (lineOrigin_ < 0) {
        order();
        return;
    }
    if (p.line > lineOrigin_) {
        start_ = {0, lineOrigin_};
        end_ = p.line >= textEnd_.line ? textEnd_ : TextPosition{0, p.line};
    } else {
        start_ = {0, p.line};
        end_ = lineOriginEnd_;
    }
}

void Selection::selectLinesFrom(int line, TextPosition lineEnd, bool readOnly) {
    selectFrom({0, line}, 0, readOnly);
    lineOrigin_ = line;
    lineOriginEnd_ = lineEnd;
    // Set after selectFrom so that the origin line is selected whole even before any selectTo.
    head_ = end_ = lineEnd;
}

void Selection::cancel() noexcept {
    active_ = false;
    columnMode_ = false;
    allSelected_ = false;
    lineOrigin_ = -1;
    // Only copy and cut are cleared; the paste bit survives every cancel.
    bits_ &= static_cast<uint16_t>(~(CAN_COPY | CAN_CUT));
}

TextPosition Selection::drawnStart(TextPosition firstRowStart) const noexcept {
    // A start above the first screen row is drawn from offset 0 of that row's line, not from the
    // start's own offset.
    if (before(start_, firstRowStart)) return {0, firstRowStart.line};
    return start_;
}

}  // namespace pleko
