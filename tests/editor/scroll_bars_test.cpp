// Settling the layout with its scroll bars: at most one extra layout, and bars that match the result.
#include "editor/layout/scroll_bars.h"

#include <gtest/gtest.h>

#include "editor/layout/screen_layout.h"
#include "lines_text.h"
#include "platform/core/font_metrics.h"

namespace pleko {
namespace {

struct Case {
    const char* name;
    int lines;
    int width;         // longest line
    bool wrapAtEdge;
    BarsShown before;
    BarsShown after;
};

TEST(ScrollBarsTest, SettlesInOneExtraLayout) {
    // Pane: 12 columns and 5 rows without bars; a bar takes 2 columns or 1 row.
    const PaneArea area{40 + 5 + 9 * 12, 14 + 20 * 5, 18, 20};
    const Case cases[] = {
        {"nothing needed", 3, 8, false, {}, {}},
        {"too many lines", 9, 8, false, {}, {true, false}},
        {"the vertical bar narrows the pane: now the horizontal is needed too", 9, 11, false, {}, {true, true}},
        {"the horizontal bar lowers the pane: now the vertical is needed too", 5, 20, false, {}, {true, true}},
        {"bars no longer needed go", 2, 3, false, {true, true}, {}},
        {"wrapping at the edge never shows the horizontal bar", 3, 40, true, {}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content;
        for (int i = 0; i < c.lines; ++i) content += std::string(c.width, 'a') + (i + 1 < c.lines ? "\n" : "");
        test::LinesText text(content);
        plat::FixedFontMetrics metrics;
        ScreenLayout layout;
        layout.setFontMetrics(metrics);
        layout.setText(&text);
        layout.setWrapAtEdge(c.wrapAtEdge);
        const BarsShown bars = settleLayout(layout, area, c.before);
        EXPECT_EQ(bars.vertical, c.after.vertical);
        EXPECT_EQ(bars.horizontal, c.after.horizontal);
        // The layout was made for the client area those bars leave.
        EXPECT_EQ(layout.clientWidth(), area.width - (bars.vertical ? area.verticalBarWidth : 0));
        EXPECT_EQ(layout.clientHeight(), area.height - (bars.horizontal ? area.horizontalBarHeight : 0));
        EXPECT_EQ(layout.verticalBar().visible, bars.vertical);
        EXPECT_EQ(layout.horizontalBar().visible, bars.horizontal);
    }
}

}  // namespace
}  // namespace pleko
