#pragma once
// The C-comment scanner: "//" to the end of the line and "/*" ... "*/", over code page 932 lines. With
// quote suppression, text between double or single quotes starts no comment; a backslash inside quotes
// escapes the next byte. The state at a line start (inside a block comment, inside quotes, escaped) is
// what a scan carries from one line to the next, so a scan can resume at any line whose start state is
// known.
#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/line_buffer.h"

namespace pleko {

// The scanner's state between bytes, packed so that line-start states can be kept per line.
struct CommentScanState {
    static constexpr uint8_t IN_BLOCK = 1;
    static constexpr uint8_t IN_DOUBLE = 2;
    static constexpr uint8_t IN_SINGLE = 4;
    static constexpr uint8_t ESCAPED = 8;
    uint8_t bits = 0;
    bool inBlock() const noexcept { return bits & IN_BLOCK; }
    friend bool operator==(CommentScanState, CommentScanState) = default;
};

// Scans one line's content (without its newline). A block comment open on entry started at openStart
// (offset, line) and is closed (appended to out) where "*/" ends it; a block comment still open at the
// end of the line leaves its start in openStart. A "//" comment ends at offset content.size() (the
// newline, or the end of the text on the last line).
void scanCommentLine(std::string_view content, int line, bool suppressInQuotes, CommentScanState& state,
                     CommentRange& openStart, std::vector<CommentRange>& out);

// A full scan of the buffer. lineStarts (when given) receives the state at the start of every line. A
// block comment still open at the end of the text ends at the last line's content end.
void scanAllComments(const LineBuffer& buffer, bool suppressInQuotes, std::vector<CommentRange>& out,
                     std::vector<uint8_t>* lineStarts = nullptr);

}  // namespace pleko
