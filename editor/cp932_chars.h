#pragma once
// Character steps over one line of code page 932 bytes, as the layout and the painter take them.
#include <string_view>

#include "platform/core/cp932.h"

namespace pleko {

// Length in bytes (1 or 2) of the character at `ofs` (< line.size()): a lead byte takes the next byte of
// the line with it; a lead byte at the end of the line stands alone. The same rule as plat::charLength,
// inline for the layout's per-character loops.
inline int charLengthAt(std::string_view line, int ofs) noexcept {
    return (plat::isLeadByte(static_cast<uint8_t>(line[ofs])) && ofs + 1 < static_cast<int>(line.size())) ? 2 : 1;
}

}  // namespace pleko
