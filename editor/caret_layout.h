#pragma once
// Keeps an EditEngine and the pane's ScreenLayout in step: before a caret command the engine takes the
// layout's rules, top row, size and horizontal scroll; afterwards the layout takes the top and the
// horizontal scroll the engine chose (its row table is rebuilt only when the top moved).
#include "editor/edit_engine.h"
#include "editor/screen_layout.h"

namespace pleko {

// The layout's view as the engine sees it.
Viewport viewportOf(const ScreenLayout& layout);
// Gives the engine the layout's rules and view.
void syncFromLayout(EditEngine& engine, const ScreenLayout& layout);
// Moves the layout's top and horizontal scroll to the engine's; true when something changed.
bool applyToLayout(const EditEngine& engine, ScreenLayout& layout);

}  // namespace pleko
