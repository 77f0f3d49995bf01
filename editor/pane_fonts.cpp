/*
 * Builds the pane's font descriptions, one for each of the text, the line numbers and the ruler.
 * The line-number and ruler fonts use a fixed face shared through gothic(). The line-number height
 * follows the normalized text height.
 */
#include "editor/pane_fonts.h"

#include <algorithm>
#include <cstdlib>

namespace pleko {

namespace {

constexpr int RULER_FONT_HEIGHT = 10;

// A function-local static, built on the first call, whose reference every caller shares.
const QString& gothic() {
    static const QString name = QString::fromUtf8("ＭＳ ゴシック");
    return name;
}

}  // namespace

plat::FontSpec defaultTextFont() {
    plat::FontSpec font;
    font.face = gothic();
    font.pixelHeight = 18;
    return font;
}

plat::FontSpec paneTextFont(const plat::FontSpec& given) {
    plat::FontSpec font = given;
    // A negative height is made positive, and 0 becomes 1.
    font.pixelHeight = std::max(1, std::abs(given.pixelHeight));
    font.weight = 400;
    font.underline = false;
    return font;
}

plat::FontSpec lineNumberFont(const plat::FontSpec& text) {
    plat::FontSpec font;
    font.face = gothic();
    // Two pixels below the normalized text height, at least 1: a given height of -18 becomes 18,
    // then 16.
    font.pixelHeight = std::max(1, paneTextFont(text).pixelHeight - 2);
    return font;
}

plat::FontSpec rulerFont() {
    plat::FontSpec font;
    font.face = gothic();
    font.pixelHeight = RULER_FONT_HEIGHT;
    return font;
}

}  // namespace pleko
