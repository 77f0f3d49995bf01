#include "textview/search/line_walk.h"

#include <climits>
#include <cstring>
#include <string>

#include "textview/search/search_chars.h"

namespace pleko::search {

SearchHit walkLines(const LineBuffer& buffer, std::string_view foldedPattern, bool foldLines, SearchStart start,
                    Direction direction, const LineMatcher& matchLine) {
    SearchHit hit;
    const int count = buffer.lineCount();
    if (foldedPattern.empty() || start.line < 0 || start.line >= count) return hit;
    const bool down = direction == Direction::Down;
    const char first = foldedPattern.front();
    std::string folded;
    for (int line = start.line; down ? line < count : line >= 0; line += down ? 1 : -1) {
        std::string_view text = buffer.lineContent(line);
        if (text.size() < foldedPattern.size()) continue;
        if (foldLines) {
            foldCase(text, folded);
            text = folded;
        }
        if (!std::memchr(text.data(), first, text.size())) continue;
        int minStart = 0;
        int maxEnd = INT_MAX;
        if (line == start.line) {
            if (down) minStart = start.column < 0 ? 0 : start.column;
            else maxEnd = start.column;
        }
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
