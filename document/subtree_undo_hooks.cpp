/*
 * Replays the document buffer's tree undo records. A link renumbering record rewrites link lines
 * and refreshes the link-line index only if it was current before. Exchange and move records go to
 * replayExchange and replayTreeMove, with the caret placed on the record's line. Records for other
 * buffers or other kinds go to the base UndoHooks.
 */
#include "document/subtree_undo_hooks.h"

#include "document/link_renumber_record.h"
#include "document/link_source_move.h"
#include "document/subtree_move.h"

namespace pleko {

bool SubtreeUndoHooks::applyTreeRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) {
    if (&buffer != &context_.document) return UndoHooks::applyTreeRecord(buffer, record, undo, caret);
    if (record.kind == UNDO_LINK_RENUMBER) {
        caret = {0, record.y1};
        LinkLineIndex& index = context_.state.linkLines;
        // Currency is read before the rewrite; only an index that was current gets its numbers
        // refreshed, while a stale one is left to be read again later.
        const bool current = index.isCurrent(buffer);
        if (!replayLinkRewrites(buffer, record, undo)) return false;
        if (current) index.refreshNumbers(buffer);
        return true;
    }
    if (record.kind == UNDO_TREE_EXCHANGE) {
        ExchangeResult r = replayExchange(context_, record.y1, record.x2, record.y2, undo);
        if (!r.ok) return false;
        // The caret goes to the link line the exchange reports, not to the record's first line.
        caret = {0, r.linkLine};
        return true;
    }
    if (record.kind == UNDO_TREE_MOVE) {
        caret = {0, record.y1};
        return replayTreeMove(context_, record.y1, record.x2, record.y2, undo);
    }
    return UndoHooks::applyTreeRecord(buffer, record, undo, caret);
}

}  // namespace pleko
