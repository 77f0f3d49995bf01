#pragma once
// Moving subtrees within the document buffer: a move is a permutation of whole lines (the block keeps its
// node info line, byte for byte), so undoing it by moving it back restores the text exactly. Link lines,
// link sources, bookmarks and every remembered line follow (line_shift_propagate.h).
//
// These functions do not use the edit buffer. The caller stores the current item first: item records are
// not moved (the tree is rebuilt after a move).
#include "document/subtree/subtree_context.h"

namespace pleko {

// MoveTreeLines: moves the lines first..last (an item or subtree, or a run of them; its node info line at
// first - 1 goes with it) in front of line `to` (a node info line, or the end of the text). A block
// taken from line 0 takes the node info line that follows it instead (the next item becomes the first);
// a block moved to line 0 puts its node info line after itself (the old first item follows it) and must
// have depth 0. With withUndo one record of kind 17 ((0, to), (first, last)) is stored, followed by the
// renumbering record of the link lines it changed (link_renumber_record.h). Returns false,
// changing nothing, when the move is not possible (bad range, a target inside the block or inside an
// item, a deeper block to line 0).
bool moveTreeLines(SubtreeContext& context, int to, int first, int last, bool withUndo);

// The inverse of moveTreeLines(to, first, last) (MoveTreeBack): moves the block back, without undo.
bool moveTreeBack(SubtreeContext& context, int to, int first, int last, bool renumberLinks = true);
// Replays a recorded move (kind 17) forwards or backwards (undo) without renumbering link lines: the
// renumbering record stored with the move puts their numbers back exactly.
bool replayTreeMove(SubtreeContext& context, int to, int first, int last, bool undo);

// MergeSelRanges: makes the selected ranges one contiguous block behind the first one (moving the lines
// between them below each later range, with undo) and returns the block's last line; -1 without ranges.
// Ranges are taken in document order, each extended to its subtree's end; a range inside another one
// is dropped.
int mergeSelectedRanges(SubtreeContext& context);

}  // namespace pleko
