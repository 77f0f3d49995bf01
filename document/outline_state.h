#pragma once
// OutlineState: what a document keeps beside its text and item table about its outline: the link-line
// index, the link-source records, the bookmark groups, the selected ranges of the tree pane, the sources
// found in a range about to be deleted, and the line listeners. The Document owns one; every line
// change of its document buffer reaches all of them (line_shift_propagate.h), and the layers above
// (tree pane, text pane) register their own remembered lines as listeners.
#include "document/bookmarks/bookmark_list.h"
#include "document/line_shift_events.h"
#include "document/links/link_lines.h"
#include "document/links/link_sources.h"

namespace pleko {

struct OutlineState {
    LinkLineIndex linkLines;
    LinkSources linkSources;
    BookmarkList bookmarks;
    TrackedRanges selectedRanges;
    DeletionSources deletion;
    LineListeners listeners;
};

}  // namespace pleko
