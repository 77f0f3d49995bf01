#pragma once
// ScreenRow and ScreenCell: one row of the screen row table and the character cells painted on it.
// The layout fills the row fields; the cell pass fills the cells (one per byte, so the cell of an offset
// is offset - stOfs); the display-list pass records each cell's x.
#include <cstdint>
#include <vector>

#include "editor/layout/fold_view.h"

namespace pleko {

enum class CellRole : uint8_t {
    Text,       // a character byte (a single byte, or the lead byte of a pair)
    Trail,      // the trail byte of a double-byte character
    Newline,    // the line's newline
    EndOfText,  // the end of the text
    FoldMark,   // a byte of a collapsed fold's mark
};

// Selection attributes of a cell.
constexpr uint8_t SEL_NONE = 0;
constexpr uint8_t SEL_BEGIN = 2;      // the selection begins at this cell
constexpr uint8_t SEL_END = 3;        // first unselected cell after a selection
constexpr uint8_t SEL_FOLD_END = 4;   // last cell of a fold mark

// Cell kinds.
constexpr uint8_t KIND_PLAIN = 0;
constexpr uint8_t KIND_SEARCH_HIT = 1;
constexpr uint8_t KIND_COMMENT = 2;

// Emphasis style bits.
constexpr uint8_t STYLE_BOLD = 1;
constexpr uint8_t STYLE_UNDERLINE = 2;
constexpr uint8_t STYLE_REVERSE = 4;

struct ScreenCell {
    uint8_t ch = 0;
    uint8_t sel = SEL_NONE;
    uint8_t kind = KIND_PLAIN;
    CellRole role = CellRole::Text;
    uint8_t style = 0;       // emphasis style bits
    int32_t foldLn = -1;     // fold mark cells: the line heading the fold
    int32_t ofs = 0;
    int32_t ln = 0;
    int32_t x = -1;          // left edge in pixels from the text origin; -1 until drawn, -2 on a trail byte
    int32_t y = 0;           // top of the row in pixels
    int32_t prio = 0;        // priority of the emphasis rule colouring the cell; 0 = none
    uint32_t color = 0;      // that rule's colour (0xBBGGRR)
};

struct ScreenRow {
    int ln = -1;             // line shown; -1 for rows after the end of the text
    int stOfs = 0;           // offset of the row's first character
    int lastOfs = 0;         // offset of the row's last character (the newline / end on a line's last row)
    int next = 0;            // start of the next row of the same line when wrapped
    int rowInLine = 0;       // index of the row within its line
    bool wrapped = false;
    bool endOfText = false;
    bool foldHilite = false; // inside the fold region under the mouse
    bool headsFold = false;  // the line heads a collapsed fold: `fold` describes the row
    CollapsedFold fold;
    std::vector<ScreenCell> cells;
};

}  // namespace pleko
