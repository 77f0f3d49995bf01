#pragma once
// Viewport: the part of the text on screen. The screen layout owns it and keeps its size (rows, columns,
// wrapping at the edge) with the geometry of every layout; the caret engine reads it and moves its top and
// horizontal scroll to keep the caret in view; the layout lays its rows out from that top at the next
// layout. One object, so the two never disagree.
#include "storage/text_position.h"

namespace pleko {

struct Viewport {
    TextPosition top;        // the start of the row shown first
    int rows = 0;            // visible rows R; 0 = nothing laid out yet (no scrolling is done)
    int columns = 0;         // visible columns
    int horizontal = 0;      // first visible display column (horizontal scroll)
    bool wrapAtEdge = false; // wrapping at the window edge: no horizontal scroll
};

}  // namespace pleko
