/*
 * Splits lines into comment ranges with a small state machine whose bits carry across lines.
 * scanCommentLine advances it byte by byte and appends a range whenever a comment closes.
 * scanAllComments runs it over every line from a clear state and records each line's start state.
 * Because a range is appended only when it closes, the output is ordered by end position.
 */
#include "editor/comments/comment_scan.h"

#include "platform/core/cp932.h"

namespace pleko {

void scanCommentLine(std::string_view s, int line, bool suppressInQuotes, CommentScanState& state,
                     CommentRange& openStart, std::vector<CommentRange>& out) {
    using S = CommentScanState;
    uint8_t bits = state.bits;
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        // A double-byte character is never part of a marker or a quote ("\" and "/" can be trail bytes).
        if (plat::isLeadByte(b) && i + 1 < n) {
            bits &= ~S::ESCAPED;
            i += 2;
            continue;
        }
        if (bits & S::IN_BLOCK) {
            if (b == '*' && i + 1 < n && s[i + 1] == '/') {
                out.push_back({openStart.startOffset, openStart.startLine, static_cast<int>(i + 1), line});
                bits &= ~S::IN_BLOCK;
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        // An escaped quote toggles nothing, and a quote of the other kind inside quotes is plain
        // text.
        if (suppressInQuotes && !(bits & S::ESCAPED)) {
            if (b == '"' && !(bits & S::IN_SINGLE)) bits ^= S::IN_DOUBLE;
            else if (b == '\'' && !(bits & S::IN_DOUBLE)) bits ^= S::IN_SINGLE;
        }
        if (bits & (S::IN_DOUBLE | S::IN_SINGLE)) {
            // A backslash toggles the flag rather than setting it, so "\\" leaves the byte after
            // it unescaped.
            if (b == '\\') bits ^= S::ESCAPED;
            else bits &= ~S::ESCAPED;
            ++i;
            continue;
        }
        bits &= ~S::ESCAPED;
        if (b == '/' && i + 1 < n) {
            if (s[i + 1] == '/') {
                out.push_back({static_cast<int>(i), line, static_cast<int>(n), line});
                break;
            }
            if (s[i + 1] == '*') {
                openStart = {static_cast<int>(i), line, 0, 0};
                bits |= S::IN_BLOCK;
                i += 2;
                continue;
            }
        }
        ++i;
    }
    state.bits = bits;
}

void scanAllComments(const LineBuffer& buffer, bool suppressInQuotes, std::vector<CommentRange>& out,
                     std::vector<uint8_t>* lineStarts) {
    out.clear();
    const int lines = buffer.lineCount();
    if (lineStarts) lineStarts->assign(static_cast<size_t>(lines), 0);
    CommentScanState state;
    CommentRange open;
    for (int line = 0; line < lines; ++line) {
        if (lineStarts) (*lineStarts)[static_cast<size_t>(line)] = state.bits;
        scanCommentLine(buffer.lineContent(line), line, suppressInQuotes, state, open, out);
    }
    if (state.inBlock() && lines > 0)
        out.push_back({open.startOffset, open.startLine, static_cast<int>(buffer.lineContent(lines - 1).size()), lines - 1});
}

}  // namespace pleko
