#pragma once
// The gutter (fold strip, line numbers, bookmarks), the ruler and the wrap-column guide of a display
// list; part of buildDisplayList, after the rows.
#include "editor/display/display_list.h"

namespace pleko {

void addGutterAndRuler(const ScreenLayout& layout, const RenderHooks& hooks, const RenderOptions& options,
                       int paintedRows, DisplayList& out);

}  // namespace pleko
