#pragma once
// Helpers for the search tests: a buffer built from line contents, and a brute-force reading of what a
// literal search finds, character by character, for the matchers to be compared against.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/cp932.h"
#include "storage/line_buffer.h"
#include "storage/line_buffer_test_support.h"
#include "textview/search/search_query.h"

namespace pleko::testing {

// Lines given without their newline; every line but the last gets one.
inline void fillBuffer(LineBuffer& buffer, const std::vector<std::string>& lines) {
    buffer.reset(false);
    for (const std::string& line : lines) ASSERT_GE(buffer.insertLine(buffer.lineCount(), line, true), 0);
    ASSERT_EQ(buffer.lineCount(), static_cast<int>(lines.size()));
}

namespace brute {

inline bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

// The characters of a text: a lead byte with the next byte of the text, else one byte.
inline std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = isLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

inline std::string lower(const std::string& c) {
    if (c.size() == 1) {
        const char b = c[0];
        return std::string(1, b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : b);
    }
    const uint16_t l = plat::lowerPairCp932(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]));
    if (!l) return c;
    return std::string{static_cast<char>(l >> 8), static_cast<char>(l & 0xFF)};
}

inline bool separates(const std::string& c) {
    if (c.size() == 2) return true;
    const auto b = static_cast<unsigned char>(c[0]);
    return b == 9 || b == 10 || b == 0x1A || (b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) ||
           (b >= 0x5B && b <= 0x5E) || (b >= 0x7B && b <= 0x7E);
}

// Every hit of pattern in line as [start, end) byte pairs, in order.
inline std::vector<std::pair<int, int>> hitsInLine(std::string_view line, std::string_view pattern, bool caseSensitive,
                                                   bool word) {
    std::vector<std::pair<int, int>> out;
    auto lc = characters(line);
    auto pc = characters(pattern);
    if (pc.empty()) return out;
    if (!caseSensitive) {
        for (auto& c : lc) c = lower(c);
        for (auto& c : pc) c = lower(c);
    }
    std::vector<int> offset(lc.size() + 1, 0);
    for (size_t i = 0; i < lc.size(); ++i) offset[i + 1] = offset[i] + static_cast<int>(lc[i].size());
    for (size_t i = 0; i + pc.size() <= lc.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < pc.size() && same; ++k) same = lc[i + k] == pc[k];
        if (!same) continue;
        if (word) {
            if (pc.front().size() == 1 && i > 0 && !separates(lc[i - 1])) continue;
            const size_t after = i + pc.size();
            if (pc.back().size() == 1 && after < lc.size() && !separates(lc[after])) continue;
        }
        out.emplace_back(offset[i], offset[i + pc.size()]);
    }
    return out;
}

// The hit a search from start in direction finds over lines (contents without newline).
inline search::SearchHit find(const std::vector<std::string>& lines, const search::SearchQuery& q,
                              search::SearchStart start, search::Direction direction) {
    const bool down = direction == search::Direction::Down;
    for (int line = start.line; line >= 0 && line < static_cast<int>(lines.size()); line += down ? 1 : -1) {
        auto hits = hitsInLine(lines[line], q.pattern, q.caseSensitive, q.wordSearch);
        if (down) {
            for (auto [s, e] : hits)
                if (line != start.line || s >= start.column) return {line, s, e};
        } else {
            for (auto it = hits.rbegin(); it != hits.rend(); ++it)
                if (line != start.line || it->second <= start.column) return {line, it->first, it->second};
        }
    }
    return {};
}

}  // namespace brute

}  // namespace pleko::testing

namespace pleko::search {
inline void PrintTo(const SearchHit& h, std::ostream* os) {
    *os << "(line " << h.line << ", " << h.start << "-" << h.end << ")";
}
}  // namespace pleko::search
