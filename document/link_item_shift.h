#pragma once
// Renumbering the link items' lines after the document buffer gained or lost lines (a stored item's
// text changed its line count, a new item was inserted).
//
// Only the records the item table marks as link items are read: each one's line is parsed, and the
// numbers lying after the change move by delta. The rewritten lines are recorded as ONE renumbering
// undo record (link_renumber_record.h) instead of a deletion and an insertion per line, so a store in a
// document with thousands of links costs one small write per moved link and a few bytes of history each
// (the per-line records filled the undo ring after a few stores).
//
// Cost: O(link items) line reads, each a likely cache miss (link lines lie far apart); the next lines
// are touched ahead so the misses overlap.
#include "document/item_table.h"
#include "storage/line_buffer.h"

namespace pleko {

struct LinkItemShift {
    int line = 0;          // lines after it moved (numbers greater than it)
    int delta = 0;         // by this many lines
    bool extend = false;   // a link whose last number is `line` grows with it (the source grew at its end)
    int excludeItem = -1;  // this record's line is left as it is
    int skipLine = -1;     // a record starting at this line is left as it is
};

// The numbers a link line holds after the shift; true when they changed.
bool shiftedLinkNumbers(const LinkItemShift& shift, int& first, int& last) noexcept;

// Rewrites every moved link item's line of doc; returns how many were rewritten. withUndo records them.
int shiftLinkItems(LineBuffer& doc, const ItemTable& items, const LinkItemShift& shift, bool withUndo);

}  // namespace pleko
