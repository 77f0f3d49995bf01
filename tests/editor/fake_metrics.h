#pragma once
// Font metrics for layout tests: a proportional font with per-character widths (the fixed-pitch one is
// plat::FixedFontMetrics).
#include <map>

#include "platform/core/font_metrics.h"

namespace pleko::test {

// Widths by UTF-16 code; unknown codes are `fallback` wide. 'x' gives cw.
class ProportionalMetrics : public plat::FontMetrics {
public:
    explicit ProportionalMetrics(std::map<char16_t, int> widths, int fallback = 8, int height = 18)
        : widths_(std::move(widths)), fallback_(fallback), height_(height) {}
    int charWidth() const override { return advance(u'x'); }
    int height() const override { return height_; }
    int ascent() const override { return height_ - 3; }
    bool fixedPitch() const override { return advance(u'i') == advance(u'W') && advance(u'i') == advance(u'0'); }
    int advance(char16_t code) const override {
        const auto it = widths_.find(code);
        return it != widths_.end() ? it->second : fallback_;
    }

private:
    std::map<char16_t, int> widths_;
    int fallback_;
    int height_;
};

}  // namespace pleko::test
