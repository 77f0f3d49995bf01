#pragma once
// Where a mouse point falls in the text pane: the screen row, the character cell whose left edge is
// nearest (never the trail byte of a double-byte character), and the caret position there.
#include "editor/editing/caret_rows.h"
#include "editor/editing/edit_engine.h"

namespace pleko {

// The pane's pixel geometry the hit test needs.
struct PointGeometry {
    int gutter = 0;            // G: x of the text origin
    int top = 0;               // T: y of the first row
    int rowHeight = 20;        // font height + 2
    int horizontalPixels = 0;  // horizontal scroll in pixels
};

struct PointHit {
    TextPosition position;     // the caret position at the point
    int row = 0;               // screen row, 0 ... rows - 1 (moved up to the last row showing text)
    int cell = 0;              // cell index from the row start; -1 left of the text origin
    int column = 0;            // display column under the point, also beyond the end of a short row
    bool leftMargin = false;   // the point lies in the gutter (line selection)
    bool beyondRowEnd = false; // at least one character width right of the row's last cell
};

// The hit at pixel (x, y) over the rows from view.top.
PointHit positionAtPoint(const RowWalker& rows, const Viewport& view, const PointGeometry& geometry, int x, int y);

}  // namespace pleko
