/*
 * Copies view state between a pane's ScreenLayout and an EditEngine in both directions.
 * syncFromLayout runs before the engine works and applyToLayout after it, so the layout's top row
 * and horizontal scroll follow the engine's choice.
 */
#include "editor/caret_layout.h"

namespace pleko {

Viewport viewportOf(const ScreenLayout& layout) {
    Viewport v;
    v.top = layout.top();
    v.rows = layout.geometry().visibleRows;
    v.columns = layout.geometry().visibleColumns;
    v.horizontal = layout.horizontalScroll();
    v.wrapAtEdge = layout.settings().wrapAtEdge;
    return v;
}

void syncFromLayout(EditEngine& engine, const ScreenLayout& layout) {
    engine.setRules(layout.rules());
    engine.viewport() = viewportOf(layout);
}

bool applyToLayout(const EditEngine& engine, ScreenLayout& layout) {
    const Viewport& v = engine.viewport();
    bool changed = false;
    // Only fields that differ are written, so an unchanged view reports false.
    if (!(layout.top() == v.top)) {
        layout.setTop(v.top.line, v.top.offset);
        changed = true;
    }
    if (layout.horizontalScroll() != v.horizontal) {
        layout.setHorizontalScroll(v.horizontal);
        changed = true;
    }
    return changed;
}

}  // namespace pleko
