#pragma once
// Moving a link source to one of its link items: the exchange (MoveSrcToLink), the automatic move of a
// source that is about to be deleted with a range (LnkSrcAutoMove), and the collection of the sources
// inside such a range (CollectLinkSources).
//
// The exchange swaps the source's subtree lines and the link item's single line: the subtree takes the
// link item's place (its inner depths follow the link item's depth, so the subtree keeps its shape) and
// the link line takes the subtree's old place; the total line count does not change. Every link line is
// renumbered, so the other links to the source, and the moved link line itself, name its new place.
// These functions do not use the edit buffer. The caller stores the current item first: item records
// are not moved (the tree is rebuilt afterwards).
#include "document/line_range.h"
#include "document/subtree/subtree_context.h"

namespace pleko {

struct ExchangeResult {
    bool ok = false;
    int linkLine = -1;  // where the link line is now
};

// MoveSrcToLink: exchanges the subtree starting at first with the link item at linkLine, which must
// name first. last is the subtree's end as the caller knows it; the real end is read from the text.
// With withUndo one record of kind 16 ((0, linkLine), (first, last)) is stored in the document
// buffer's undo ring. Refused (nothing changes) when linkLine is no link line naming first, first starts
// no item, or the link lies inside the subtree.
ExchangeResult moveSourceToLink(SubtreeContext& context, int linkLine, int first, int last, bool withUndo);

// Replays a recorded exchange (kind 16: (0, linkLine), (first, last) as recorded) forwards, or backwards
// (undo), without renumbering link lines: the renumbering record stored with it puts their numbers.
ExchangeResult replayExchange(SubtreeContext& context, int linkLine, int first, int last, bool undo);

// CollectLinkSources: the sources named by link lines outside first..last whose first line starts an
// item inside first..last; they (first line, subtree end) are added to the deletion source list.
// Returns how many were added.
int collectLinkSources(SubtreeContext& context, int first, int last);

// LnkSrcAutoMove: the source source.first..source.last is about to be deleted with range (null: no
// range). Exchanges it with the nearest link line outside the range that names it (before the range:
// distance source.first - line; after it: line - source.last; the first found on a tie), records the
// exchange with undo, and adjusts range for the lines that moved. Returns source.last when the link lay
// before the source, source.first when after it, -1 when nothing moved (without a range a missing link
// shows "Link Data ERROR (LnkSrcAutoMove), Ln1 = %d"). With clearList the deletion source list is
// emptied.
int autoMoveLinkSource(SubtreeContext& context, LineRange source, LineRange* range, bool clearList);

}  // namespace pleko
