/*
 * Turns a font's metrics into the layout's cell width, row height and digit width, and measures
 * code page 932 characters on demand. measure() binds the metrics and resets both caches;
 * advance() then asks the metrics once per distinct single byte or lead/trail pair and serves
 * repeats from the tables.
 */
#include "editor/layout/font_measure.h"

#include <algorithm>

#include "platform/core/cp932.h"

namespace pleko {

namespace {

// Index of a lead byte among the 60 lead bytes 0x81-0x9F, 0xE0-0xFC.
int leadIndex(uint8_t lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }

}  // namespace

FontMeasure::FontMeasure(int cw, int fontHeight)
    : cw_(std::max(1, cw)), fontHeight_(std::max(0, fontHeight)), digitWidth_(cw_) {}

void FontMeasure::measure(const plat::FontMetrics& text, const plat::FontMetrics* lineNumbers) {
    text_ = &text;
    cw_ = std::max(1, text.charWidth());
    fontHeight_ = std::max(0, text.height());
    digitWidth_ = std::max(1, (lineNumbers ? *lineNumbers : text).advance(u'0'));
    proportional_ = !text.fixedPitch();
    // -1 marks an unmeasured slot; stored advances are clamped to at least 0, so a measured slot
    // never reads as unmeasured.
    single_.fill(-1);
    pairs_.assign(60 * 256, -1);
}

int FontMeasure::advance(const char* p, int len) const {
    // Without bound metrics every byte counts as one cell, so a two-byte character is 2 * cw wide.
    if (text_ == nullptr) return len * cw_;
    const auto b0 = static_cast<uint8_t>(p[0]);
    if (len == 2 && plat::isLeadByte(b0)) {
        const auto b1 = static_cast<uint8_t>(p[1]);
        int32_t& w = pairs_[leadIndex(b0) * 256 + b1];
        if (w < 0) w = std::max(0, text_->advance(plat::decodeChar(b0, b1)));
        return w;
    }
    int32_t& w = single_[b0];
    if (w < 0) w = std::max(0, text_->advance(plat::decodeChar(b0)));
    return w;
}

}  // namespace pleko
