#pragma once
// Selection: the text pane's selection state. A selection exists from selectFrom (or a line selection)
// until cancel; its range runs from start() to end() (ordered, end exclusive). In stream mode the range
// is the text between the two positions; in column mode it is the box of display columns
// [leftColumn(), rightColumn()) over the rows from start() to end(). A line selection (a press in the
// line-number gutter) grows by whole lines.
//
// The command-enable bits tell the menus what is possible: copy and cut follow the selection (cut not in
// read-only mode); paste is set from the start and after every cut and copy, and never cleared.
// Positions are taken as given; the owner keeps them inside the text.
#include <cstdint>

#include "storage/text_position.h"

namespace pleko {

class Selection {
public:
    static constexpr uint16_t CAN_COPY = 1;   // bit 0
    static constexpr uint16_t CAN_CUT = 2;    // bit 1: cut, delete and indent
    static constexpr uint16_t CAN_PASTE = 4;  // bit 2

    bool active() const noexcept { return active_; }
    bool columnMode() const noexcept { return columnMode_; }
    bool lineMode() const noexcept { return lineOrigin_ >= 0; }
    bool allSelected() const noexcept { return allSelected_; }
    TextPosition anchor() const noexcept { return anchor_; }
    // The end that moves (the caret's side).
    TextPosition head() const noexcept { return head_; }
    TextPosition start() const noexcept { return start_; }
    TextPosition end() const noexcept { return end_; }
    int leftColumn() const noexcept { return leftColumn_; }
    int rightColumn() const noexcept { return rightColumn_; }
    // True when nothing lies in the range (equal ends, or an empty column range in column mode).
    bool empty() const noexcept;
    uint16_t commandBits() const noexcept { return bits_; }

    // Starts a stream selection at anchor; anchorColumn is its display column within its row (for column
    // mode). Sets the copy bit, and the cut bit unless readOnly. The range is empty until selectTo.
    void selectFrom(TextPosition anchor, int anchorColumn, bool readOnly);
    // Column mode on or off (entered by the caller after selectFrom; ends with cancel).
    void setColumnMode(bool on) noexcept;
    // Extends to p (whose display column within its row is column): orders anchor and p into the range;
    // in column mode the column range becomes [min, max) of the two columns. In line mode see
    // selectLinesFrom.
    void selectTo(TextPosition p, int column);
    // A line selection from line `line`, whose own range ends at lineEnd (offset 0 of the next line, or the
    // end of the line when it is the last). A later selectTo(p) on a line b below selects from offset 0 of
    // line to offset 0 of b (to lastLineEnd when b is the last line); on a line at or above, from offset 0
    // of b to lineEnd.
    void selectLinesFrom(int line, TextPosition lineEnd, bool readOnly);
    // Line selection needs to know where the text ends: the end of the last line and its index.
    void setTextEnd(TextPosition lastLineEnd) noexcept { textEnd_ = lastLineEnd; }
    // Ends the selection: no anchor, stream mode, no line mode, copy and cut bits cleared.
    void cancel() noexcept;
    void setAllSelected(bool on) noexcept { allSelected_ = on; }
    void notePasteAvailable() noexcept { bits_ |= CAN_PASTE; }

    // Where drawing starts: the start, or offset 0 of the first screen row's line when the start lies
    // above that row.
    TextPosition drawnStart(TextPosition firstRowStart) const noexcept;

private:
    void order();

    bool active_ = false;
    bool columnMode_ = false;
    bool allSelected_ = false;
    TextPosition anchor_;
    TextPosition head_;
    TextPosition start_;
    TextPosition end_;
    int anchorColumn_ = 0;
    int headColumn_ = 0;
    int leftColumn_ = 0;
    int rightColumn_ = 0;
    int lineOrigin_ = -1;
    TextPosition lineOriginEnd_;
    TextPosition textEnd_;
    uint16_t bits_ = CAN_PASTE;
};

}  // namespace pleko
