#pragma once
// The bit-parallel matcher for patterns of at most 60 bytes: one 64-bit state word per line, shifted
// and masked once per character.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/line_buffer.h"
#include "textview/search/search_query.h"

namespace pleko::search {

constexpr int BITAP_MAX_PATTERN_BYTES = 60;

// Character masks of a pattern. Pattern character i sets bit i + 1 (i + 2 in word search) in the mask
// of its byte, or in the lead mask of its lead byte and the trail mask of its trail byte; a double-byte
// character's mask is the AND of the two. In word search bit 1 stands for the boundary before a hit
// and bit n + 2 for the one after it (any character when the pattern begins, or ends, with a
// double-byte character).
struct SearchTable {
    std::array<uint64_t, 256> single{};
    std::array<uint64_t, 256> lead{};
    std::array<uint64_t, 256> trail{};
    uint64_t finalMask = 0;
    int characters = 0;  // characters in the pattern

    uint64_t maskOf(std::string_view line, size_t offset, int length) const noexcept {
        const auto b = static_cast<uint8_t>(line[offset]);
        return length == 2 ? lead[b] & trail[static_cast<uint8_t>(line[offset + 1])] : single[b];
    }
};

// Builds the table; false (table cleared) for an empty pattern or one longer than
// BITAP_MAX_PATTERN_BYTES. The pattern is already folded when the search ignores case.
bool makeSearchTable(bool wordSearch, std::string_view pattern, SearchTable& table);

// Finds the pattern in one line with a built table: the first hit starting at or after minStart, or
// (searchUp) the last one ending at or before maxEnd.
bool bitapFindInLine(const SearchTable& table, bool wordSearch, int patternBytes, std::string_view line, int minStart,
                     int maxEnd, bool searchUp, SearchHit& hit);

// Appends the start of every hit in the line, overlapping ones included, in order.
void bitapHitsInLine(const SearchTable& table, bool wordSearch, int patternBytes, std::string_view line,
                     std::vector<int>& starts);

// Searches the buffer from start in direction; hit.line is -1 when nothing is found.
SearchHit searchBitap(const LineBuffer& buffer, const SearchQuery& query, SearchStart start, Direction direction,
                      const LineScope& scope = {}, bool* stopped = nullptr);

}  // namespace pleko::search
