#pragma once
// RowRules: where a line breaks into display rows, and the walks over one row (display column of an
// offset, offset at a column, pixel x). One object holds the tab width, the wrap column and the font
// measure of a layout; it is cheap to copy and is rebuilt whenever one of them changes.
//
// Widths are counted in "units": columns for a fixed-pitch font (1 per single-byte character, 2 per
// double-byte character, tabs to the next multiple of the tab width) and pixels for a proportional font
// (measured advances, tabs to the next multiple of tab width x cw). A row holds at most the wrap column x
// units-per-column, and always at least one character, so every walk advances. Costs are linear in the
// bytes walked; nothing is allocated.
#include <string_view>

#include "editor/layout/font_measure.h"

namespace pleko {

// The end of one display row.
struct RowEnd {
    int next = 0;            // start offset of the next row of the same line (0 when the line ends here)
    int last = 0;            // offset of the row's last character (the newline / end offset when not wrapped)
    bool wrapped = false;    // the line continues on the next row at `next`
    bool endOfText = false;  // the row ends the last line
};

class RowRules {
public:
    // wrapColumn and tabWidth are clamped to at least 1. font may be null only for a fixed-pitch layout.
    RowRules(int tabWidth, int wrapColumn, const FontMeasure* font, bool proportional);

    bool proportional() const noexcept { return prop_; }
    int tabWidth() const noexcept { return tab_; }
    int wrapColumn() const noexcept { return wrap_; }
    int unitsPerColumn() const noexcept { return upc_; }
    int wrapUnits() const noexcept { return wrap_ * upc_; }
    // Pixels per unit: cw for fixed pitch, 1 for proportional.
    int pixelsPerUnit() const noexcept { return prop_ ? 1 : cw_; }

    // Width of the whole line in units, tabs expanded from column 0 and no wrapping.
    int lineWidth(std::string_view line) const;
    // Display rows the line is counted for in the totals: width / wrap units + 1 (an estimate that ignores
    // characters pushed to the next row).
    int estimatedRows(int width) const noexcept { return width / wrapUnits() + 1; }

    // The row-break rule: the row of `line` that starts at `start` (a character boundary, <= size()).
    RowEnd rowEnd(std::string_view line, bool lastLine, int start) const;

    // Start of the row of `line` that holds offset `ofs` (clamped to the line), walking rows from 0;
    // rowIndex receives its index within the line when not null.
    int rowStartOf(std::string_view line, bool lastLine, int ofs, int* rowIndex = nullptr) const;
    // Start of row `row` of the line (the last row when the line has fewer).
    int rowStartAt(std::string_view line, bool lastLine, int row, int* actualRow = nullptr) const;

    // Display column (1 per single byte, 2 per double byte, tab rule) of `ofs` counted from the row
    // start `rowStart` (negative = 0); a walk that crosses a row break restarts at the break, as rows do.
    int displayColumn(std::string_view line, int rowStart, int ofs) const;
    // Offset of the character covering display column `col` on the row starting at rowStart: the first
    // character whose end column exceeds col, else the row's last character (newline on the last row).
    int offsetAtColumn(std::string_view line, bool lastLine, int rowStart, int col) const;
    // First character boundary at or after goalCol x cw pixels on the row (the goal walk): rowStart for
    // goalCol <= 0, the row's last character when the row ends first.
    int offsetAtGoal(std::string_view line, bool lastLine, int rowStart, int goalCol) const;
    // Pixel x of `ofs` from the start of the row at rowStart (tabs measured from that start).
    int pixelX(std::string_view line, int rowStart, int ofs) const;

    // Width in units of the character of len bytes at p when it starts at unit position pos.
    int charUnits(const char* p, int len, int pos) const {
        if (*p == '\t') return tabUnits_ - pos % tabUnits_;
        return prop_ ? font_->advance(p, len) : len;
    }

private:
    int tab_;
    int wrap_;
    int cw_;
    int upc_;
    int tabUnits_;
    bool prop_;
    const FontMeasure* font_;
};

}  // namespace pleko
