#include "editor/ui/view_fonts.h"

#include <algorithm>

#include "editor/display_list.h"
#include "platform/qt/font_substitutions.h"
#include "platform/qt/qt_font_metrics.h"

namespace pleko {

namespace {

const QString& gothic() {
    static const QString name = QString::fromUtf8("ＭＳ ゴシック");
    return name;
}

plat::FontSpec variantSpec(const plat::FontSpec& base, uint8_t variant) {
    plat::FontSpec s = base;
    s.weight = variant & FONT_BOLD ? 600 : 400;
    s.underline = (variant & FONT_UNDERLINE) != 0;
    return s;
}

}  // namespace

plat::FontSpec defaultTextFont() {
    plat::FontSpec fontSpec;
    fontSpec.face = gothic();
    fontSpec.pixelHeight = 18;
    return fontSpec;
}

ViewFonts::ViewFonts(const plat::FontSpec& text) { setTextFont(text); }

ViewFonts::~ViewFonts() = default;

void ViewFonts::setTextFont(const plat::FontSpec& text) {
    plat::installFontSubstitutions();
    spec_ = text;
    spec_.pixelHeight = std::max(1, std::abs(text.pixelHeight));
    spec_.weight = 400;
    spec_.underline = false;
    for (uint8_t v = 0; v < 4; ++v) text_[v] = plat::fontFor(variantSpec(spec_, v));
    plat::FontSpec numbers;
    numbers.face = gothic();
    numbers.pixelHeight = std::max(1, spec_.pixelHeight - 2);
    lineNumbers_ = plat::fontFor(numbers);
    plat::FontSpec ruler;
    ruler.face = gothic();
    ruler.pixelHeight = RULER_FONT_HEIGHT;
    ruler_ = plat::fontFor(ruler);
    textMetrics_ = std::make_unique<plat::QtFontMetrics>(spec_);
    lineNumberMetrics_ = std::make_unique<plat::QtFontMetrics>(numbers);
    ++generation_;
}

const plat::FontMetrics& ViewFonts::textMetrics() const { return *textMetrics_; }
const plat::FontMetrics& ViewFonts::lineNumberMetrics() const { return *lineNumberMetrics_; }

}  // namespace pleko
