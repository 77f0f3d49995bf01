#pragma once
// What the link, bookmark and subtree operations of one document work on: SubtreeContext bundles the
// document's outline state (outline_state.h) with its document buffer, its item table (optional: without
// it no record is kept in step), the application's transfer buffer and the document's identity.
// Document::context() gives one for a document.
//
// Contract shared by every operation taking a SubtreeContext: every change of the document buffer's
// lines is reported through passOnLineReplace / passOnLineMove (line_shift_propagate.h), so everything
// that remembers a line follows. A change made elsewhere (a tree rebuild rewriting link lines) is
// detected through the buffer's revision and the link-line index is then read again.
#include "document/item_table.h"
#include "document/outline_state.h"
#include "document/subtree/transfer_buffer.h"
#include "storage/line_buffer.h"

namespace pleko {

struct SubtreeContext {
    LineBuffer& document;
    OutlineState& state;
    TransferBuffer& transfer;
    DocumentId id = 0;
    ItemTable* items = nullptr;
};

}  // namespace pleko
