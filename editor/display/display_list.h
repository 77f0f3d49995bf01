#pragma once
// DisplayList: what the text pane paints, as plain data built from the laid-out rows and their cells.
// The pane only walks it: background fills, then each row's glyphs, then boxes, lines and texts, then
// the XOR rectangle of the ruler's caret column. Glyph x positions are pixels from the text origin; the
// pane draws a glyph at gutter + x - horizontalScrollPixels. Every other coordinate is in client pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pleko {

class ScreenLayout;
struct RenderHooks;
struct RenderOptions;

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class GlyphMark : uint8_t { None, Tab, Newline, EndOfText };

// Font variants of the text.
constexpr uint8_t FONT_BOLD = 1;
constexpr uint8_t FONT_UNDERLINE = 2;

// One character drawn on a row (one or two cells). A text glyph fills (x, top, width, font height) with
// bg and draws `code` in fg. A mark fills markWidth pixels with fg and draws the mark picture over it
// (erasing when `erase`); a tab's remaining width is filled with `filler`.
struct DisplayGlyph {
    int32_t x = 0;
    int32_t width = 0;
    char16_t code = 0;        // the decoded character; 0 for a mark
    uint8_t cells = 1;        // bytes of the character
    uint8_t font = 0;         // FONT_BOLD | FONT_UNDERLINE
    GlyphMark mark = GlyphMark::None;
    bool erase = false;       // the mark picture is combined by erasing (selection or search hit)
    bool inverted = false;    // inside the selection
    bool foldMark = false;    // a byte of a collapsed fold's mark
    uint32_t fg = 0;
    uint32_t bg = 0;
    int32_t markWidth = 0;    // width of the mark picture (tab: at most one cell; 0 = no picture)
    uint32_t filler = 0;      // tab: colour after the mark
};

struct DisplayRow {
    int top = 0;              // y of the row
    int line = -1;
    std::vector<DisplayGlyph> glyphs;
};

struct FillItem {
    PixelRect rect;
    uint32_t color = 0;
};

struct LineItem {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t color = 0;
    int width = 1;
};

enum class BoxKind : uint8_t { Bookmark, FoldFrame, FoldFrameHovered };

// An outlined rectangle: bookmarks are filled and outlined in black; fold frames are drawn with a
// 2-pixel pen (a hovered one also filled).
struct BoxItem {
    PixelRect rect;
    BoxKind kind = BoxKind::Bookmark;
    uint32_t fill = 0;
    uint32_t outline = 0;
};

enum class TextFont : uint8_t { LineNumber, Ruler };

// A short text on a transparent background (line numbers, ruler numbers): ASCII digits and blanks.
struct TextItem {
    int x = 0;
    int y = 0;     // top of the text
    std::string text;
    uint32_t color = 0;
    TextFont font = TextFont::LineNumber;
};

struct DisplayList {
    int gutter = 0;
    int top = 0;
    int rowHeight = 0;
    int fontHeight = 0;
    int cw = 1;
    int scrollPixels = 0;     // horizontal scroll in pixels
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<FillItem> fills;
    std::vector<DisplayRow> rows;
    std::vector<BoxItem> boxes;
    std::vector<LineItem> lines;
    std::vector<TextItem> texts;
    std::optional<PixelRect> caretColumn;  // drawn with XOR in RULER_CARET_COLOR
    int foldMarksShown = 0;
};

// The drawing pass over the cells filled by fillCells (it also records every cell's x and y), then the
// gutter and the ruler. The list is refilled in place; its vectors keep their capacity.
void buildDisplayList(ScreenLayout& layout, const RenderHooks& hooks, const RenderOptions& options, DisplayList& out);

}  // namespace pleko
