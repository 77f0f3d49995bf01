#pragma once
// Passing a line change of the document buffer on to everything that remembers a document line: the item
// records, the link lines (rewritten in the text), the link-source records, the bookmarks, the selected
// ranges, the deletion sources and range, the transfer buffer's absolute links (while it holds a copy of
// this document), and every registered listener (the document's selection, remembered range and text
// pane lines; the tree pane's lines). This is the one path: storing an item, inserting one, paste,
// delete, move, the exchange of a source with its link and the undo and redo of all of them come here.
//
// Link lines are found through the link-line index, never by reading the whole buffer: a change costs
// O(link lines + bookmark values + listeners) plus the rewritten lines. Only link lines outside the
// inserted lines are renumbered (new text already holds its final numbers). A link whose source lines
// were deleted gets the first number 2147483647, which names no line, so it can never show another item
// by accident; it stays as a link line that does not resolve.
//
// Item records: a replacement moves the later records (ItemTable::shiftAfter) and frees the records of
// deleted lines; options.excludeItem is left alone (its caller set its lines), -2 leaves every record
// alone (a deletion or an undo the tree rebuild follows). A move does not touch the records: the tree is
// rebuilt.
#include "document/line_shift_events.h"
#include "document/subtree/subtree_context.h"

namespace pleko {

struct ShiftOptions {
    int excludeItem = -1;       // record not to move; -2: no record moves
    bool withUndo = false;      // link line rewrites are recorded (one record, link_renumber_record.h)
    bool renumberLinks = true;  // false: an undo or redo replaying text records; the renumbering record
                                // of the step puts the link numbers back itself
};

// Call right before changing the document buffer, so the change can be applied to the link-line index
// incrementally (without it the index is read again from the whole buffer: right, but O(lines)).
void prepareLineChange(SubtreeContext& context);

// The document buffer (already changed) had lines replaced.
void passOnLineReplace(SubtreeContext& context, const LineReplace& change, const ShiftOptions& options = {});
// The document buffer (already changed) had blocks of lines moved or removed. With withUndo the link
// rewrites are recorded (one record). renumberLinks false leaves the link lines' numbers as they are: an
// undo or redo that replays a move puts them back from that record instead, so both are exact.
void passOnLineMove(SubtreeContext& context, const LineMove& move, bool withUndo = false, bool renumberLinks = true);

// The numbers a link line holds after a change: the first maps as a start line, the last as an end line
// (never below 0); a link whose first line was removed gets the first number 2147483647.
LineRange linkNumbersAfter(const LineReplace& change, LineRange numbers) noexcept;
LineRange linkNumbersAfter(const LineMove& move, LineRange numbers) noexcept;

}  // namespace pleko
