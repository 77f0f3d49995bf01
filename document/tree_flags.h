#pragma once
// Tree flags: the flags field of a tree item's data word (the item number is the other field).
#include <cstdint>

namespace pleko {

inline constexpr uint32_t TF_LNKSRC = 1;  // a link source: at least one link item refers to it
inline constexpr uint32_t TF_INSRC = 2;   // inside the subtree of a link source
inline constexpr uint32_t TF_LINK = 4;    // a link item (top of a mirrored subtree)
inline constexpr uint32_t TF_MIRROR = 8;  // a copy, shown under a link item, of an item of the source
inline constexpr uint32_t TF_MARK = 16;   // marked as part of the multi-selection

}  // namespace pleko
