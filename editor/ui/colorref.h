#pragma once
// Colours of the display list are 0xBBGGRR values; Qt wants red first.
#include <QColor>
#include <QRgb>
#include <cstdint>

namespace pleko {

constexpr QRgb rgbOf(uint32_t bbggrr) noexcept {
    return qRgb(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF), static_cast<int>((bbggrr >> 16) & 0xFF));
}

inline QColor colorOf(uint32_t bbggrr) { return QColor::fromRgb(rgbOf(bbggrr)); }

}  // namespace pleko
