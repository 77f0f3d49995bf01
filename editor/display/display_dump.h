#pragma once
// Compact, printable forms of a display list for tests and debugging. A row reads, glyph by glyph,
// "x:what" separated by blanks, where `what` is the character (ASCII as itself, others as U+XXXX), "TAB",
// "NL" or "EOT", followed by flags: "~w" the width of a tab or of a glyph not cw per cell, "!" inverted, "^" erased mark,
// "-" no mark picture, "B" bold, "U" underline, "{fg/bg}" colours other than black on white (tab: the
// filler colour), "F" a fold mark.
#include <string>

#include "editor/display/display_list.h"

namespace pleko {

std::string dumpDisplayRow(const DisplayRow& row, int cw);
// Every row on its own line: "top line: glyphs".
std::string dumpDisplayRows(const DisplayList& list);
// Texts ("x,y 'text' #color font"), boxes and the caret column, one per line.
std::string dumpDecorations(const DisplayList& list);

}  // namespace pleko
