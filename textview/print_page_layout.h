#pragma once
// PrintPageLayout: where things go on a printed page of the text pane, in screen pixels. The printer's
// painter is scaled by printer resolution / the screen's logical dpi (one factor for both axes), so text
// drawn at screen size comes out at the same physical size on paper.
//
//   W, H   the printable page rectangle in screen pixels
//   h      row height (font height + 2), w the average character width
//   R      rows per page = H / h - 8, at least 1
//   header (2w, h)-(W - 2w, 2h), footer (2w, H - 3h)-(W - 2w, H - 2h), body rows from 4h
#include <cstdint>

#include "editor/display/display_list.h"

namespace pleko {

// What the job takes from the printer and the screen. Lengths are printer dots.
struct PrinterPage {
    int resolution = 0;    // printer dots per inch (both axes)
    int screenDpi = 96;    // the screen's logical dots per inch
    int pageWidth = 0;     // the printable page rectangle
    int pageHeight = 0;
    int leftMargin = 0;    // the page layout's left margin
};

struct PrintPageLayout {
    bool valid = false;    // false: no resolution or no page (nothing can be printed)
    double scale = 1;      // printer dots per screen pixel
    int width = 0;         // W
    int height = 0;        // H
    int rowHeight = 2;     // h
    int charWidth = 1;     // w
    int rowsPerPage = 1;   // R
    int leftMargin = 0;    // the left margin in screen pixels
    PixelRect header;
    PixelRect footer;
    int bodyTop = 0;       // 4h: the first row's top
};

// Rows a page holds besides its rows of text: header, footer and the margins around them.
constexpr int PRINT_RESERVED_ROWS = 8;

// The page layout for a text font of fontHeight pixels and average character width charWidth.
PrintPageLayout computePrintPageLayout(const PrinterPage& printer, int fontHeight, int charWidth);

}  // namespace pleko
