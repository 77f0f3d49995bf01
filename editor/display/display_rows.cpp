// The drawing pass: turns the filled cells of the visible rows into display-list glyphs, recording each
// cell's x and y for the caret code.
#include <algorithm>

#include "editor/display/cell_pass.h"
#include "editor/display/char_style.h"
#include "editor/display/display_list.h"
#include "editor/layout/fold_view.h"
#include "editor/display/gutter_ruler.h"
#include "editor/display/render_hooks.h"
#include "editor/layout/screen_layout.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

// Decodes one or two cell bytes. A control byte or DEL becomes the placeholder.
char16_t glyphCode(const ScreenCell* cell, int bytes) {
    if (bytes == 2) return plat::decodeChar(cell[0].ch, cell[1].ch);
    const uint8_t b = cell[0].ch;
    if (b < 0x20 || b == 0x7F) return plat::PLACEHOLDER_SINGLE;  // control bytes still show one cell
    return plat::decodeChar(b);
}

// Turns a row's cells into glyphs while tracking x, the fold frame and the selection state. One
// painter serves every row of a build, so the inverted state follows the SEL_BEGIN and SEL_END
// marks across rows.
class RowPainter {
public:
    RowPainter(const ScreenLayout& layout, const RenderHooks& hooks, const RenderOptions& options, DisplayList& out)
        : layout_(layout), options_(options), out_(out), font_(layout.font()) {
        const ViewGeometry& g = layout.geometry();
        cw_ = g.cw;
        tabPixels_ = layout.settings().tabWidth * cw_;
        scroll_ = out.scrollPixels;
        // edge_ is the right client edge in text pixels; anything at x beyond it is off screen.
        edge_ = out.clientWidth - g.gutter + scroll_;
        // With both options set, no glyphs are emitted and every cell counts as one cw wide.
        overlay_ = options.assistListShown && options.accessibility;
        hideText_ = options.accessibility && options.hideText;
        hoveredFold_ = layout.foldView() ? layout.foldView()->hoveredFoldLine() : -1;
    }

    void paintRow(ScreenRow& row, int top, DisplayRow& dr) {
        dr.top = top;
        dr.line = row.ln;
        dr.glyphs.clear();
        int x = 0;
        bool stopped = false;
        int frameLeft = 0;
        bool inFrame = false;
        std::vector<ScreenCell>& cells = row.cells;
        for (size_t c = 0; c < cells.size(); ++c) {
            ScreenCell& cell = cells[c];
            // Every cell gets its y and x, even cells that are not emitted, so positions past the
            // right edge stay known.
            cell.y = top;
            if (cell.role == CellRole::Trail) {
                cell.x = -2;
                continue;
            }
            // A cell followed by a Trail cell forms a double-byte character.
            const int bytes = c + 1 < cells.size() && cells[c + 1].role == CellRole::Trail ? 2 : 1;
            // Fold-mark cells carry SEL_FOLD_END rather than selection transitions, so they leave
            // the state alone.
            if (cell.foldLn < 0) {
                if (cell.sel == SEL_BEGIN) inverted_ = true;
                else if (cell.sel == SEL_END) inverted_ = false;
            }
            cell.x = x;
            DisplayGlyph g;
            g.x = x;
            g.cells = static_cast<uint8_t>(bytes);
            g.width = paintCell(&cell, bytes, row.foldHilite, x, g);
            // A glyph is emitted when it reaches past the left scroll edge and the row has not yet
            // passed the right edge; the glyph that crosses the right edge is still emitted.
            // Example: with edge 500, a glyph at 495 of width 10 is emitted, then x becomes 505
            // and the row stops.
            if (!stopped && !overlay_ && x + g.width > scroll_) dr.glyphs.push_back(g);
            if (cell.role == CellRole::FoldMark) {
                // Consecutive fold-mark cells up to the one with SEL_FOLD_END form one frame.
                if (!inFrame) frameLeft = x;
                inFrame = true;
                if (cell.sel == SEL_FOLD_END) {
                    addFoldFrame(frameLeft, x + g.width, top, cell.foldLn == hoveredFold_);
                    inFrame = false;
                }
            }
            x += g.width;
            if (x > edge_) stopped = true;
        }
    }

private:
    // Fills the glyph for one character and returns its width (the character painter's rules).
    int paintCell(const ScreenCell* cell, int bytes, bool foldHilite, int x, DisplayGlyph& g) {
        const ScreenCell& c = *cell;
        g.inverted = inverted_;
        const bool hit = c.kind == KIND_SEARCH_HIT;
        // In overlay mode the glyph is never emitted, so only its width matters.
        if (overlay_) return cw_;
        if (c.role == CellRole::FoldMark) {
            g.foldMark = true;
            g.code = glyphCode(cell, bytes);
            g.fg = FOLD_MARK_TEXT_COLOR;
            g.bg = foldHilite ? FOLD_HIGHLIGHT_COLOR : BACKGROUND_COLOR;
            g.font = FONT_BOLD;
            // Fold marks are drawn bold in their own colours and never inverted.
            g.inverted = false;
            return charWidth(cell, bytes);
        }
        if (c.role == CellRole::Text && c.ch == '\t') {
            // Width to the next tab stop: with tabPixels_ 32 and x 40, (40 / 32 + 1) * 32 - 40 =
            // 24.
            const int width = (x / tabPixels_ + 1) * tabPixels_ - x;
            g.mark = GlyphMark::Tab;
            if (foldHilite) {
                g.filler = FOLD_HIGHLIGHT_COLOR;
                // Under the fold highlight a tab is only filled and gets no mark.
                return width;
            }
            // A search hit's filler takes precedence over the selection's.
            g.filler = inverted_ && !hit ? invertColor(BACKGROUND_COLOR) : hit ? SEARCH_HIT_BACKGROUND : BACKGROUND_COLOR;
            if (options_.tabMarks) {
                g.markWidth = std::min(width, cw_);
                g.fg = MARK_FILL_COLOR;
                g.erase = inverted_ || hit;
            }
            return width;
        }
        if (c.role == CellRole::Newline || c.role == CellRole::EndOfText) {
            if (options_.newlineMarks && !foldHilite) {
                const bool newline = c.role == CellRole::Newline;
                g.mark = newline ? GlyphMark::Newline : GlyphMark::EndOfText;
                g.markWidth = cw_;
                g.fg = newline ? MARK_FILL_COLOR : BACKGROUND_COLOR;
                g.erase = newline && inverted_;
            } else {
                g.code = u' ';
                // Without marks, a newline or end of text draws as a styled blank one cell wide.
                style(c, foldHilite, g);
            }
            return cw_;
        }
        g.code = glyphCode(cell, bytes);
        if (hideText_) {
            // Hidden text keeps its width but draws in the background colour.
            g.fg = g.bg = BACKGROUND_COLOR;
        } else {
            style(c, foldHilite, g);
        }
        return charWidth(cell, bytes);
    }

