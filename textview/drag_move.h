#pragma once
// Dropping the selection elsewhere in the text: a left-button drag moves it, a right-button drag copies
// it. One undo step either way. A drop inside the selection (or on its edges) does nothing; a target
// after the selection is shifted by the text taken out before it; a column selection moves or copies as
// a column (the target keeps its display column). Refused in read-only mode.
#include "editor/editing/edit_engine.h"

namespace pleko {

// target is a valid caret position and column its display column within its row (from a mouse hit).
// True when the text changed.
bool dropSelection(EditEngine& engine, TextPosition target, int column, bool copy);

}  // namespace pleko
