#pragma once
// Pasting a transfer block (see subtree_copy.h) into the document buffer.
//
// The block replaces document lines first..last (normally the empty item the tree pane has just
// inserted). Its depths are rebased onto the depth of the item being replaced, relative link lines are
// made absolute for where the block lands, and absolute link lines are kept only while the block comes
// from this document (renumbered for this paste); otherwise, and for a dead link or a relative link that
// points outside the block, "リンク情報は無視されます" is shown and the line becomes an empty text line.
// A line ending in a space that is not a link line is text and is taken as it is.
//
// Every line change is passed on (line_shift_propagate.h); item records after the block move, the
// replaced item's record is left to the caller (the tree is rebuilt after a paste).
#include "document/subtree/subtree_context.h"

namespace pleko {

struct PasteResult {
    bool ok = false;
    int first = -1;  // first pasted line
    int change = 0;  // change in the document's line count
};

// PasteTreeLines: replaces lines first..last (last < 0: nothing, the block goes in front of line first)
// by the block held in source. excludeItem (>= 0) is the record of the replaced item: it is not moved
// and allows absolute links to be kept when the block comes from this document; -1 pastes the block
// as it is (links kept, no rebasing when last == -2). With withUndo the deletion is recorded as kind 14
// and the insertion as kind 2. Refused (nothing changes) for an empty block, a bad range, or a place
// that does not start an item when depths must be rebased.
PasteResult pasteTreeLines(SubtreeContext& context, int first, int last, const LineBuffer& source, bool withUndo,
                           int excludeItem);

// PasteToNode: pastes the transfer buffer over item n's lines.
PasteResult pasteToItem(SubtreeContext& context, int n, bool withUndo);

}  // namespace pleko
