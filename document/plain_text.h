#pragma once
// Opening a plain text file (".txt") as an outline: lines of blanks become empty, a line that is one
// tab stays (it splits the text into top-level items there), every other line loses its trailing
// spaces and tabs, so no line can read as a node info line or a link line.
#include "storage/line_buffer.h"

namespace pleko {

// Converts buffer in place (no undo). Returns the number of lines changed. Cost: one pass.
int convertPlainText(LineBuffer& buffer);

}  // namespace pleko
