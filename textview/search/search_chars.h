#pragma once
// The character walk and word boundaries of the search matchers over one line's content (newline
// excluded). The matchers take 0x81-0x9F and 0xE0-0xFF as lead bytes (plat::isSearchLeadByte); a lead
// byte takes the next byte of the line with it, and a lead byte at the end of the line stands alone,
// so nothing is ever read past the line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/cp932.h"

namespace pleko::search {

// Length (1 or 2) of the character that starts at offset; offset < text.size().
constexpr int charLength(std::string_view text, size_t offset) noexcept {
    return (plat::isSearchLeadByte(static_cast<uint8_t>(text[offset])) && offset + 1 < text.size()) ? 2 : 1;
}

// A single byte that separates words: TAB, LF, 0x1A, 0x20-0x2F, 0x3A-0x40, 0x5B-0x5E, 0x7B-0x7E.
// Letters, digits, '_', '`', 0x7F, the other control bytes and bytes 0x80 and above are not.
constexpr bool isBoundaryByte(uint8_t b) noexcept {
    return b == '\t' || b == '\n' || b == 0x1A || (b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) ||
           (b >= 0x5B && b <= 0x5E) || (b >= 0x7B && b <= 0x7E);
}

// Whether the character at offset (of length charLength) separates words: every double-byte character
// does, a single byte when isBoundaryByte says so.
constexpr bool isBoundaryAt(std::string_view text, size_t offset) noexcept {
    return charLength(text, offset) == 2 || isBoundaryByte(static_cast<uint8_t>(text[offset]));
}

// Lower-cases text into out (same length, same character boundaries): A-Z and the double-byte letters
// that have a lower-case form; trail bytes are never touched on their own.
void foldCase(std::string_view text, std::string& out);

}  // namespace pleko::search

namespace pleko::search {

// The character start after the one holding offset (text.size() at most) and the one before offset
// (0 at least), by the search walk from the line start.
size_t nextCharStart(std::string_view text, size_t offset) noexcept;
size_t previousCharStart(std::string_view text, size_t offset) noexcept;

}  // namespace pleko::search
