#pragma once
// Code page 932 (Shift-JIS): lead-byte tests, decoding to UTF-16, encoding, lower-casing.
#include <cstdint>

namespace plat {

// The platform's lead-byte test (buffer, layout, rendering, editing): 0x81-0x9F and 0xE0-0xFC.
constexpr bool isLeadByte(uint8_t b) noexcept { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The search matchers' own lead-byte test: 0x81-0x9F and 0xE0-0xFF.
constexpr bool isSearchLeadByte(uint8_t b) noexcept { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

// A valid trail byte: 0x40-0x7E and 0x80-0xFC.
constexpr bool isTrailByte(uint8_t b) noexcept { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

}  // namespace plat
