#include "editor/ui/view_fonts.h"

#include "editor/display/display_list.h"
#include "platform/qt/font_substitutions.h"
#include "platform/qt/qt_font_metrics.h"

namespace pleko {

namespace {

plat::FontSpec fontVariant(const plat::FontSpec& base, uint8_t variant) {
    plat::FontSpec s = base;
    s.weight = variant & FONT_BOLD ? 600 : 400;
    s.underline = (variant & FONT_UNDERLINE) != 0;
    return s;
}

}  // namespace

ViewFonts::ViewFonts(const plat::FontSpec& text) { setTextFont(text); }

void ViewFonts::setTextFont(const plat::FontSpec& text) {
    plat::installFontSubstitutions();
    // The pane's face and size; its bold and underlined variants and the line numbers derive from it.
    const plat::FontSpec paneFont = paneTextFont(text);
    for (uint8_t v = 0; v < 4; ++v) text_[v] = plat::fontFor(fontVariant(paneFont, v));
    lineNumbers_ = plat::fontFor(lineNumberFont(paneFont));
    ruler_ = plat::fontFor(rulerFont());
    ++generation_;
}

}  // namespace pleko
