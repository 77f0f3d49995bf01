/*
 * Lower-cases text and walks character starts for the search matchers. Every step uses charLength,
 * so a trail byte is never taken as a character start. Both walk functions count again from the
 * line start on each call.
 */
#include "textview/search/search_chars.h"

#include <algorithm>

namespace pleko::search {

void foldCase(std::string_view text, std::string& out) {
    out.assign(text);
    const size_t n = out.size();
    for (size_t i = 0; i < n;) {
        const auto b = static_cast<uint8_t>(out[i]);
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z') out[i] = static_cast<char>(b + ('a' - 'A'));
            ++i;
            continue;
        }
        if (charLength(out, i) == 2) {
            // The pair is lowered as one unit, and only when lowerPairCp932 gives a nonzero code;
            // zero leaves both bytes as they are.
            const uint16_t lower = plat::lowerPairCp932(b, static_cast<uint8_t>(out[i + 1]));
            if (lower != 0) {
                out[i] = static_cast<char>(lower >> 8);
                out[i + 1] = static_cast<char>(lower & 0xFF);
            }
            i += 2;
        } else {
            ++i;
        }
    }
}

}  // namespace pleko::search

namespace pleko::search {

size_t nextCharStart(std::string_view text, size_t offset) noexcept {
    // The walk goes on until a start lies past offset, so an offset inside a pair still lands
    // after that pair; a pair at 4..5 with offset 5 gives 6.
    size_t i = 0;
    while (i < text.size() && i <= offset) i += charLength(text, i);
    return i;
}

size_t previousCharStart(std::string_view text, size_t offset) noexcept {
    size_t i = 0;
    // before trails i by one character, so it ends as the last start strictly before offset;
    // offset 0 gives 0.
    size_t before = 0;
    offset = std::min(offset, text.size());
    while (i < offset) {
        before = i;
        i += charLength(text, i);
    }
    return before;
}

}  // namespace pleko::search
