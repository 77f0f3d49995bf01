#pragma once
// FontMeasure: the values the layout takes from the pane's fonts, refreshed after every font change,
// with a cache of per-character advances for the proportional path (one metrics call per distinct
// character, then a table lookup).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/font_metrics.h"

namespace pleko {

class FontMeasure {
public:
    // A fixed-pitch measure with cell width cw and the given font height (layouts without a font).
    explicit FontMeasure(int cw = 9, int fontHeight = 18);

    // Takes cw (the half-width advance), the font height, the pitch and the width of "0" in the
    // line-number font (the text font when none is given). cw is at least 1 and the height at least 0
    // whatever the metrics report, so no division fails. The metrics must outlive later advance() calls.
    void measure(const plat::FontMetrics& text, const plat::FontMetrics* lineNumbers = nullptr);

    int cw() const noexcept { return cw_; }
    int fontHeight() const noexcept { return fontHeight_; }
    int rowHeight() const noexcept { return fontHeight_ + 2; }
    int digitWidth() const noexcept { return digitWidth_; }
    bool proportional() const noexcept { return proportional_; }

    // Advance in pixels of the character of len (1 or 2) code page 932 bytes at p.
    int advance(const char* p, int len) const;

private:
    const plat::FontMetrics* text_ = nullptr;
    int cw_;
    int fontHeight_;
    int digitWidth_;
    bool proportional_ = false;
    mutable std::array<int32_t, 256> single_{};
    mutable std::vector<int32_t> pairs_;  // 60 lead bytes x 256 trail bytes; -1 = not measured yet
};

}  // namespace pleko
