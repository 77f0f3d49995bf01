#pragma once
// Laying the text pane out together with its scroll bars. The bars take room from the client area, so
// showing or hiding one changes the layout; this settles it before painting starts, in at most one extra
// layout. The pane sets the bars' values afterwards with their signals blocked.
#include <cstdint>

namespace pleko {

class ScreenLayout;

struct BarsShown {
    bool vertical = false;
    bool horizontal = false;
    friend bool operator==(const BarsShown&, const BarsShown&) = default;
};

struct PaneArea {
    int width = 0;               // the pane without any bar
    int height = 0;
    int verticalBarWidth = 0;    // room a shown bar takes
    int horizontalBarHeight = 0;
};

// Lays out with the bars as currently shown (from absolute row topRow when it is >= 0, else from the
// stored top) and returns the bars to show. When that pass needs other bars, they are decided once for
// the new client area (showing a bar only ever makes the other one more needed) and the layout runs a
// second and last time with them.
BarsShown settleLayout(ScreenLayout& layout, const PaneArea& area, BarsShown current, int64_t topRow = -1);

}  // namespace pleko
