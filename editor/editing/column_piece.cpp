/*
 * Builds the per-row pieces of a box selection and joins them into clipboard text.
 * buildColumnPieces walks display rows from first through last with the RowWalker, cuts each row
 * at its wrap point or at the line end, and asks rowPiece for the bytes whose display columns
 * overlap [left, right). It also totals the byte size and notes the first and last filled pieces.
 * columnText then copies each piece out of the buffer and appends CR LF.
 */
#include "editor/editing/column_piece.h"

#include <algorithm>

#include "platform/core/cp932.h"

namespace pleko {

namespace {

// The piece of one row: characters from the row start up to its end whose columns overlap [left, right).
ColumnPiece rowPiece(std::string_view content, int rowStart, int rowStop, int tab, int left, int right, int line) {
    ColumnPiece piece;
    piece.line = line;
    int col = 0;
    // Stops once col reaches right; a character that starts before right but runs past it is still
    // taken whole.
    for (int i = rowStart; i < rowStop && col < right;) {
        const int n = plat::charLength(content, i);
        // A tab runs to the next stop: with tab 8 and col 5 it is 3 columns wide; any other
        // character is as wide as its byte count.
        const int w = content[i] == '\t' ? tab - col % tab : n;
        if (col + w > left) {
            if (piece.start < 0) piece.start = i;
            piece.end = i + n;
        }
        col += w;
        i += n;
    }
    return piece;
}

}  // namespace

ColumnPieces buildColumnPieces(const RowWalker& rows, int left, int right, RowStart first, RowStart last) {
    ColumnPieces result;
    if (left >= right) return result;
    const LineBuffer& buffer = rows.buffer();
    const int tab = rows.rules().tabWidth();
    // Rows of lines past first.line + MAX_COLUMN_LINES - 1 are not walked.
    const int lineLimit = first.line + MAX_COLUMN_LINES - 1;
    RowStart r = first;
    for (;;) {
        if (r.line > lineLimit || r.line >= buffer.lineCount()) break;
        const std::string_view content = buffer.lineContent(r.line);
        const RowEnd e = rows.endOf(r);
        const int stop = e.wrapped ? e.next : static_cast<int>(content.size());
        ColumnPiece piece = rowPiece(content, r.offset, stop, tab, left, right, r.line);
        const int index = static_cast<int>(result.pieces.size());
        if (piece.start >= 0) {
            // lastFilled is set only from the second filled piece on, so a single filled piece
            // leaves it -1 and the bonus 0.
            if (result.firstFilled < 0) result.firstFilled = index;
            else result.lastFilled = index;
            result.size += piece.end - piece.start;
        }
        result.size += 2;
        result.pieces.push_back(piece);
        // Stops at last, or when the walker cannot advance; the next check stops when a step jumps
        // past last without meeting it exactly.
        if (r == last || rows.step(r, 1) == 0) break;
        if (r.line > last.line || (r.line == last.line && r.offset > last.offset)) break;
    }
    if (result.lastFilled >= 0) result.bonus = ColumnPieces::STOP_BONUS;
    return result;
}

std::string columnText(const LineBuffer& buffer, const ColumnPieces& pieces) {
    std::string out;
    out.reserve(static_cast<size_t>(std::max<int64_t>(0, pieces.size)));
    for (const ColumnPiece& p : pieces.pieces) {
        if (p.start >= 0) out.append(buffer.lineContent(p.line).substr(p.start, p.end - p.start));
        out.append("\r\n");
    }
    return out;
}

}  // namespace pleko
