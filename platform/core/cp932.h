#pragma once
// Code page 932 (Shift-JIS): lead-byte tests, decoding to UTF-16, encoding, lower-casing, character
// boundaries. The tables are built once from glibc iconv on first use (thread-safe static init).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The platform's lead-byte test (buffer, layout, rendering, editing): 0x81-0x9F and 0xE0-0xFC.
constexpr bool isLeadByte(uint8_t b) noexcept { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The search matchers' own lead-byte test: 0x81-0x9F and 0xE0-0xFF.
constexpr bool isSearchLeadByte(uint8_t b) noexcept { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

// A valid trail byte: 0x40-0x7E and 0x80-0xFC.
constexpr bool isTrailByte(uint8_t b) noexcept { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Shown for bytes that decode to nothing: a single byte (one cell) and a two-byte character (two cells).
constexpr char16_t PLACEHOLDER_SINGLE = u'\uFF65';
constexpr char16_t PLACEHOLDER_PAIR = u'\u30FB';

// Character model shared by every decoder here: a lead byte (isLeadByte) followed by any byte is one
// two-byte character; a lead byte at the very end is a one-byte character. Every character, decodable
// or not, becomes exactly one UTF-16 unit.

// Decodes one single-byte character (0x00-0x7F, 0xA1-0xDF); anything else gives PLACEHOLDER_SINGLE.
char16_t decodeChar(uint8_t single);
// Decodes one two-byte character; an unassigned or malformed pair gives PLACEHOLDER_PAIR.
char16_t decodeChar(uint8_t lead, uint8_t trail);

// Decodes a whole text. Cost: one table lookup per character.
QString toQString(std::string_view cp932);

// Decoded text plus, for each UTF-16 unit i, the byte offset where its character starts;
// unitToByte has text.size() + 1 entries, the last one being the byte length.
struct DecodedText {
    QString text;
    std::vector<int> unitToByte;
};
DecodedText decodeWithMap(std::string_view cp932);

// Encodes to code page 932; a code point without a mapping (emoji, lone surrogate) becomes one '?'.
// ASCII-only text is copied directly.
std::string fromQString(const QString& text);
// Encodes one BMP code point: returns 0x00-0xFF for a single byte, 0x8140.. for a pair, -1 if unmappable.
int encodeChar(char16_t ch);

// Lower-cases in place like the CRT's multibyte lower-casing: A-Z and double-byte letters (full-width
// Latin, Greek, Cyrillic); a trail byte is never touched (0x83 0x41 stays as it is).
void toLowerCp932(std::string& text);
// The lower-case form of one double-byte character as (lead << 8 | trail), or 0 when it has none; a lead
// byte 0xFD-0xFF (no character) has none.
uint16_t lowerPairCp932(uint8_t lead, uint8_t trail);

// The character walk over one line of code page 932 bytes, shared by the buffer, the layout, the painter
// and the caret: a lead byte (isLeadByte) takes the next byte of the line with it, whatever that byte is;
// a lead byte at the end of the line stands alone.

// Length of the character starting at offset: 2 for a lead byte followed by another byte, else 1.
// offset must be < s.size(). Inline for the layout's per-character loops.
constexpr int charLength(std::string_view s, size_t offset) noexcept {
    return (isLeadByte(static_cast<uint8_t>(s[offset])) && offset + 1 < s.size()) ? 2 : 1;
}

// The start of the character that holds byte offset - 1 (0 when offset is 0; offset is taken at most
// line.size()). Trail bytes overlap lead bytes and ASCII, so the boundary is found by walking forward from
// the nearest byte before it that cannot be a lead byte (the character holding that byte ends there).
// Cost: linear in the run of lead-byte values before offset, short in real text and at worst the line.
size_t charStartBefore(std::string_view line, size_t offset) noexcept;

// The start of the character that holds byte offset (offset itself when it is a boundary, or
// line.size() when offset >= line.size()). Cost as charStartBefore.
size_t charStartAt(std::string_view line, size_t offset) noexcept;

}  // namespace plat
