#include "editor/layout/scroll_bars.h"

#include <algorithm>

#include "editor/layout/screen_layout.h"

namespace pleko {

namespace {

void layOut(ScreenLayout& layout, const PaneArea& area, BarsShown bars, int64_t topRow) {
    layout.setClientSize(area.width - (bars.vertical ? area.verticalBarWidth : 0),
                         area.height - (bars.horizontal ? area.horizontalBarHeight : 0));
    if (topRow >= 0) layout.layoutFromRow(topRow);
    else layout.layout();
}

}  // namespace

BarsShown settleLayout(ScreenLayout& layout, const PaneArea& area, BarsShown current, int64_t topRow) {
    layOut(layout, area, current, topRow);
    BarsShown need{layout.verticalBar().visible, layout.horizontalBar().visible};
    if (need == current) return current;
    const ViewGeometry& g = layout.geometry();
    if (g.valid() && !layout.settings().wrapAtEdge) {
        // Neither the widest line nor the total rows depend on the client size without wrapping at the
        // edge: the bars for the new area follow from the geometry alone.
        const int width = area.width - (need.vertical ? area.verticalBarWidth : 0);
        const int columns = std::max(0, (width - g.gutter - RIGHT_MARGIN) / g.cw);
        need.horizontal = columns - 1 < layout.longestWidth();
        const int height = area.height - (need.horizontal ? area.horizontalBarHeight : 0);
        const int rows = std::max(0, (height - g.top) / g.rowHeight);
        need.vertical = layout.totalRows() > rows;
    }
    layOut(layout, area, need, topRow);
    return need;
}

}  // namespace pleko
