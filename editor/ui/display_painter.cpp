/*
 * Paints a DisplayList with QPainter in a fixed order: background fills, text rows clipped to the
 * area right of the gutter, boxes, lines, gutter and ruler texts, and last the caret column,
 * inverted with XOR on screen only. Each row is split into runs of touching text glyphs with one
 * look; a run gets one background fill and is drawn as QGlyphRuns from the cached raw fonts, while
 * mark glyphs are painted as images. The scratch vectors indexes_, positions_ and slots_ are
 * shared by paintRun, paintText and drawGlyphs. overstrike_ must be set before each drawGlyphs
 * call, which reads it.
 */
#include "editor/ui/display_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>

#include "editor/display/render_colors.h"
#include "editor/ui/colorref.h"
#include "editor/ui/view_fonts.h"

namespace pleko {

namespace {

// A run shares one fill and one pen, so glyphs join it only with equal font flags and colours.
bool sameLook(const DisplayGlyph& a, const DisplayGlyph& b) {
    return a.font == b.font && a.fg == b.fg && a.bg == b.bg;
}

// Any glyph carrying a mark is painted alone by paintMarkGlyph, never inside a text run.
bool isText(const DisplayGlyph& g) { return g.mark == GlyphMark::None; }

// Only the bold flag picks the face; underline is drawn by hand in paintRun.
GlyphFace textFace(uint8_t font) { return font & FONT_BOLD ? GlyphFace::TextBold : GlyphFace::Text; }

}  // namespace

DisplayPainter::DisplayPainter(const ViewFonts& fonts) : fonts_(fonts), glyphs_(fonts) {}

void DisplayPainter::paint(QPainter& p, const DisplayList& list) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const FillItem& f : list.fills) {
        const PixelRect& r = f.rect;
        // Right and bottom are exclusive, so width is right minus left; empty or inverted
        // rectangles are skipped.
        if (r.right > r.left && r.bottom > r.top) p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), colorOf(f.color));
    }
    p.save();
    // Keeps horizontally scrolled rows off the gutter; the width is held at zero when the gutter
    // is wider than the client area.
    p.setClipRect(QRect(list.gutter, 0, std::max(0, list.clientWidth - list.gutter), list.clientHeight));
    for (const DisplayRow& row : list.rows) paintRow(p, list, row);
    p.restore();
    for (const BoxItem& b : list.boxes) paintBox(p, b);
    for (const LineItem& l : list.lines) paintLine(p, l);
    for (const TextItem& t : list.texts) paintText(p, t);
    if (list.caretColumn && !printing_) {
        const PixelRect& r = *list.caretColumn;
        xorRect(p, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), RULER_CARET_COLOR);
    }
}

void DisplayPainter::paintRow(QPainter& p, const DisplayList& list, const DisplayRow& row) {
    const std::vector<DisplayGlyph>& gs = row.glyphs;
    size_t i = 0;
    while (i < gs.size()) {
        if (!isText(gs[i])) {
            paintMarkGlyph(p, list, row, gs[i]);
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < gs.size() && isText(gs[j + 1]) && sameLook(gs[i], gs[j + 1]) && gs[j + 1].x == gs[j].x + gs[j].width) ++j;
        paintRun(p, list, row, i, j);
        i = j + 1;
    }
}

