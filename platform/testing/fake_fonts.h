#pragma once
// Font metrics for layout tests: FixedFontMetrics (core; cw 9, height 18 at 18 px) and a proportional
// font with per-character widths, plus sources that hand them out.
#include <map>
#include <memory>

#include "platform/core/font_metrics.h"

namespace plat::testing {

using plat::FixedFontMetrics;

// Proportional: 'i' 'l' '.' narrow, 'W' 'M' wide, digits 9, other half-width units 8, full-width 18,
// unless set otherwise.
class ProportionalFontMetrics : public FontMetrics {
public:
    explicit ProportionalFontMetrics(int height = 18, int ascent = 15) : height_(height), ascent_(ascent) {}
    int charWidth() const override { return advance(u'x'); }
    int height() const override { return height_; }
    int ascent() const override { return ascent_; }
    bool fixedPitch() const override { return false; }
    int advance(char16_t code) const override {
        auto it = widths_.find(code);
        if (it != widths_.end()) return it->second;
        if (code == u'i' || code == u'l' || code == u'.' || code == u'\'') return 4;
        if (code == u'W' || code == u'M' || code == u'm' || code == u'w') return 14;
        if (code >= u'0' && code <= u'9') return 9;
        return FixedFontMetrics::isHalfWidth(code) ? 8 : 18;
    }
    void setWidth(char16_t code, int width) { widths_[code] = width; }

private:
    int height_;
    int ascent_;
    std::map<char16_t, int> widths_;
};

// Fixed metrics scaled to the requested height: cw = height / 2 (9 at 18 px), ascent = height * 5 / 6.
class FixedFontSource : public FontMetricsSource {
public:
    std::unique_ptr<FontMetrics> metrics(const FontSpec& fontSpec) override {
        const int h = fontSpec.pixelHeight > 0 ? fontSpec.pixelHeight : 18;
        return std::make_unique<FixedFontMetrics>(h / 2, h, h * 5 / 6);
    }
};

class ProportionalFontSource : public FontMetricsSource {
public:
    std::unique_ptr<FontMetrics> metrics(const FontSpec& fontSpec) override {
        const int h = fontSpec.pixelHeight > 0 ? fontSpec.pixelHeight : 18;
        return std::make_unique<ProportionalFontMetrics>(h, h * 5 / 6);
    }
};

}  // namespace plat::testing
