#pragma once
// One undo record for a renumbering pass: the link lines it rewrote, each with its numbers before and
// after, stored as a single record of kind 15 in the document buffer's ring instead of a deletion and an
// insertion per line. Storing a text after typing a line can renumber every link line of the document;
// one compact record keeps that fast and leaves the ring's room for the user's steps.
//
// Record: kind 15, (x1, y1) = (0, first rewritten line), (x2, y2) = (0, number of lines); the text holds
// five 32-bit values per line (line, first and last before, first and last after). Replaying checks that
// every line holds the numbers it expects and changes nothing otherwise (false: the history is dropped).
#include <string_view>
#include <vector>

#include "document/line_range.h"
#include "document/links/link_lines.h"
#include "storage/line_buffer.h"
#include "storage/undo_record.h"

namespace pleko {

constexpr int UNDO_LINK_RENUMBER = UNDO_TREE_15;

struct LinkRewrite {
    int line = 0;
    LineRange before;
    LineRange after;
};

// Writes the link line "%d %d " of numbers into line (no undo).
void writeLinkNumbers(LineBuffer& buffer, int line, LineRange numbers);
// Stores the record for rewrites (nothing for none).
void recordLinkRewrites(LineBuffer& buffer, const std::vector<LinkRewrite>& rewrites);
// Puts the numbers back (undo) or again (redo); false, changing nothing, when the text does not match.
// index (when given) is told every number written.
bool replayLinkRewrites(LineBuffer& buffer, const UndoRecord& record, bool undo, LinkLineIndex* index = nullptr);

}  // namespace pleko
