#pragma once
// DisplayPainter: paints a DisplayList (editor/display/display_list.h) with QPainter. On screen it wants a raster
// painter (a QImage), because marks in a selection are combined by erasing and the ruler's caret column by XOR.
// For a printer (setPrinting) it uses no raster operation at all, so a PDF keeps its text as text: marks
// are drawn over their fill and the XOR rectangle is left out.
//
// Order: background fills; each row clipped to the text area (right of the gutter), where a run of
// glyphs with equal font and colours is one fill and one glyph run per font, each glyph at its own
// cell's left edge (so a CJK glyph narrower or wider than two cells still keeps the grid) and marks are
// blitted; then boxes, lines, the gutter and ruler texts, and the XOR rectangle of the caret column.
// Glyphs come from the GlyphCache: once every character on screen has been seen, a repaint lays out no
// text and allocates nothing.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <vector>

#include "editor/display/display_list.h"
#include "editor/ui/glyph_cache.h"
#include "editor/ui/mark_images.h"

class QPainter;

namespace pleko {

class ViewFonts;

class DisplayPainter {
public:
    explicit DisplayPainter(const ViewFonts& fonts);

    // Paints the list; the painter's origin is the client area's top left corner.
    void paint(QPainter& p, const DisplayList& list);

    // One mark in a cell: the fill colour under it, then the picture copied, or erased into the fill
    // (source AND NOT destination, as the SRCERASE blit did).
    void paintMark(QPainter& p, GlyphMark mark, const QRect& cell, uint32_t fill, bool erase);
    // XOR of a rectangle with a colour; painting it twice restores the pixels.
    static void xorRect(QPainter& p, const QRect& r, uint32_t color);

    GlyphCache& glyphs() noexcept { return glyphs_; }
    // Painting on a printer: no raster operations.
    void setPrinting(bool on) noexcept { printing_ = on; }

private:
    void paintRow(QPainter& p, const DisplayList& list, const DisplayRow& row);
    void paintRun(QPainter& p, const DisplayList& list, const DisplayRow& row, size_t first, size_t last);
    void paintMarkGlyph(QPainter& p, const DisplayList& list, const DisplayRow& row, const DisplayGlyph& g);
    void paintBox(QPainter& p, const BoxItem& box);
    void paintLine(QPainter& p, const LineItem& line);
    void paintText(QPainter& p, const TextItem& text);
    void drawGlyphs(QPainter& p, uint16_t slot);

    const ViewFonts& fonts_;
    GlyphCache glyphs_;
    MarkImages marks_;
    std::vector<quint32> indexes_;
    std::vector<QPointF> positions_;
    std::vector<uint16_t> slots_;
    bool overstrike_ = false;  // the run being drawn is bold and the font has no bold of its own
    bool printing_ = false;
};

}  // namespace pleko
