/*
 * Draws the three mark pictures in code, shrinks them by ANDing the source pixels each target
 * pixel covers, and keeps one shrunk set for the current cell size. markPicture builds each source
 * picture once, as a function-local static, on its first call. stretchMark maps every output pixel
 * onto a block of the 30 x 32 source area. MarkImages::at builds all three marks through these two
 * whenever the cell size it is asked for differs from the last one.
 */
#include "editor/ui/mark_images.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace pleko {

namespace {

// Every picture is 32 high; the end mark is 32 wide, but stretchMark only reads its first 30
// columns.
QImage blank(int width) {
    QImage image(width, MARK_SOURCE_HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pure colours only (no antialiasing), so erasing and shrinking give exact values.
void fill(QImage& image, const QPolygon& shape, QRgb color) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(color));
    p.drawPolygon(shape);
}

QImage makeNewline() {
    QImage image = blank(MARK_SOURCE_WIDTH);
    // A stroke down the right side, turning left along the bottom into an arrow head.
    fill(image, QPolygon({{19, 3}, {25, 3}, {25, 24}, {13, 24}, {13, 18}, {19, 18}}), MARK_LIGHT_GREY);
    fill(image, QPolygon({{2, 21}, {14, 11}, {14, 31}}), MARK_LIGHT_GREY);
    return image;
}

QImage makeTab() {
    QImage image = blank(MARK_SOURCE_WIDTH);
    fill(image, QPolygon({{4, 4}, {13, 4}, {26, 16}, {13, 28}, {4, 28}, {17, 16}}), MARK_LIGHT_GREY);
    return image;
}

QImage makeEnd() {
    QImage image = blank(32);
    fill(image, QPolygon({{3, 16}, {27, 3}, {27, 29}}), MARK_GREY);
    return image;
}

}  // namespace

const QImage& markPicture(GlyphMark mark) {
    static const QImage none;
    static const QImage tab = makeTab();
    static const QImage newline = makeNewline();
    static const QImage end = makeEnd();
    switch (mark) {
    case GlyphMark::Tab: return tab;
    case GlyphMark::Newline: return newline;
    case GlyphMark::EndOfText: return end;
    case GlyphMark::None: break;
    }
    return none;
}

QImage stretchMark(const QImage& picture, QSize size) {
    const int w = std::max(1, size.width());
    const int h = std::max(1, size.height());
    QImage out(w, h, QImage::Format_RGB32);
    if (picture.isNull()) {
        out.fill(Qt::white);
        return out;
    }
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Rows map down, e.g. h = 16: y = 0 covers source rows 0..1. When enlarging, e.g. h = 40,
        // y = 0 gives y1 = 0, so max() keeps one source row and rows repeat.
        const int y0 = y * MARK_SOURCE_HEIGHT / h;
        const int y1 = std::max(y0 + 1, (y + 1) * MARK_SOURCE_HEIGHT / h);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int x0 = x * MARK_SOURCE_WIDTH / w;
            const int x1 = std::max(x0 + 1, (x + 1) * MARK_SOURCE_WIDTH / w);
            // Starts at all ones so white stays white, and any grey pixel in the block wins:
            // 0xFFC0C0C0 & 0xFF808080 = 0xFF808080.
            QRgb v = 0xFFFFFFFF;
            for (int sy = y0; sy < y1; ++sy) {
                const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
                for (int sx = x0; sx < x1; ++sx) v &= s[sx];
            }
            line[x] = v;
        }
    }
    return out;
}

const QImage& MarkImages::at(GlyphMark mark, QSize cell) {
    // A default QSize is (-1, -1), so the first call always builds the marks; a size of 0 is
    // clamped to 1 x 1 by stretchMark.
    if (cell != size_) {
        size_ = cell;
        tab_ = stretchMark(markPicture(GlyphMark::Tab), cell);
        newline_ = stretchMark(markPicture(GlyphMark::Newline), cell);
        end_ = stretchMark(markPicture(GlyphMark::EndOfText), cell);
    }
    switch (mark) {
    case GlyphMark::Tab: return tab_;
    case GlyphMark::Newline: return newline_;
    case GlyphMark::EndOfText: return end_;
    case GlyphMark::None: break;
    }
    // None gets the static null image.
    return markPicture(GlyphMark::None);
}

}  // namespace pleko
