#pragma once
// The text form of a colour in the settings file: red, green and blue in decimal separated by commas,
// written "%03d,%03d,%03d" ("010,020,030"). Colours are held as 0xBBGGRR values.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pleko {

constexpr uint32_t colourFromRgb(int r, int g, int b) noexcept {
    return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           (static_cast<uint32_t>(b & 0xFF) << 16);
}
constexpr int redOf(uint32_t c) noexcept { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(uint32_t c) noexcept { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(uint32_t c) noexcept { return static_cast<int>((c >> 16) & 0xFF); }

// Three fields separated by commas, each 1 to 3 digits with optional blanks around it, each 0..255.
// The padded form and an unpadded one ("10,20,30") both read correctly. Anything else (missing or extra
// fields, signs, letters, values above 255) is malformed: nullopt.
std::optional<uint32_t> parseColourSetting(std::string_view text);

// "%03d,%03d,%03d" of red, green and blue.
std::string formatColourSetting(uint32_t colour);

}  // namespace pleko
