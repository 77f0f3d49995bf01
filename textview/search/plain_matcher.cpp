#include "textview/search/plain_matcher.h"

#include <climits>
#include <cstring>
#include <string>

#include "textview/search/line_walk.h"
#include "textview/search/search_chars.h"

namespace pleko::search {

namespace {

struct PatternShape {
    bool firstIsPair = false;
    bool lastIsPair = false;
    bool endsWithLoneLead = false;  // its last byte is a lead byte standing alone
};

PatternShape shapeOf(std::string_view pattern) {
    PatternShape shape;
    for (size_t i = 0; i < pattern.size();) {
        const int length = charLength(pattern, i);
        if (i == 0) shape.firstIsPair = length == 2;
        shape.lastIsPair = length == 2;
        shape.endsWithLoneLead = length == 1 && plat::isSearchLeadByte(static_cast<uint8_t>(pattern[i]));
        i += length;
    }
    return shape;
}

// Calls onHit(start) for every hit starting at or after minStart and ending at or before maxEnd, in
// order; onHit returns true to end the scan.
template <class OnHit>
void scanLine(std::string_view pattern, bool wordSearch, std::string_view line, int minStart, int maxEnd,
              OnHit&& onHit) {
    const PatternShape shape = shapeOf(pattern);
    const size_t m = pattern.size();
    const size_t size = line.size();
    // The character walk: `boundary` is a character start at or before the candidate, `previous` the
    // start of the character before it (-1 at the line start). Both only move forward.
    size_t boundary = 0;
    int64_t previous = -1;
    size_t from = 0;
    while (from + m <= size) {
        const void* at = memmem(line.data() + from, size - from, pattern.data(), m);
        if (!at) break;
        const size_t q = static_cast<const char*>(at) - line.data();
        from = q + 1;
        if (static_cast<int64_t>(q + m) > maxEnd) break;
        while (boundary < q) {
            previous = static_cast<int64_t>(boundary);
            boundary += charLength(line, boundary);
        }
        if (boundary != q) continue;  // q falls inside a double-byte character
        if (static_cast<int64_t>(q) < minStart) continue;
        // The same bytes walk alike from q, except that a lone lead byte closing the pattern would take
        // the line's next byte with it.
        if (shape.endsWithLoneLead && q + m != size) continue;
        if (wordSearch) {
            if (!shape.firstIsPair && previous >= 0 && !isBoundaryAt(line, static_cast<size_t>(previous))) continue;
            if (!shape.lastIsPair && q + m < size && !isBoundaryAt(line, q + m)) continue;
        }
        if (onHit(static_cast<int>(q))) return;
    }
}

}  // namespace

bool plainFindInLine(std::string_view pattern, bool wordSearch, std::string_view line, int minStart, int maxEnd,
                     bool searchUp, SearchHit& hit) {
    bool found = false;
    const int m = static_cast<int>(pattern.size());
    scanLine(pattern, wordSearch, line, minStart, searchUp ? maxEnd : INT_MAX, [&](int start) {
        hit.start = start;
        hit.end = start + m;
        found = true;
        return !searchUp;  // upward the last hit wins
    });
    return found;
}

void plainHitsInLine(std::string_view pattern, bool wordSearch, std::string_view line, std::vector<int>& starts) {
    scanLine(pattern, wordSearch, line, 0, INT_MAX, [&](int start) {
        starts.push_back(start);
        return false;
    });
}


SearchHit searchPlain(const LineBuffer& buffer, const SearchQuery& query, SearchStart start, Direction direction,
                      const LineScope& scope, bool* stopped) {
    if (query.pattern.empty()) return {};
    std::string pattern = query.pattern;
    if (!query.caseSensitive) foldCase(query.pattern, pattern);
    const bool up = direction == Direction::Up;
    return walkLines(buffer, pattern, !query.caseSensitive, start, direction, scope,
                     [&](std::string_view line, int minStart, int maxEnd, SearchHit& hit) {
                         return plainFindInLine(pattern, query.wordSearch, line, minStart, maxEnd, up, hit);
                     },
                     stopped);
}

}  // namespace pleko::search
