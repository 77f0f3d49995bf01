#pragma once
// The text an item load copies into a buffer, and the fill of that buffer: shared by the document's own
// loads and by a replay that repeats one from its line range.
#include <string>

#include "storage/line_buffer.h"

namespace pleko {

// Lines first..last of doc one after another, with an item-info line of headDepth before them and one of
// tailDepth after them (none for a depth below 0). Empty for a range that is not inside doc.
std::string itemLoadText(const LineBuffer& doc, int first, int last, int headDepth, int tailDepth);

// Replaces target's lines by text (as inserted text) without undo; an empty text leaves one empty line.
void fillWithLoadText(LineBuffer& target, std::string_view text);

}  // namespace pleko
