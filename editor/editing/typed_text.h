#pragma once
// The typed-input filter: typed text (a key's text or an input-method commit, in code page 932, whole)
// cut into the characters the pane types, one at a time.
//   - A lead byte is taken with the byte after it when that byte can trail it; a lead byte without one is
//     dropped. The bytes of a double-byte character are never filtered (a trail byte may be "~" or "\").
//   - A single byte is typed unless it is a control byte other than tab and newline, or DEL (0x7F);
//     Enter (13) types a newline.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/cp932.h"

namespace pleko {

// Calls type(character) for each character kept, in order; character is 1 or 2 bytes.
template <class TypeCharacter>
void forEachTypedCharacter(std::string_view cp932, TypeCharacter&& type) {
    size_t i = 0;
    while (i < cp932.size()) {
        const auto b = static_cast<uint8_t>(cp932[i]);
        if (plat::isLeadByte(b)) {
            if (i + 1 < cp932.size() && plat::isTrailByte(static_cast<uint8_t>(cp932[i + 1]))) {
                type(cp932.substr(i, 2));
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        ++i;
        if ((b < 32 && b != 9 && b != 10 && b != 13) || b == 0x7F) continue;
        const char single = b == 13 ? '\n' : static_cast<char>(b);
        type(std::string_view(&single, 1));
    }
}

}  // namespace pleko
