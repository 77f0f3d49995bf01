#pragma once
// The colours and font of one character cell, by the precedence selection > search hit > C comment >
// emphasis rule > plain text.
#include <cstdint>

#include "editor/display/display_list.h"

namespace pleko {

struct CellLook {
    bool inverted = false;    // inside the selection
    bool foldHilite = false;  // the row is in the fold region under the mouse
    uint8_t kind = 0;         // KIND_PLAIN, KIND_SEARCH_HIT, KIND_COMMENT
    int32_t prio = 0;         // emphasis priority, 0 = none
    uint32_t color = 0;       // emphasis colour
    uint8_t style = 0;        // emphasis style bits
};

// Sets glyph.fg, glyph.bg and glyph.font.
void chooseCharStyle(const CellLook& look, uint32_t commentColor, DisplayGlyph& glyph);

}  // namespace pleko
