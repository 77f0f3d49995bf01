/*
 * Steps through double-byte lines by character. Two helpers find the start of the character
 * holding an offset by walking forward from a byte that cannot be a lead byte. The position
 * functions build on them to move, clamp and read across line ends.
 */
#include "editor/caret_text.h"

#include <algorithm>

#include "editor/cp932_chars.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

// A character boundary at or before `from`: just after the nearest byte before it that cannot be a lead
// byte (or the line start).
int sureBoundaryBefore(std::string_view line, int from) noexcept {
    // Going back over a run of bytes that could be lead bytes stops just after a byte that cannot
    // be one, where a character surely starts.
    int j = from;
    while (j > 0 && plat::isLeadByte(static_cast<uint8_t>(line[j - 1]))) --j;
    return j;
}

}  // namespace

int charStartBefore(std::string_view line, int ofs) noexcept {
    const int size = static_cast<int>(line.size());
    ofs = std::min(ofs, size);
    if (ofs <= 0) return 0;
    // Walk forward from a sure boundary before ofs - 1 to the character that holds ofs - 1.
    int pos = sureBoundaryBefore(line, ofs - 1);
    for (;;) {
        const int next = pos + charLengthAt(line, pos);
        // With bytes A, L, T, where only L is a lead byte and T its trail, and ofs 3, the walk
        // starts at 1, whose character ends at 3, so 1 is returned.
        if (next >= ofs) return pos;
        pos = next;
    }
}

int charStartAt(std::string_view line, int ofs) noexcept {
    const int size = static_cast<int>(line.size());
    if (ofs >= size) return size;
    if (ofs <= 0) return 0;
    int pos = sureBoundaryBefore(line, ofs);
    for (;;) {
        const int next = pos + charLengthAt(line, pos);
        // Returns the start of the character holding ofs itself, so an offset on a trail byte
        // moves back one.
        if (next > ofs) return pos;
        pos = next;
    }
}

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
    return {charStartAt(content, ofs), line};
}

TextPosition nextCharPosition(const LineBuffer& buffer, TextPosition p) noexcept {
    const std::string_view content = buffer.lineContent(p.line);
    const int len = static_cast<int>(content.size());
    // At the line's end the next position is the start of the next line; on the last line it stays
    // put.
    if (p.offset < len) return {p.offset + charLengthAt(content, p.offset), p.line};
    if (p.line + 1 < buffer.lineCount()) return {0, p.line + 1};
    return p;
}

TextPosition previousCharPosition(const LineBuffer& buffer, TextPosition p) noexcept {
    if (p.offset > 0) return {charStartBefore(buffer.lineContent(p.line), p.offset), p.line};
    if (p.line > 0) return {contentLength(buffer, p.line - 1), p.line - 1};
    return p;
}

int charBytesAt(const LineBuffer& buffer, TextPosition p) noexcept {
    const std::string_view content = buffer.lineContent(p.line);
    const int len = static_cast<int>(content.size());
    if (p.offset < len) return charLengthAt(content, p.offset);
    // The end of a line counts as one byte for its newline only when another line follows.
    return hasNewline(buffer, p.line) && p.line + 1 < buffer.lineCount() ? 1 : 0;
}

int rawByteAt(const LineBuffer& buffer, TextPosition p) noexcept {
    const std::string_view content = buffer.lineContent(p.line);
    if (p.offset >= 0 && p.offset < static_cast<int>(content.size())) return static_cast<uint8_t>(content[p.offset]);
    // Past the content, a newline reads as 10 and the end of the text as END_OF_TEXT.
    return hasNewline(buffer, p.line) ? 10 : END_OF_TEXT;
}

}  // namespace pleko
