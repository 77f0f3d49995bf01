#pragma once
// ScreenLayout: turns the text into the display rows of the text pane. It keeps the layout settings, the
// geometry, the viewport (top position, horizontal scroll, rows and columns that fit), the per-line widths
// with their row sums, and the row table of the visible rows plus a reserve of ROW_RESERVE rows.
//
// Only the rows on screen are laid out. The per-line widths (LineMeasureIndex) are measured once when the
// text is set and then only for the lines an edit touches (textChanged), so the totals for the scroll bar
// and the gutter cost O(log) per edit whatever the size of the text. The top position is always the start
// of a real row of its line. Display rows of a line are counted as width / wrap + 1 (an estimate that
// ignores characters pushed to the next row); a row found by its absolute index is then walked exactly.
//
// Typical use per paint: layout() (or layoutFromRow()), then the cell pass and the display list over
// rows(). Scrolling calls rebuild the row table at once. The viewport may also be moved from outside (the
// caret engine scrolls it); the next layout() then snaps its top to a row start and lays out from there.
// Nothing here opens a message box.
#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/layout/font_measure.h"
#include "editor/layout/line_measure_index.h"
#include "editor/layout/row_rules.h"
#include "editor/layout/screen_row.h"
#include "editor/layout/text_source.h"
#include "editor/layout/view_geometry.h"
#include "editor/layout/viewport.h"
#include "storage/text_position.h"

namespace pleko {

class FoldView;

struct LayoutSettings {
    bool wrapAtEdge = false;
    int wrapColumn = NO_WRAP_COLUMN;  // 1 ... 1000; 1000 = no wrapping (longer lines still break there)
    int tabWidth = 4;
    bool lineNumbers = true;
    bool ruler = true;
    bool foldDisplay = false;
};

// Values for one scroll bar, as (range min .. max, page, position).
struct ScrollBarState {
    bool visible = false;
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

class ScreenLayout {
public:
    explicit ScreenLayout(int blockSize = LineMeasureIndex::DEFAULT_BLOCK_SIZE);
    ScreenLayout(const ScreenLayout&) = delete;
    ScreenLayout& operator=(const ScreenLayout&) = delete;

    // ---- inputs ----
    // A new text (or none): every line is measured; top, horizontal scroll and rows are reset.
    void setText(const TextSource* text);
    // Lines [first, first + oldCount) of the text were replaced by [first, first + newCount): those are
    // measured again; the top keeps its place (moved with the lines before it, snapped to a row start).
    void textChanged(int first, int oldCount, int newCount);
    // New fonts: cw, height and pitch are measured again and every line with them.
    void setFontMetrics(const plat::FontMetrics& text, const plat::FontMetrics* lineNumbers = nullptr);
    void setClientSize(int width, int height);
    void setSettings(const LayoutSettings& settings);
    // Turning it on puts the top at the start of its line.
    void setWrapAtEdge(bool on);
    // Wraps at `column` (clamped to 1 ... 1000) and turns wrapping at the edge off.
    void setWrapColumn(int column);
    void setTabWidth(int columns);
    void setLineNumbers(bool on);
    void setRuler(bool on);
    // Turning it on forces no wrapping (wrap column 1000, wrapping at the edge off).
    void setFoldDisplay(bool on);
    void setFoldView(const FoldView* folds);
    // Lays out printed pages: the client is the page, `rows` rows a page, the gutter from `leftMargin`
    // (ViewGeometry's printing mode). A print job's own layout uses it; a pane's never does.
    void setPrinting(int leftMargin, int rows);

    // ---- layout ----
    // Geometry, then the row table from the stored top. False when the window is too small or there is
    // no text (nothing to draw).
    bool layout();
    // The same from absolute display row `row` (scroll-bar thumb, a requested top row, printing).
    bool layoutFromRow(int64_t row);
    // The same from a known row start: `top` begins row `rowInLine` of its line (a row the previous
    // row table ended before). Rows are then counted exactly, never from the width estimate.
    bool layoutAt(TextPosition top, int rowInLine);

