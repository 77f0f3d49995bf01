#pragma once
// Character steps and clamping of text positions in a line buffer, as the caret and the editing
// primitives take them.
//
// Positions are (byte offset, line). A valid caret position lies on a line that exists, at most at the
// end of the line's content (the offset of its newline, or the end of the text on the last line), and
// never on the trail byte of a double-byte character. The end of the text is the end of the last line's
// content; a buffer without lines has the single position (0, 0).
//
// Character boundaries are the code page 932 walk of platform/core (plat::charStartAt and friends).
#include <string_view>

#include "storage/line_buffer.h"
#include "storage/text_position.h"

namespace pleko {

// Bytes of the line before its newline; 0 for a line that does not exist.
inline int contentLength(const LineBuffer& buffer, int line) noexcept {
    return static_cast<int>(buffer.lineContent(line).size());
}
// Whether the line ends with a newline byte.
inline bool hasNewline(const LineBuffer& buffer, int line) noexcept { return buffer.endsWithNewline(line) == 10; }

// The end of the text: the end of the last line's content; (0, 0) without lines.
TextPosition textEnd(const LineBuffer& buffer) noexcept;
inline bool isTextEnd(const LineBuffer& buffer, TextPosition p) noexcept { return p == textEnd(buffer); }

// The nearest valid caret position: line clamped to the lines, offset to 0 ... content length, then moved
// back to the start of the character it falls in.
TextPosition clampToText(const LineBuffer& buffer, TextPosition p) noexcept;

// The next character position: + 1 or 2 bytes in the line, from the newline to offset 0 of the next line;
// the same position at the end of the text. p must be valid.
TextPosition nextCharPosition(const LineBuffer& buffer, TextPosition p) noexcept;
// The previous character position: from offset 0 to the newline of the previous line; the same position
// at (0, 0). p must be valid.
TextPosition previousCharPosition(const LineBuffer& buffer, TextPosition p) noexcept;

// Bytes of the character at p: 1 or 2 inside the content, 1 on a newline, 0 at the end of the text.
int charBytesAt(const LineBuffer& buffer, TextPosition p) noexcept;

// The byte at p as stored: the content byte, 10 on a newline, 26 at the end of the text.
int rawByteAt(const LineBuffer& buffer, TextPosition p) noexcept;

// Orders two positions by line, then offset.
inline bool before(TextPosition a, TextPosition b) noexcept {
    return a.line < b.line || (a.line == b.line && a.offset < b.offset);
}

}  // namespace pleko
