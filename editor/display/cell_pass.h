#pragma once
// The cell pass: fills the cells of the visible rows (0 ... R, one partial row more than fits) of a
// laid-out row table with their bytes, selection attributes, comment and search-hit kinds and emphasis,
// ready for the display list. Cost: linear in the bytes on screen, plus the bytes of row 0's line before
// row 0 when an emphasis matcher has to be primed with them. Cell vectors keep their capacity between
// paints, so a repaint allocates nothing once the screen was shown.
#include "editor/display/render_hooks.h"

namespace pleko {

class ScreenLayout;

// Number of rows the passes cover: the filled rows among 0 ... R (0 ... R - 1 on a printed page).
int paintedRowCount(const ScreenLayout& layout);

void fillCells(ScreenLayout& layout, const RenderHooks& hooks, const RenderOptions& options);

}  // namespace pleko