    // ---- results ----
    const LayoutSettings& settings() const noexcept { return settings_; }
    const ViewGeometry& geometry() const noexcept { return geom_; }
    const FontMeasure& font() const noexcept { return font_; }
    const RowRules& rules() const noexcept { return rules_; }
    const TextSource* text() const noexcept { return text_; }
    const FoldView* foldView() const noexcept { return folds_; }
    int clientWidth() const noexcept { return clientWidth_; }
    int clientHeight() const noexcept { return clientHeight_; }
    // The row table: visible rows + ROW_RESERVE; rows after the end of the text have ln = -1.
    const std::vector<ScreenRow>& rows() const noexcept { return rows_; }
    std::vector<ScreenRow>& rows() noexcept { return rows_; }
    int filledRows() const noexcept { return filled_; }
    TextPosition top() const noexcept { return view_.top; }
    // The viewport, shared with the caret engine of the text shown (which may move its top and horizontal
    // scroll; the size is the layout's).
    Viewport& viewport() noexcept { return view_; }
    const Viewport& viewport() const noexcept { return view_; }
    int64_t topRow() const;
    int64_t totalRows() const;
    // Widest line in columns + 1 (0 when every line is empty), at most the wrap column.
    int longestWidth() const;
    int horizontalScroll() const noexcept { return view_.horizontal; }
    // Lines shown: all but a fold-state trailer line (isFoldTrailer) before an empty last line and that
    // last line.
    int visibleLineCount() const;
    bool isLastLine(int line) const { return text_ && line == text_->lineCount() - 1; }
    std::string_view lineText(int line) const;

    // ---- positions ----
    // Start of the row holding (line, ofs) and its index within the line.
    int rowStartOf(int line, int ofs, int* rowInLine = nullptr) const;
    RowEnd rowEnd(int line, int start) const { return rules_.rowEnd(lineText(line), isLastLine(line), start); }
    // Display column of ofs counted from rowStart (negative = the line start; row breaks restart it).
    int displayColumn(int line, int rowStart, int ofs) const { return rules_.displayColumn(lineText(line), rowStart, ofs); }
    int offsetAtColumn(int line, int rowStart, int col) const {
        return rules_.offsetAtColumn(lineText(line), isLastLine(line), rowStart, col);
    }
    int pixelX(int line, int rowStart, int ofs) const { return rules_.pixelX(lineText(line), rowStart, ofs); }
    // Screen row (0 ... filledRows() - 1) showing (line, ofs), or -1.
    int screenRowOf(int line, int ofs) const;

    // ---- vertical scrolling (the row table is rebuilt at once) ----
    // Moves the top n rows towards the end; nothing happens unless row R / 2 shows text. True if moved.
    bool scrollDown(int n);
    // Moves the top n rows towards the start. True if moved.
    bool scrollUp(int n);
    // Puts the top at the row holding (line, ofs).
    void setTop(int line, int ofs);
    // Scrolls so that (line, ofs) is on screen with `margin` columns to spare horizontally; true when
    // something moved. A new top line is shown from its start; otherwise the top stays a real row start.
    bool ensureVisible(int line, int ofs, int margin);

    // ---- horizontal scrolling ----
    void setHorizontalScroll(int columns);
    // One step of `columns` (negative = left); a step right is refused near the longest line's end.
    bool scrollColumns(int columns);
    // The horizontal thumb at pos (of the bar's maximum).
    void horizontalThumb(int pos);

    // ---- scroll bars ----
    ScrollBarState verticalBar() const;
    ScrollBarState horizontalBar() const;

private:
    bool foldsCollapsed() const;
    void remeasureAll();
    void applyRules();
    void computeGeometry();
    void updateGeometry();
    void placeTop(TextPosition top, int rowInLine);
    void snapTop();
    void placeTopAtRow(int64_t row);
    void buildRows();
    const std::vector<int>* longLineRowStarts(int line) const;

    LayoutSettings settings_;
    FontMeasure font_;
    RowRules rules_;
    LineMeasureIndex index_;
    const TextSource* text_ = nullptr;
    const FoldView* folds_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool printing_ = false;
    int printerMargin_ = 0;
    int printerRows_ = 0;
    ViewGeometry geom_;
    Viewport view_;
    // The top the row table was laid out from, and the top's row within its line; a top moved from
    // outside differs from it and is snapped to a row start by the next layout.
    TextPosition placedTop_;
    int topRowInLine_ = 0;
    bool topStale_ = false;  // the top offset may no longer be a row start (rules or text changed)
    std::vector<ScreenRow> rows_;
    int filled_ = 0;

    // Row starts of one long line, so that scrolling inside a huge line does not walk it every time.
    mutable int longLine_ = -1;
    mutable std::vector<int> longLineStarts_;
};

}  // namespace pleko
