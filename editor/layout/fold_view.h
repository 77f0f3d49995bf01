#pragma once
// FoldView: what the layout and the painter need from code folding. Folding fills it in later; until
// then (and whenever no fold is collapsed) the layout runs without one.
#include <cstdint>
#include <string>

namespace pleko {

// A line that heads a collapsed fold is shown as one row: its bytes from startOfs through headEndOfs,
// the fold mark, and for a brace region the rest of the region's last line; the row after it shows
// nextLine.
struct CollapsedFold {
    int startOfs = 0;    // 0, or the end of another collapsed region this line also closes
    int headEndOfs = 0;  // last byte shown before the mark (inclusive)
    std::string mark;    // the fold mark's code page 932 bytes
    int tailLine = -1;   // brace region: this line's bytes from tailOfs to its newline follow the mark
    int tailOfs = 0;
    int nextLine = 0;    // first line after the hidden lines
};

class FoldView {
public:
    virtual ~FoldView() = default;
    // True while any fold is collapsed; the calls up to shownRowOfLine are made only then.
    virtual bool anyCollapsed() const = 0;
    // The collapsed fold headed by `line`, or null.
    virtual const CollapsedFold* collapsedAt(int line) const = 0;
    // Lines hidden inside collapsed folds (display rows = lines - hidden lines).
    virtual int hiddenLineCount() const = 0;
    // The shown line before `line`, jumping from the last line of a collapsed region to its head.
    virtual int previousShownLine(int line) const = 0;
    // The line shown on display row `row` (one row per shown line), and the reverse.
    virtual int lineAtShownRow(int64_t row) const = 0;
    virtual int64_t shownRowOfLine(int line) const = 0;
    // Line heading the fold mark under the mouse (its mark is drawn highlighted), or -1.
    virtual int hoveredFoldLine() const { return -1; }
    // True when the line belongs to the fold region under the mouse (its rows get a grey background).
    virtual bool highlighted(int line) const { return false; }
    // The box the fold strip shows beside the line's first row.
    enum class StripBox { None, Expanded, Collapsed };
    virtual StripBox stripBox(int line) const { return StripBox::None; }
};

}  // namespace pleko
