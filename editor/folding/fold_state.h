#pragma once
// FoldState: the fold regions of one buffer, which of them are collapsed, and the FoldView the layout
// and the painter read. The collapsed state lives in the buffer's per-line fold fields (so it moves with
// the lines as they are edited): a region's first line holds its start kind, mark offset and hidden line
// count, its last line the end offset and the distance back.
//
// After the text changed, rebuild() finds the regions again; a collapsed line whose region is gone
// expands, one whose region remains gets fresh fields. The trailer line (see isFoldTrailer) lists the
// collapsed lines so they survive saving; applyTrailer collapses what it lists.
//
// Cost: rebuild is one pass over the text; the view's queries are binary searches over the collapsed
// heads, which are recomputed (sorted once) after every change of the collapsed set.
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/folding/fold_regions.h"
#include "editor/layout/fold_view.h"

namespace pleko {

class CommentIndex;
class LineBuffer;

// The numbers of a trailer line (nullopt when the line is no trailer); numbers that overflow an int
// are left out.
std::optional<std::vector<int>> parseFoldTrailer(std::string_view line);

class FoldState : public FoldView {
public:
    FoldState(const CommentIndex& comments) : comments_(comments) {}
    void setBuffer(LineBuffer* buffer);

    // Finds the regions again (when the comment scan count changed since the last call, or always when
    // forced) and brings the collapsed lines in step with them.
    void rebuild(bool force = false);
    const std::vector<FoldRegion>& regions() const noexcept { return regions_; }
    // The first region that starts on the line and spans more than one line.
    const FoldRegion* regionStartingOn(int line) const;
    // The innermost region holding the line, a region starting on it first (for the strip's highlight).
    const FoldRegion* regionAround(int line) const;
    bool isCollapsed(int line) const;

    // Collapse / expand a region; writeTrailer rewrites the trailer line (not for a read-only text).
    bool collapse(const FoldRegion& region, bool writeTrailer);
    bool expand(int line, bool writeTrailer);
    // Collapses the first region starting on the line when it is expanded, else expands it. Returns
    // the region toggled (nullopt when none starts there) and whether it is now collapsed.
    struct Toggled {
        FoldRegion region;
        bool collapsed = false;
    };
    std::optional<Toggled> toggle(int line, bool writeTrailer);
    // Expands everything (the trailer line stays).
    void clearAll();
    // Collapses the regions the trailer line lists (the trailer is not rewritten). Returns how many.
    int applyTrailer();
    // True when the trailer lists exactly the collapsed lines (or there is neither).
    bool trailerCurrent() const;

    // ---- FoldView ----
    bool anyCollapsed() const override { return !heads_.empty(); }
    const CollapsedFold* collapsedAt(int line) const override;
    int hiddenLineCount() const override { return hiddenTotal_; }
    int previousShownLine(int line) const override;
    int lineAtShownRow(int64_t row) const override;
    int64_t shownRowOfLine(int line) const override;
    int hoveredFoldLine() const override { return hoveredMark_; }
    bool highlighted(int line) const override;
    StripBox stripBox(int line) const override;
    void setHoveredMark(int line) noexcept { hoveredMark_ = line; }
    void setHighlight(const FoldRegion* region);

private:
    struct Head {
        int line = 0;
        int hidden = 0;          // lines not shown after it
        int64_t shownRow = 0;    // its display row
        int hiddenBefore = 0;    // hidden lines before it
        CollapsedFold fold;
    };
    void setFields(const FoldRegion& r);
    void clearFields(int line);
    void recomputeHeads();

    const CommentIndex& comments_;
    LineBuffer* buffer_ = nullptr;
    std::vector<FoldRegion> regions_;
    uint64_t scanSeen_ = ~uint64_t{0};
    std::vector<Head> heads_;
    int hiddenTotal_ = 0;
    int hoveredMark_ = -1;
    int highlightFirst_ = -1;
    int highlightLast_ = -2;
};

}  // namespace pleko
