#pragma once
// The pictures of the tab, newline and end-of-text marks, drawn in code on a white ground, and their
// copies shrunk to one character cell.
//
// Source pictures: newline 30 x 32 (light-grey return arrow), end of text 32 x 32 (grey triangle pointing
// left), tab 30 x 32 (light-grey chevron pointing right). A mark always takes the 30 x 32 source area
// (also from the wider end-of-text picture) and is stretched into the cell. Shrinking keeps every grey
// stroke: each cell pixel is the bitwise AND of the source pixels it covers (the way a "black on white"
// stretch keeps dark lines on a white ground), so a 9-pixel cell still shows the whole picture.
#include <QImage>
#include <QSize>

#include "editor/display/display_list.h"

namespace pleko {

constexpr int MARK_SOURCE_WIDTH = 30;
constexpr int MARK_SOURCE_HEIGHT = 32;
constexpr QRgb MARK_LIGHT_GREY = 0xFFC0C0C0;  // newline and tab strokes (192, 192, 192)
constexpr QRgb MARK_GREY = 0xFF808080;        // end-of-text triangle (128, 128, 128)

// The source picture of a mark (RGB32); a null image for GlyphMark::None.
const QImage& markPicture(GlyphMark mark);

// The 30 x 32 source area of a picture stretched to size (RGB32).
QImage stretchMark(const QImage& picture, QSize size);

// The three marks stretched to one cell size, rebuilt when the size changes.
class MarkImages {
public:
    const QImage& at(GlyphMark mark, QSize cell);

private:
    QSize size_;
    QImage tab_;
    QImage newline_;
    QImage end_;
};

}  // namespace pleko
