#pragma once
// RowWalker: the display rows of a line buffer as the caret moves over them, by the layout's row-break
// rule (RowRules). A row is named by its line and the offset it starts at; rows of one line follow the
// rule from offset 0, and a line that does not wrap is one row.
//
// Nothing is cached: finding the row of an offset walks the line's rows from its start (linear in the
// offset), stepping forward one row costs the row's length, stepping back n rows costs one walk over the
// line(s) passed. The walker borrows the buffer and the rules; both must outlive it and stay unchanged
// while it is used.
#include "editor/layout/row_rules.h"
#include "storage/line_buffer.h"
#include "storage/text_position.h"

namespace pleko {

// A display row, named by the position it starts at: (start offset, line).
using RowStart = TextPosition;

class RowWalker {
public:
    RowWalker(const LineBuffer& buffer, const RowRules& rules) : buffer_(buffer), rules_(rules) {}

    const RowRules& rules() const noexcept { return rules_; }
    const LineBuffer& buffer() const noexcept { return buffer_; }

    // The row holding the valid position p ((0, 0) without lines).
    RowStart rowOf(TextPosition p) const;
    // Where the row ends (next row start, last character, wrapped, end of text).
    RowEnd endOf(RowStart r) const;
    // Moves r by n rows (n < 0 towards the start of the text); returns the rows actually moved, which is
    // less in size than n only at the start or the end of the text.
    int step(RowStart& r, int n) const;
    // Display column of offset ofs counted from the row start.
    int column(RowStart r, int ofs) const;
    // The offset of the character covering display column col of the row (its last character, or the
    // newline / end of text on a line's last row, when the row is shorter).
    int offsetAtColumn(RowStart r, int col) const;
    // Rows from a forward to b (a at or before b): 0 when equal; limit + 1 when b lies further than limit
    // rows away or before a.
    int distance(RowStart a, RowStart b, int limit) const;
    // Rows from `from` forward to the row holding p (0 when p lies in from's row); row receives that row.
    // limit + 1 when p lies before `from` or more than limit rows further. `from` need not be a row start
    // of the rule's own walk (rows are then counted from it). Cost: the rows walked, not the line.
    int find(RowStart from, TextPosition p, int limit, RowStart* row = nullptr) const;

private:
    bool lastLine(int line) const noexcept { return line + 1 >= buffer_.lineCount(); }
    int stepBack(RowStart& r, int n) const;

    const LineBuffer& buffer_;
    const RowRules& rules_;
};

}  // namespace pleko
