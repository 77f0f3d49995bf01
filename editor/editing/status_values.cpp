/*
 * Builds the status bar values for a caret position. It clamps the position, counts the lines,
 * finds the display column through a RowWalker, and formats the byte at the caret as hex, adding
 * the next byte when the two form a double-byte character.
 */
#include "editor/editing/status_values.h"

#include "editor/editing/caret_rows.h"
#include "editor/editing/caret_text.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

// " %02X" of the byte taken as a signed char, last two characters kept: always two upper-case digits.
QString byteDigits(int byte) {
    // The signed-char cast sign-extends high bytes, and right(2) trims the result: 0x82 gives "
    // FFFFFF82", which becomes "82". 0x41 gives " 41", which becomes "41".
    const QString s = QString::asprintf(" %02X", static_cast<unsigned>(static_cast<int>(static_cast<signed char>(byte))));
    return s.right(2);
}

}  // namespace

StatusValues statusValues(const LineBuffer& buffer, TextPosition p, const RowRules& rules) {
    StatusValues v;
    p = clampToText(buffer, p);
    const int lines = buffer.lineCount();
    v.lineCount = QString::asprintf("%6d 行", lines);
    const RowWalker rows(buffer, rules);
    // With no lines the column is 0, and the function returns before any code is set, leaving
    // hasCode false.
    const int column = lines > 0 ? rows.column(rows.rowOf(p), p.offset) : 0;
    v.line = p.line + 1;
    v.column = column + 1;
    v.position = QString::asprintf("%6d行%6d桁", v.line, v.column);
    if (lines == 0) return v;
    v.hasCode = true;
    const int byte = rawByteAt(buffer, p);
    v.code = byteDigits(byte);
    const std::string_view content = buffer.lineContent(p.line);
    // The trail byte is read only when it lies inside the line's content, so a lead byte at the
    // line end shows its own two digits alone.
    if (plat::isLeadByte(static_cast<uint8_t>(byte)) && p.offset + 1 < static_cast<int>(content.size()) &&
        plat::isTrailByte(static_cast<uint8_t>(content[p.offset + 1])))
        v.code += byteDigits(static_cast<uint8_t>(content[p.offset + 1]));
    return v;
}

}  // namespace pleko
