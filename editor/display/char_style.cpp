/*
 * Picks a cell's colours and font by a fixed precedence. The fold highlight may then replace the
 * background, and a reverse style swaps foreground and background.
 */
#include "editor/display/char_style.h"

#include <utility>

#include "editor/display/render_colors.h"
#include "editor/layout/screen_row.h"

namespace pleko {

void chooseCharStyle(const CellLook& look, uint32_t commentColor, DisplayGlyph& glyph) {
    uint32_t fg = TEXT_COLOR;
    uint32_t bg = BACKGROUND_COLOR;
    uint8_t style = 0;
    if (look.inverted) {
        style = STYLE_REVERSE;
    } else if (look.kind == KIND_SEARCH_HIT) {
        bg = SEARCH_HIT_BACKGROUND;
        style = STYLE_BOLD;
    } else if (look.kind == KIND_COMMENT) {
        fg = commentColor;
    } else if (look.prio > 0) {
        fg = look.color;
        style = look.style;
    }
    if (look.foldHilite) bg = FOLD_HIGHLIGHT_COLOR;
    // The swap comes after the fold background is set, so an inverted cell under the fold
    // highlight shows the highlight colour as its foreground.
    if (style & STYLE_REVERSE) std::swap(fg, bg);
    glyph.fg = fg;
    glyph.bg = bg;
    glyph.font = static_cast<uint8_t>((style & STYLE_BOLD ? FONT_BOLD : 0) | (style & STYLE_UNDERLINE ? FONT_UNDERLINE : 0));
}

}  // namespace pleko
