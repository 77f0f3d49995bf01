#include "document/subtree_undo_hooks.h"

#include "document/link_renumber_record.h"
#include "document/link_source_move.h"
#include "document/subtree_move.h"

namespace pleko {

bool SubtreeUndoHooks::applyTreeRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) {
    if (&buffer != &context_.document) return UndoHooks::applyTreeRecord(buffer, record, undo, caret);
    if (record.kind == UNDO_LINK_RENUMBER) {
        caret = {0, record.y1};
        return replayLinkRewrites(buffer, record, undo);
    }
    if (record.kind == UNDO_TREE_EXCHANGE) {
        const int link = record.y1;
        const int first = record.x2;
        const int last = record.y2;
        const int size = last - first;
        ExchangeResult r;
        if (!undo) r = moveSourceToLink(context_, link, first, last, false);
        else if (link > last) r = moveSourceToLink(context_, first, link - size, link, false);  // link now at first
        else r = moveSourceToLink(context_, last, link, link + size, false);                    // link now at last
        if (!r.ok) return false;
        caret = {0, r.linkLine};
        return true;
    }
    if (record.kind == UNDO_TREE_MOVE) {
        bool ok = undo ? moveTreeBack(context_, record.y1, record.x2, record.y2)
                       : moveTreeLines(context_, record.y1, record.x2, record.y2, false);
        caret = {0, record.y1};
        return ok;
    }
    return UndoHooks::applyTreeRecord(buffer, record, undo, caret);
}

}  // namespace pleko
