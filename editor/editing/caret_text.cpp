/*
 * Implements the caret position helpers: clamping into the text, one-character steps across line
 * breaks, and the size or raw byte of the character at a position. Each function reads the line's
 * content through the buffer and leaves double-byte boundaries to plat::charStartAt, charLength
 * and charStartBefore. The content end of a line stands for its newline, so stepping from it moves
 * to offset 0 of the next line.
 */
#include "editor/editing/caret_text.h"

#include <algorithm>

#include "platform/core/cp932.h"

namespace pleko {

TextPosition textEnd(const LineBuffer& buffer) noexcept {
    const int n = buffer.lineCount();
    if (n == 0) return {0, 0};
    return {contentLength(buffer, n - 1), n - 1};
}

TextPosition clampToText(const LineBuffer& buffer, TextPosition p) noexcept {
    const int n = buffer.lineCount();
    if (n == 0) return {0, 0};
    const int line = std::clamp(p.line, 0, n - 1);
    const std::string_view content = buffer.lineContent(line);
    const int ofs = std::clamp(p.offset, 0, static_cast<int>(content.size()));
    // charStartAt moves an offset that falls on a trail byte back to its lead byte, e.g. offset 3
    // inside a double-byte character at 2..3 becomes 2.
    return {static_cast<int>(plat::charStartAt(content, static_cast<size_t>(ofs))), line};
}

TextPosition nextCharPosition(const LineBuffer& buffer, TextPosition p) noexcept {
    const std::string_view content = buffer.lineContent(p.line);
    const int len = static_cast<int>(content.size());
    if (p.offset < len) return {p.offset + plat::charLength(content, p.offset), p.line};
    // At the content end the newline is passed in one step to offset 0 of the next line; on the
    // last line that position is the text end and stays.
    if (p.line + 1 < buffer.lineCount()) return {0, p.line + 1};
    return p;
}

TextPosition previousCharPosition(const LineBuffer& buffer, TextPosition p) noexcept {
    if (p.offset > 0)
        return {static_cast<int>(plat::charStartBefore(buffer.lineContent(p.line), static_cast<size_t>(p.offset))), p.line};
    if (p.line > 0) return {contentLength(buffer, p.line - 1), p.line - 1};
    return p;
}

int charBytesAt(const LineBuffer& buffer, TextPosition p) noexcept {
    const std::string_view content = buffer.lineContent(p.line);
    const int len = static_cast<int>(content.size());
    if (p.offset < len) return plat::charLength(content, p.offset);
    // Past the content this is 1 only for a newline that leads to another line, so a last line
    // ending in a newline still reports 0 at the text end.
    return hasNewline(buffer, p.line) && p.line + 1 < buffer.lineCount() ? 1 : 0;
}

int rawByteAt(const LineBuffer& buffer, TextPosition p) noexcept {
    const std::string_view content = buffer.lineContent(p.line);
    if (p.offset >= 0 && p.offset < static_cast<int>(content.size())) return static_cast<uint8_t>(content[p.offset]);
    // A negative offset also lands here; past the content a line ending in a newline reports byte
    // 10, otherwise END_OF_TEXT.
    return hasNewline(buffer, p.line) ? 10 : END_OF_TEXT;
}

}  // namespace pleko
