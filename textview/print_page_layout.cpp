/*
 * Turns a printer page measured in dots into a layout in screen pixels: row height and character
 * width are clamped first, so even an invalid layout keeps h ≥ 2 and w ≥ 1, then the page size and
 * margin are scaled and the header, footer and body are placed in rows of h.
 */
#include "textview/print_page_layout.h"

#include <algorithm>

#include "editor/layout/view_geometry.h"

namespace pleko {

namespace {

// dots * screenDpi / resolution without overflow.
int toScreen(int dots, const PrinterPage& p) {
    return static_cast<int>(static_cast<int64_t>(dots) * p.screenDpi / p.resolution);
}

}  // namespace

PrintPageLayout computePrintPageLayout(const PrinterPage& printer, int fontHeight, int charWidth) {
    PrintPageLayout page;
    page.rowHeight = std::max(0, fontHeight) + 2;
    page.charWidth = std::max(1, charWidth);
    if (printer.resolution <= 0 || printer.screenDpi <= 0 || printer.pageWidth <= 0 || printer.pageHeight <= 0)
        return page;
    page.scale = static_cast<double>(printer.resolution) / printer.screenDpi;
    page.width = toScreen(printer.pageWidth, printer);
    page.height = toScreen(printer.pageHeight, printer);
    page.leftMargin = toScreen(std::max(0, printer.leftMargin), printer);
    if (page.width <= 0 || page.height <= 0) return page;
    const int h = page.rowHeight;
    const int w = page.charWidth;
    // A big font on a small page would leave no row; one row always prints.
    page.rowsPerPage = std::max(1, page.height / h - PRINT_RESERVED_ROWS);
    page.header = {2 * w, h, page.width - 2 * w, 2 * h};
    page.footer = {2 * w, page.height - 3 * h, page.width - 2 * w, page.height - 2 * h};
    page.bodyTop = PRINT_TOP_ROWS * h;
    page.valid = true;
    return page;
}

}  // namespace pleko
