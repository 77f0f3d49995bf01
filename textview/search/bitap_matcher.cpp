#include "textview/search/bitap_matcher.h"

#include <climits>
#include <string>

#include "textview/search/line_walk.h"
#include "textview/search/search_chars.h"

namespace pleko::search {

bool makeSearchTable(bool wordSearch, std::string_view pattern, SearchTable& table) {
    table = SearchTable{};
    if (pattern.empty() || pattern.size() > BITAP_MAX_PATTERN_BYTES) return false;
    const int firstBit = wordSearch ? 2 : 1;
    int n = 0;
    bool firstIsPair = false;
    bool lastIsPair = false;
    for (size_t i = 0; i < pattern.size(); ++n) {
        const int length = charLength(pattern, i);
        const uint64_t bit = uint64_t{1} << (n + firstBit);
        const auto b = static_cast<uint8_t>(pattern[i]);
        if (length == 2) {
            table.lead[b] |= bit;
            table.trail[static_cast<uint8_t>(pattern[i + 1])] |= bit;
        } else {
            table.single[b] |= bit;
        }
        if (n == 0) firstIsPair = length == 2;
        lastIsPair = length == 2;
        i += length;
    }
    table.characters = n;
    if (wordSearch) {
        const uint64_t before = uint64_t{1} << 1;
        const uint64_t after = uint64_t{1} << (n + 2);
        for (int b = 0; b < 256; ++b) {
            const bool boundary = isBoundaryByte(static_cast<uint8_t>(b));
            if (firstIsPair || boundary) table.single[b] |= before;
            if (lastIsPair || boundary) table.single[b] |= after;
            // Every double-byte character is a boundary.
            table.lead[b] |= before | after;
            table.trail[b] |= before | after;
        }
        table.finalMask = after;
    } else {
        table.finalMask = uint64_t{1} << n;
    }
    return true;
}

namespace {

// Feeds the line's characters through the state word and calls onHit(start, end) for every hit that
// starts at or after minStart and ends at or before maxEnd, in order; onHit returns true to end the scan.
// A virtual LF stands before the line and after it, so a word may begin at the start and end at the end.
// Characters that start before minStart may only leave the boundary bit behind (a hit never starts
// there); the scan ends at the first character after maxEnd.
template <class OnHit>
void scanLine(const SearchTable& table, bool wordSearch, int patternBytes, std::string_view line, int minStart,
              int maxEnd, OnHit&& onHit) {
    const uint64_t keepBeforeStart = wordSearch ? uint64_t{1} << 1 : 0;
    const uint64_t lf = table.single['\n'];
    uint64_t d = (((uint64_t{1} << 1) & lf) & keepBeforeStart) | 1;
    const size_t size = line.size();
    for (size_t i = 0; i <= size;) {
        if (static_cast<int64_t>(i) > maxEnd) break;
        const int length = i < size ? charLength(line, i) : 1;
        const uint64_t mask = i < size ? table.maskOf(line, i, length) : lf;
        d = (d << 1) & mask;
        if (static_cast<int64_t>(i) < minStart) {
            d &= keepBeforeStart;
        } else if (d & table.finalMask) {
            // In word search the character just fed is the boundary after the hit.
            const int end = wordSearch ? static_cast<int>(i) : static_cast<int>(i) + length;
            if (end <= maxEnd && onHit(end - patternBytes, end)) return;
        }
        d |= 1;
        i += length;
    }
}

}  // namespace

bool bitapFindInLine(const SearchTable& table, bool wordSearch, int patternBytes, std::string_view line, int minStart,
                     int maxEnd, bool searchUp, SearchHit& hit) {
    bool found = false;
    scanLine(table, wordSearch, patternBytes, line, minStart, searchUp ? maxEnd : INT_MAX, [&](int start, int end) {
        hit.start = start;
        hit.end = end;
        found = true;
        return !searchUp;  // upward the last hit wins
    });
    return found;
}

void bitapHitsInLine(const SearchTable& table, bool wordSearch, int patternBytes, std::string_view line,
                     std::vector<int>& starts) {
    scanLine(table, wordSearch, patternBytes, line, 0, INT_MAX, [&](int start, int) {
        starts.push_back(start);
        return false;
    });
}

SearchHit searchBitap(const LineBuffer& buffer, const SearchQuery& query, SearchStart start, Direction direction,
                      const LineScope& scope, bool* stopped) {
    std::string pattern = query.pattern;
    if (!query.caseSensitive) foldCase(query.pattern, pattern);
    SearchTable table;
    if (!makeSearchTable(query.wordSearch, pattern, table)) return {};
    const bool up = direction == Direction::Up;
    const int bytes = static_cast<int>(pattern.size());
    return walkLines(buffer, pattern, !query.caseSensitive, start, direction, scope,
                     [&](std::string_view line, int minStart, int maxEnd, SearchHit& hit) {
                         return bitapFindInLine(table, query.wordSearch, bytes, line, minStart, maxEnd, up, hit);
                     },
                     stopped);
}

}  // namespace pleko::search