    int charWidth(const ScreenCell* cell, int bytes) const {
        // A fixed-pitch font gives cw per byte; a proportional font is asked for the advance of
        // the byte pair.
        if (!font_.proportional()) return cw_ * bytes;
        const char pair[2] = {static_cast<char>(cell[0].ch), bytes == 2 ? static_cast<char>(cell[1].ch) : '\0'};
        return font_.advance(pair, bytes);
    }

    void style(const ScreenCell& c, bool foldHilite, DisplayGlyph& g) const {
        chooseCharStyle({inverted_, foldHilite, c.kind, c.prio, c.color, c.style}, options_.commentColor, g);
    }

    void addFoldFrame(int left, int right, int top, bool hovered) {
        const int g = out_.gutter - scroll_;
        BoxItem box;
        // Text x becomes client x through the gutter and scroll. The box is trimmed 2 pixels on
        // the right and ends 4 pixels above the next row.
        box.rect = {g + left, top, g + right - 2, top + out_.rowHeight - 4};
        box.kind = hovered ? BoxKind::FoldFrameHovered : BoxKind::FoldFrame;
        box.outline = hovered ? FOLD_HOVER_FRAME_COLOR : FOLD_FRAME_COLOR;
        box.fill = hovered ? FOLD_HOVER_FILL_COLOR : BACKGROUND_COLOR;
        out_.boxes.push_back(box);
        ++out_.foldMarksShown;
    }

    const ScreenLayout& layout_;
    const RenderOptions& options_;
    DisplayList& out_;
    const FontMeasure& font_;
    int cw_ = 1;
    int tabPixels_ = 1;
    int scroll_ = 0;
    int edge_ = 0;
    bool overlay_ = false;
    bool hideText_ = false;
    int hoveredFold_ = -1;
    bool inverted_ = false;  // the selection's drawing state carries over from row to row
};

}  // namespace

void buildDisplayList(ScreenLayout& layout, const RenderHooks& hooks, const RenderOptions& options, DisplayList& out) {
    const ViewGeometry& g = layout.geometry();
    out.gutter = g.gutter;
    out.top = g.top;
    out.rowHeight = g.rowHeight;
    out.fontHeight = layout.font().fontHeight();
    out.cw = g.cw;
    out.clientWidth = layout.clientWidth();
    out.clientHeight = layout.clientHeight();
    // Wrapped or printed text never scrolls sideways.
    out.scrollPixels = layout.settings().wrapAtEdge || options.printing ? 0 : layout.horizontalScroll() * g.cw;
    out.fills.clear();
    out.boxes.clear();
    out.lines.clear();
    out.texts.clear();
    out.caretColumn.reset();
    out.foldMarksShown = 0;
    // The lists are cleared rather than reallocated, and one background fill covers the whole
    // client area first.
    out.fills.push_back({{0, 0, out.clientWidth, out.clientHeight}, BACKGROUND_COLOR});
    // A window too small for a row, or a text without lines, shows only the background.
    const bool drawn = g.valid() && layout.visibleLineCount() > 0;
    const int count = drawn ? paintedRowCount(layout) : 0;
    // rows is sized to the painted row count even when nothing is drawn, so rows from an earlier
    // build disappear.
    out.rows.resize(count);
    if (!drawn) return;

    RowPainter painter(layout, hooks, options, out);
    for (int i = 0; i < count; ++i) {
        ScreenRow& row = layout.rows()[i];
        const int top = g.top + i * g.rowHeight;
        // A highlighted fold row gets a fill from the gutter to the client edge, which the pane
        // draws before the glyphs.
        if (row.foldHilite) out.fills.push_back({{g.gutter, top, out.clientWidth, top + g.rowHeight}, FOLD_HIGHLIGHT_COLOR});
        painter.paintRow(row, top, out.rows[i]);
    }
    addGutterAndRuler(layout, hooks, options, count, out);
}

}  // namespace pleko
