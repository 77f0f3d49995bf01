#pragma once
// What the link, bookmark and subtree operations of one document work on.
//
// OutlineState is owned by the document: the link-line index, the link-source records, the bookmark
// list, the selected ranges, the deletion sources and the listeners that later layers (text pane, tree
// pane, the document's own remembered lines) register to follow line changes.
// SubtreeContext bundles it with the document buffer, the item table (optional: without it no record
// is kept in step), the application's transfer buffer and the document's identity.
//
// Contract shared by every operation taking a SubtreeContext: every change of the document buffer's
// lines is reported through passOnLineReplace / passOnLineMove (line_shift_propagate.h), so everything
// that remembers a line follows. A change made elsewhere (an undo replay, a tree rebuild rewriting link
// lines) is detected through the buffer's revision and the link-line index is then read again.
#include "document/bookmark_list.h"
#include "document/item_table.h"
#include "document/line_shift_events.h"
#include "document/link_lines.h"
#include "document/link_sources.h"
#include "document/transfer_buffer.h"
#include "storage/line_buffer.h"

namespace pleko {

struct OutlineState {
    LinkLineIndex linkLines;
    LinkSources linkSources;
    BookmarkList bookmarks;
    TrackedRanges selectedRanges;
    DeletionSources deletion;
    LineListeners listeners;
};

struct SubtreeContext {
    LineBuffer& document;
    OutlineState& state;
    TransferBuffer& transfer;
    DocumentId id = 0;
    ItemTable* items = nullptr;
};

}  // namespace pleko
