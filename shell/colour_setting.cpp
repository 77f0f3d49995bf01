/*
 * Converts colours between their 0xBBGGRR value and the comma-separated decimal text of the
 * settings file. parseColourSetting splits the text at commas and checks each field with
 * parseField, while formatColourSetting writes the zero-padded form back out.
 */
#include "shell/colour_setting.h"

#include <cstdio>
#include <string>

namespace pleko {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One field: blanks, 1-3 digits, blanks. -1 when malformed.
int parseField(std::string_view f) {
    size_t b = 0, e = f.size();
    while (b < e && isBlank(f[b])) ++b;
    while (e > b && isBlank(f[e - 1])) --e;
    // An empty or all-blank field, or one with more than three digits such as "0255", is
    // malformed.
    if (e == b || e - b > 3) return -1;
    int n = 0;
    for (size_t i = b; i < e; ++i) {
        if (f[i] < '0' || f[i] > '9') return -1;
        n = n * 10 + (f[i] - '0');
    }
    return n <= 255 ? n : -1;
}

}  // namespace

std::optional<uint32_t> parseColourSetting(std::string_view text) {
    int v[3];
    for (int i = 0; i < 3; ++i) {
        size_t comma = text.find(',');
        // For the first two fields a comma must follow; for the third none may remain, so "1,2"
        // and "1,2,3,4" both fail.
        if ((i < 2) != (comma != std::string_view::npos)) return std::nullopt;  // exactly two commas
        // For the last field comma is npos, so substr takes the rest of the text.
        v[i] = parseField(text.substr(0, comma));
        if (v[i] < 0) return std::nullopt;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    // Example: "10, 20,30" gives r = 10, g = 20, b = 30, which is 0x1E140A.
    return colourFromRgb(v[0], v[1], v[2]);
}

std::string formatColourSetting(uint32_t colour) {
    // The longest output, "255,255,255", is 11 characters plus the terminator, well within 16.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d,%03d,%03d", redOf(colour), greenOf(colour), blueOf(colour));
    return buf;
}

}  // namespace pleko
