#pragma once
// Line-level helpers shared by the link and subtree operations: where items and subtrees begin and end
// in a text of document form (a document buffer or a transfer block), and whole-line edits that keep
// the buffer's last-line convention.
//
// Node info lines separate items only on lines 1 .. lineCount-2 (the item recogniser's rule: line 0
// always starts the first item, the buffer's last line always belongs to the item before it). Ends of
// items and subtrees never include the buffer's empty last line.
//
// Cost: the walks are O(lines walked); nothing allocates except the text builders.
#include <string>
#include <string_view>

#include <vector>

#include "document/line_range.h"
#include "document/line_shift_events.h"
#include "storage/line_buffer.h"

namespace pleko {

// True when line is a node info line that separates two items.
bool isSeparatorLine(const LineBuffer& buffer, int line);
// The depth written in a separating node info line, else -1.
int separatorDepth(const LineBuffer& buffer, int line);
// True when an item starts at line (line 0, or the line after a separating node info line).
bool isItemStart(const LineBuffer& buffer, int line);
// The depth of the item starting at first: 0 for line 0, else the depth of the node info line before
// it; -1 when no item starts there.
int itemDepth(const LineBuffer& buffer, int first);
// The last line of the item starting at first (the line before the next separator, or the text's end);
// -1 when no item starts there.
int itemEnd(const LineBuffer& buffer, int first);
// The last line of the subtree of the item starting at first (the item and every deeper item after it);
// -1 when no item starts there.
int subtreeEnd(const LineBuffer& buffer, int first);
// The last line that can belong to an item: the last line, or the one before it when it is empty.
int lastTextLine(const LineBuffer& buffer);

// Lines first..last, each ending with a newline (a last line without one gets it).
std::string linesText(const LineBuffer& buffer, int first, int last);
// Appends buffer line k to out as a whole line: its bytes, and a line end when it has none (the last line).
void appendWholeLine(std::string& out, const LineBuffer& buffer, int k);
// Number of newline bytes in text.
int countLines(std::string_view text);

// Deletes whole lines first..last (recorded with undoKind >= 0). When last is the buffer's last line, its
// text is cleared and the line stays (the buffer keeps its last line). False when nothing could be done.
bool deleteWholeLines(LineBuffer& buffer, int first, int last, int undoKind);
// Inserts text (whole lines, each ending with a newline) before line at; at = lineCount appends after a
// last line that holds text (which then gets a newline and the text's final newline is dropped).
// Returns the number of lines the buffer grew by, -1 on failure.
int insertWholeLines(LineBuffer& buffer, int at, std::string_view text, int undoKind);

// A run of lines taken for a rewritten region; node info lines inside it get depthShift added.
struct LinePiece {
    int first = 0;
    int last = -1;
    int depthShift = 0;
};
// Rewrites lines regionFirst..regionLast as the given pieces in order (together they cover the region
// exactly once), without undo, and returns the move that maps old lines to new ones (at most three
// pieces move). Cost: O(bytes of the region).
LineMove rewriteRegion(LineBuffer& buffer, int regionFirst, int regionLast, const std::vector<LinePiece>& pieces);

// Replaces the content of line (without its newline) by text when it differs; true when it changed.
bool rewriteLine(LineBuffer& buffer, int line, std::string_view text, bool withUndo);

}  // namespace pleko
