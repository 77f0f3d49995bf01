#include "textview/search/search_chars.h"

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
