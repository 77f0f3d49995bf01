#pragma once
// ColumnPiece: one display row's share of a column (box) selection, and the walk that builds the pieces of
// a box [left, right) of display columns over a run of display rows.
//
// A character belongs to the box when its columns overlap [left, right): a double-byte character or a
// tab straddling either edge is taken whole, so a piece never splits a character. Newlines are never
// part of a piece. Columns count from the start of each row (1 per single byte, 2 per double byte, tabs
// to the next tab stop of the row), as the rows are drawn. The box covers at most MAX_COLUMN_LINES lines;
// rows of later lines are left out. Cost: linear in the bytes of the rows covered.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/editing/caret_rows.h"
#include "storage/line_buffer.h"

namespace pleko {

struct ColumnPiece {
    int start = -1;  // first selected byte in the line; -1 when the row has no character in the box
    int end = -1;    // offset after the last selected byte
    int line = 0;
    friend bool operator==(const ColumnPiece&, const ColumnPiece&) = default;
};

struct ColumnPieces {
    static constexpr int STOP_BONUS = 18;  // added to the undo kind of the first and last filled pieces

    std::vector<ColumnPiece> pieces;
    int64_t size = 0;       // selected bytes plus 2 per piece (room for a line break after each)
    int firstFilled = -1;   // index of the first piece with characters
    int lastFilled = -1;    // index of the last one, when at least two pieces have characters
    int bonus = 0;          // STOP_BONUS when at least two pieces have characters
    bool hasCharacters() const noexcept { return firstFilled >= 0; }
};

constexpr int MAX_COLUMN_LINES = 24999;

// The pieces of the box [left, right) over the rows from `first` to `last` (both included, first at or
// before last).
ColumnPieces buildColumnPieces(const RowWalker& rows, int left, int right, RowStart first, RowStart last);

// The selected text: every piece's bytes followed by CR LF (an empty piece gives an empty line).
std::string columnText(const LineBuffer& buffer, const ColumnPieces& pieces);

}  // namespace pleko