void DisplayPainter::paintRun(QPainter& p, const DisplayList& list, const DisplayRow& row, size_t first, size_t last) {
    const std::vector<DisplayGlyph>& gs = row.glyphs;
    const DisplayGlyph& look = gs[first];
    // Glyph x values count from the text's left edge: with gutter 40, scroll 16 and x 24 the glyph
    // lands at 48.
    const int origin = list.gutter - list.scrollPixels;
    const int left = origin + look.x;
    const int right = origin + gs[last].x + gs[last].width;
    p.fillRect(QRect(left, row.top, right - left, list.fontHeight), colorOf(look.bg));

    const GlyphFace face = textFace(look.font);
    // The baseline is held inside the row when the face's ascent exceeds the row's font height.
    const int baseline = row.top + std::min(glyphs_.ascent(face), list.fontHeight);
    indexes_.clear();
    positions_.clear();
    slots_.clear();
    bool mixed = false;
    for (size_t k = first; k <= last; ++k) {
        const DisplayGlyph& g = gs[k];
        // Blanks and zero codes get no glyph; the run's background fill already covers their
        // width.
        if (g.code == u' ' || g.code == 0) continue;
        const CachedGlyph& c = glyphs_.glyph(face, g.code);
        indexes_.push_back(c.index);
        positions_.emplace_back(origin + g.x, baseline);
        slots_.push_back(c.slot);
        // Turns true once any glyph comes from a different font slot than the first drawn one.
        mixed = mixed || c.slot != slots_.front();
    }
    p.setPen(colorOf(look.fg));
    if (look.font & FONT_UNDERLINE) {
        // The underline runs under the whole run, blanks included.
        const QRawFont& raw = glyphs_.font(static_cast<uint16_t>(face));
        const int thickness = std::max(1, qRound(raw.lineThickness()));
        // The offset is clamped to at least 1 and to the room left below the baseline minus the
        // thickness, so the line stays inside the row.
        const int below = std::clamp(qRound(raw.underlinePosition()), 1, std::max(1, list.fontHeight - (baseline - row.top) - thickness));
        p.fillRect(QRect(left, baseline + below, right - left, thickness), colorOf(look.fg));
    }
    if (indexes_.empty()) return;
    // Set here because drawGlyphs reads it for every slot group below.
    overstrike_ = (look.font & FONT_BOLD) && glyphs_.boldNeedsOverstrike();
    if (!mixed) {
        drawGlyphs(p, slots_.front());
        return;
    }
    // Glyphs from fallback fonts: one run per font, in order of first appearance.
    std::vector<quint32> allIndexes = indexes_;
    std::vector<QPointF> allPositions = positions_;
    std::vector<uint16_t> allSlots = slots_;
    std::vector<bool> done(allSlots.size(), false);
    for (size_t k = 0; k < allSlots.size(); ++k) {
        if (done[k]) continue;
        const uint16_t slot = allSlots[k];
        indexes_.clear();
        positions_.clear();
        for (size_t m = k; m < allSlots.size(); ++m) {
            if (done[m] || allSlots[m] != slot) continue;
            done[m] = true;
            indexes_.push_back(allIndexes[m]);
            positions_.push_back(allPositions[m]);
        }
        drawGlyphs(p, slot);
    }
}

void DisplayPainter::drawGlyphs(QPainter& p, uint16_t slot) {
    QGlyphRun run;
    run.setRawFont(glyphs_.font(slot));
    run.setRawData(indexes_.data(), positions_.data(), static_cast<int>(indexes_.size()));
    // Positions are already absolute pixels, so the run is drawn from the origin.
    p.drawGlyphRun(QPointF(0, 0), run);
    // A bold the font cannot draw: strike the glyphs again one pixel to the right, as the Windows font
    // engine made bold from a regular face.
    if (overstrike_) p.drawGlyphRun(QPointF(1, 0), run);
}

void DisplayPainter::paintMarkGlyph(QPainter& p, const DisplayList& list, const DisplayRow& row, const DisplayGlyph& g) {
    const int x = list.gutter - list.scrollPixels + g.x;
    if (g.markWidth > 0) paintMark(p, g.mark, QRect(x, row.top, g.markWidth, list.fontHeight), g.fg, g.erase);
    // The part of the cell beyond the mark image; for a tab of width 32 with an 8-pixel mark, 24
    // pixels take the filler colour.
    const int rest = g.width - std::max(0, g.markWidth);
    if (g.mark == GlyphMark::Tab && rest > 0)
        p.fillRect(QRect(x + std::max(0, g.markWidth), row.top, rest, list.fontHeight), colorOf(g.filler));
}

