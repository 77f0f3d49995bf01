#include "textview/search/bitap_matcher.h"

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

bool bitapFindInLine(const SearchTable& table, bool wordSearch, int patternBytes, std::string_view line, int minStart,
                     int maxEnd, bool searchUp, SearchHit& hit) {
    // A virtual LF stands before the line and after it, so a word may begin at the start and end at the end.
    // Characters that start before minStart may only leave the boundary bit behind (a hit never starts
    // there); scanning upward stops at the first character after maxEnd.
    const uint64_t keepBeforeStart = wordSearch ? uint64_t{1} << 1 : 0;
    const uint64_t lf = table.single['\n'];
    uint64_t d = ((uint64_t{1} << 1) & lf) & keepBeforeStart;
    d |= 1;
    bool found = false;
    const size_t size = line.size();
    for (size_t i = 0; i <= size;) {
        if (searchUp && static_cast<int64_t>(i) > maxEnd) break;
        const int length = i < size ? charLength(line, i) : 1;
        const uint64_t mask = i < size ? table.maskOf(line, i, length) : lf;
        d = (d << 1) & mask;
        if (static_cast<int64_t>(i) < minStart) {
            d &= keepBeforeStart;
        } else if (d & table.finalMask) {
            // In word search the character just fed is the boundary after the hit.
            const int end = wordSearch ? static_cast<int>(i) : static_cast<int>(i) + length;
            const int start = end - patternBytes;
            if (!searchUp) {
                hit.start = start;
                hit.end = end;
                return true;
            }
            if (end <= maxEnd) {
                hit.start = start;
                hit.end = end;
                found = true;
            }
        }
        d |= 1;
        i += length;
    }
    return found;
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
