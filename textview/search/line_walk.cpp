/*
 * Walks a buffer's lines from a start position in one direction within a scope, filters each line
 * cheaply and hands the survivors, with the start line's column bounds, to a matcher; the first
 * line the matcher accepts gives the hit. The scope's stop callback is polled once every
 * CHECK_STOP_LINES lines.
 */
#include "textview/search/line_walk.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "textview/search/search_chars.h"

namespace pleko::search {

SearchHit walkLines(const LineBuffer& buffer, std::string_view foldedPattern, bool foldLines, SearchStart start,
                    Direction direction, const LineScope& scope, const LineMatcher& matchLine,
                    bool* stopped) {
    SearchHit hit;
    if (stopped) *stopped = false;
    const int count = buffer.lineCount();
    const int first = std::max(scope.firstLine, 0);
    const int last = std::min(scope.lastLine, count - 1);
    // An empty pattern or a start outside the scope returns the hit as constructed, without
    // walking.
    if (foldedPattern.empty() || start.line < first || start.line > last) return hit;
    const bool down = direction == Direction::Down;
    const char firstByte = foldedPattern.front();
    std::string folded;
    int untilStopCheck = LineScope::CHECK_STOP_LINES;
    for (int line = start.line; down ? line <= last : line >= first; line += down ? 1 : -1) {
        if (scope.stop && --untilStopCheck == 0) {
            untilStopCheck = LineScope::CHECK_STOP_LINES;
            if (scope.stop()) {
                if (stopped) *stopped = true;
                break;
            }
        }
        if (scope.skipLine && scope.skipLine(line)) continue;
        std::string_view text = buffer.lineContent(line);
        if (text.size() < foldedPattern.size()) continue;
        if (foldLines) {
            foldCase(text, folded);
            text = folded;
        }
        // Only the pattern's first byte is tested here; the matcher still confirms any hit.
        if (!std::memchr(text.data(), firstByte, text.size())) continue;
        int minStart = 0;
        int maxEnd = INT_MAX;
        if (line == start.line) {
            if (down) minStart = start.column < 0 ? 0 : start.column;
            else maxEnd = start.column >= LINE_END_COLUMN ? INT_MAX : start.column;
        }
        // Example: minStart 8, a 4-byte pattern and an 11-byte line give 12 > 11, so no hit fits
        // and the line is skipped.
        if (down && static_cast<size_t>(minStart) + foldedPattern.size() > text.size()) continue;
        if (!down && maxEnd < static_cast<int>(foldedPattern.size())) continue;
        if (matchLine(text, minStart, maxEnd, hit)) {
            hit.line = line;
            return hit;
        }
    }
    hit.line = -1;
    return hit;
}

}  // namespace pleko::search
