// Pixels of the display painter: marks copied and erased, the XOR rectangle, the mark pictures shrunk to
// a cell, and a repaint that needs no new glyphs.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "editor/display/display_list.h"
#include "editor/display/render_colors.h"
#include "editor/ui/colorref.h"
#include "editor/ui/display_painter.h"
#include "editor/ui/mark_images.h"
#include "editor/ui/view_fonts.h"

namespace pleko {
namespace {

// An RGB32 image of one colour, white unless given, to paint on and read back.
QImage canvas(int w, int h, QRgb color = 0xFFFFFFFF) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A list of one row whose glyphs are given, on a 30 x 32 cell grid with no gutter.
DisplayList oneRow(std::vector<DisplayGlyph> glyphs, int cw = MARK_SOURCE_WIDTH, int height = MARK_SOURCE_HEIGHT) {
    // The row height is the font height plus 2, and one background fill covers the whole row, so
    // any pixel the glyphs leave shows BACKGROUND_COLOR.
    DisplayList list;
    list.cw = cw;
    list.fontHeight = height;
    list.rowHeight = height + 2;
    list.clientWidth = 400;
    list.clientHeight = height + 2;
    list.fills.push_back({{0, 0, 400, height + 2}, BACKGROUND_COLOR});
    DisplayRow row;
    row.top = 0;
    row.line = 0;
    row.glyphs = std::move(glyphs);
    list.rows.push_back(row);
    return list;
}

// An erased tab uses the inverted background as filler and a copied one the plain background.
// markWidth is the picture's own width, so the picture is drawn unscaled.
DisplayGlyph tabGlyph(bool erase, int width) {
    DisplayGlyph g;
    g.mark = GlyphMark::Tab;
    g.width = width;
    g.markWidth = MARK_SOURCE_WIDTH;
    g.fg = MARK_FILL_COLOR;
    g.erase = erase;
    g.filler = erase ? invertColor(BACKGROUND_COLOR) : BACKGROUND_COLOR;
    return g;
}

TEST(MarkPaintTest, ErasedMarkOverTheMarkFillTurnsGreyIntoGreen) {
    ViewFonts fonts;
    DisplayPainter painter(fonts);
    QImage image = canvas(400, 34);
    QPainter p(&image);
    // The tab is twice the picture's width, so the part after the picture shows only filler.
    painter.paint(p, oneRow({tabGlyph(true, 2 * MARK_SOURCE_WIDTH)}));
    p.end();
    const QImage& picture = markPicture(GlyphMark::Tab);
    int strokes = 0;
    // Every pixel of the picture's area is checked: light grey strokes must come out one green and
    // everything else another.
    for (int y = 0; y < MARK_SOURCE_HEIGHT; ++y) {
        for (int x = 0; x < MARK_SOURCE_WIDTH; ++x) {
            const QRgb source = picture.pixel(x, y);
            const QRgb got = image.pixel(x, y);
            if (source == MARK_LIGHT_GREY) {
                ++strokes;
                ASSERT_EQ(got, qRgb(0, 192, 0)) << "stroke at " << x << "," << y;
            } else {
                ASSERT_EQ(got, qRgb(0, 230, 0)) << "ground at " << x << "," << y;  // white AND NOT 0xFF19FF
            }
        }
    }
    // Requiring over 50 stroke pixels keeps the loop from passing on a picture with no strokes.
    EXPECT_GT(strokes, 50);
    // The rest of the tab is the inverted background of the selection.
    EXPECT_EQ(image.pixel(MARK_SOURCE_WIDTH + 5, 5), qRgb(0, 0, 0));
}

TEST(MarkPaintTest, CopiedMarkShowsThePictureItself) {
    ViewFonts fonts;
    DisplayPainter painter(fonts);
    // A canvas colour unlike the picture's, so any show-through fails the comparison.
    QImage image = canvas(400, 34, 0xFF123456);
    QPainter p(&image);
    painter.paint(p, oneRow({tabGlyph(false, MARK_SOURCE_WIDTH)}));
    p.end();
    const QImage& picture = markPicture(GlyphMark::Tab);
    for (int y = 0; y < MARK_SOURCE_HEIGHT; ++y)
        for (int x = 0; x < MARK_SOURCE_WIDTH; ++x) ASSERT_EQ(image.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

TEST(MarkPaintTest, ShrunkMarksKeepTheirStrokesInPureColours) {
    for (GlyphMark mark : {GlyphMark::Tab, GlyphMark::Newline, GlyphMark::EndOfText}) {
        // Each picture is shrunk to one 9 x 18 cell.
        const QImage small = stretchMark(markPicture(mark), QSize(9, 18));
        ASSERT_EQ(small.size(), QSize(9, 18));
        const QRgb ink = mark == GlyphMark::EndOfText ? MARK_GREY : MARK_LIGHT_GREY;
        int inked = 0;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 9; ++x) {
                // Alpha is forced opaque so only colour is compared; every pixel must be white or
                // the mark's ink, with no blended shades.
                const QRgb c = small.pixel(x, y) | 0xFF000000;
                ASSERT_TRUE(c == 0xFFFFFFFF || c == ink) << int(mark) << " at " << x << "," << y;
                inked += c == ink;
            }
        }
        // Neither almost blank nor almost full, so the strokes survive the shrink as strokes.
        EXPECT_GT(inked, 10) << int(mark);
        EXPECT_LT(inked, 9 * 18 - 10) << int(mark);
    }
}

TEST(XorRectTest, TwiceRestoresAndOnceFlipsTheGreen) {
    QImage image = canvas(40, 20);
    {
        QPainter p(&image);
        // Two areas of different colour, so the XOR shows on both.
        p.fillRect(0, 0, 20, 20, QColor(10, 200, 30));
        p.fillRect(20, 0, 20, 20, QColor(250, 250, 5));
    }
    const QImage before = image.copy();
    QPainter p(&image);
    DisplayPainter::xorRect(p, QRect(5, 2, 30, 10), RULER_CARET_COLOR);
    p.end();
    // RULER_CARET_COLOR flips only the green channel of both colours.
    EXPECT_EQ(image.pixel(6, 3), qRgb(10, 200 ^ 255, 30));
    EXPECT_EQ(image.pixel(25, 3), qRgb(250, 250 ^ 255, 5));
    EXPECT_EQ(image.pixel(6, 15), before.pixel(6, 15));  // outside
    p.begin(&image);
    // A second XOR over the same rectangle brings back every pixel.
    DisplayPainter::xorRect(p, QRect(5, 2, 30, 10), RULER_CARET_COLOR);
    p.end();
    EXPECT_EQ(image, before);
}

TEST(GlyphPaintTest, RepaintOfKnownTextLooksUpNoGlyphs) {
    ViewFonts fonts;
    DisplayPainter painter(fonts);
    std::vector<DisplayGlyph> glyphs;
    const std::u16string text = u"漢字かなｶﾅabc";
    int x = 0;
    for (char16_t c : text) {
        DisplayGlyph g;
        g.code = c;
        // Characters from 0x3000 up to but not including 0xFF61 take two 9-pixel cells, the rest
        // one.
        g.width = c >= 0x3000 && c < 0xFF61 ? 18 : 9;
        g.x = x;
        g.fg = TEXT_COLOR;
        g.bg = BACKGROUND_COLOR;
        x += g.width;
        glyphs.push_back(g);
    }
    DisplayList list = oneRow(glyphs, 9, 18);
    // A line-number text is painted as well, so its glyphs count too.
    list.texts.push_back({2, 0, "123", LINE_NUMBER_COLOR, TextFont::LineNumber});
    QImage image = canvas(400, 20);
    QPainter p(&image);
    painter.paint(p, list);
    // The first paint must look glyphs up; the second paint of the same list must add no misses.
    const int64_t first = painter.glyphs().misses();
    EXPECT_GT(first, 0);
    painter.paint(p, list);
    EXPECT_EQ(painter.glyphs().misses(), first);
}

// Counts pixels whose grey level is below 128, with the rectangle's edges included.
int darkPixels(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
}

TEST(GlyphPaintTest, BoldIsHeavierAndUnderlineRunsUnderBlanksToo) {
    ViewFonts fonts;
    DisplayPainter painter(fonts);
    auto paintWith = [&](uint8_t font, const std::u16string& text) {
        std::vector<DisplayGlyph> glyphs;
        int x = 0;
        for (char16_t c : text) {
            DisplayGlyph g;
            g.code = c;
            // Characters below 0x100 take one 9-pixel cell, the rest two.
            g.width = c < 0x100 ? 9 : 18;
            g.x = x;
            g.font = font;
            g.fg = TEXT_COLOR;
            g.bg = BACKGROUND_COLOR;
            x += g.width;
            glyphs.push_back(g);
        }
        QImage image = canvas(400, 20);
        QPainter p(&image);
        painter.paint(p, oneRow(glyphs, 9, 18));
        return image;
    };
    const QRect cell(0, 0, 36, 18);
    const int plain = darkPixels(paintWith(0, u"漢字"), cell);
    EXPECT_GT(plain, 20);
    // Bold must darken at least a tenth more pixels than plain.
    EXPECT_GT(darkPixels(paintWith(FONT_BOLD, u"漢字"), cell), plain + plain / 10);
    // Three blanks underlined: a line under all 27 pixels, nothing else.
    const QImage blanks = paintWith(FONT_UNDERLINE, u"   ");
    int lineRow = -1;
    // Keeps the lowest row whose 27 pixels are all dark: the underline under three 9-pixel blanks.
    for (int y = 0; y < 18; ++y)
        if (darkPixels(blanks, QRect(0, y, 27, 1)) == 27) lineRow = y;
    // The line must lie in the lower half of the 18-pixel cell, and nothing to the right of the
    // blanks may be dark.
    EXPECT_GT(lineRow, 9);
    EXPECT_EQ(darkPixels(blanks, QRect(27, 0, 30, 18)), 0);
}

}  // namespace
}  // namespace pleko