void DisplayPainter::paintMark(QPainter& p, GlyphMark mark, const QRect& cell, uint32_t fill, bool erase) {
    if (cell.isEmpty()) return;
    p.fillRect(cell, colorOf(fill));
    const QImage& image = marks_.at(mark, cell.size());
    // The raster op needs a screen destination, so print output always draws the image plainly.
    const bool rasterErase = erase && !printing_;
    p.setCompositionMode(rasterErase ? QPainter::RasterOp_SourceAndNotDestination : QPainter::CompositionMode_SourceOver);
    p.drawImage(cell.topLeft(), image);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void DisplayPainter::xorRect(QPainter& p, const QRect& r, uint32_t color) {
    if (r.isEmpty()) return;
    // The old mode is put back so later items draw normally.
    const QPainter::CompositionMode old = p.compositionMode();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(r, colorOf(color));
    p.setCompositionMode(old);
}

void DisplayPainter::paintBox(QPainter& p, const BoxItem& box) {
    const PixelRect& r = box.rect;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    p.save();
    switch (box.kind) {
    case BoxKind::Bookmark:
        // A filled rectangle with a 1-pixel outline, right and bottom edges excluded.
        p.setPen(QPen(colorOf(box.outline), 1));
        p.setBrush(colorOf(box.fill));
        // A 1-pixel pen drawing w-1 by h-1 covers exactly w by h pixels.
        p.drawRect(r.left, r.top, w - 1, h - 1);
        break;
    case BoxKind::FoldFrameHovered:
        // The highlight tints the mark instead of covering its letters (never on paper).
        if (!printing_) {
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(QRect(r.left, r.top, w, h), colorOf(box.fill));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        [[fallthrough]];
    case BoxKind::FoldFrame:
        p.setPen(QPen(colorOf(box.outline), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.left, r.top, w - 1, h - 1);
        break;
    }
    p.restore();
}

void DisplayPainter::paintLine(QPainter& p, const LineItem& line) {
    // The end point is not drawn.
    int x2 = line.x2;
    int y2 = line.y2;
    // Zero-length lines are skipped; otherwise each coordinate of the end moves one pixel toward
    // the start, so (0,5)-(10,5) draws to (9,5).
    if (x2 == line.x1 && y2 == line.y1) return;
    if (x2 > line.x1) --x2;
    else if (x2 < line.x1) ++x2;
    if (y2 > line.y1) --y2;
    else if (y2 < line.y1) ++y2;
    QPen pen(colorOf(line.color), std::max(1, line.width));
    pen.setCapStyle(Qt::FlatCap);
    if (line.width <= 1) pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(line.x1, line.y1, x2, y2);
}

void DisplayPainter::paintText(QPainter& p, const TextItem& text) {
    const GlyphFace face = text.font == TextFont::Ruler ? GlyphFace::Ruler : GlyphFace::LineNumber;
    const int baseline = text.y + glyphs_.ascent(face);
    indexes_.clear();
    positions_.clear();
    float x = static_cast<float>(text.x);
    uint16_t slot = static_cast<uint16_t>(face);
    // Each byte is looked up as its own code; spaces only advance x.
    for (char c : text.text) {
        const CachedGlyph& g = glyphs_.glyph(face, static_cast<char16_t>(static_cast<uint8_t>(c)));
        if (c != ' ') {
            indexes_.push_back(g.index);
            positions_.emplace_back(x, baseline);
            slot = g.slot;
        }
        x += g.advance;
    }
    if (indexes_.empty()) return;
    // Gutter and ruler texts are never overstruck, whatever the last run left here.
    overstrike_ = false;
    p.setPen(colorOf(text.color));
    drawGlyphs(p, slot);
}

}  // namespace pleko
