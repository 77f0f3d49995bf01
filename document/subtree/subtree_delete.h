#pragma once
// Deleting and cutting subtrees of the document buffer.
//
// Before lines go, every link source inside them that a link item outside still shows is moved to that
// link item's place (the nearest one), so no link loses its source; the link item becomes the real item.
// Outer sources move first and take their inner ones along; a moved source's own link lines are looked
// at again, so a source they name inside the range moves out too.
// A cut then copies what remains into the transfer buffer. Every line change is passed on
// (line_shift_propagate.h); item records are left alone (the tree is rebuilt after a delete).
//
// These functions do not use the edit buffer. The caller stores the current item first.
#include "document/line_range.h"
#include "document/subtree/subtree_context.h"

namespace pleko {

enum class DeleteMode {
    Plain = 0,   // delete only
    Delete = 1,  // move link sources out first
    Cut = 2,     // move link sources out, then copy to the transfer buffer
};

// DeleteItemLine: deletes lines n1..n2 (a subtree with the node info line before it, or for the first
// item the one after it), recorded with undoKind (>= 0). keep (optional) is remembered as the deletion
// range and kept in step. Shows "delete error n1 = %d, n2 = %d (DeleteItemLine)" and returns false when
// the lines cannot be deleted. Shows the wait cursor meanwhile.
bool deleteItemLines(SubtreeContext& context, int n1, int n2, int undoKind, DeleteMode mode,
                     const LineRange* keep = nullptr);

// DeleteSelNodes: merges the selected ranges into one block, deletes it with the node info line before
// it (for the first item: the one after it, so the next item becomes the first), moving link sources
// out first; with cut the block goes to the transfer buffer. The selection is cleared. False when
// nothing is selected or the deletion failed.
bool deleteSelectedItems(SubtreeContext& context, bool cut);

}  // namespace pleko
