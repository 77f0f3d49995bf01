#include "document/subtree/subtree_undo_hooks.h"

#include "document/line_shift_propagate.h"
#include "document/links/link_renumber_record.h"
#include "document/links/link_source_move.h"
#include "document/subtree/subtree_move.h"

namespace pleko {

namespace {

// The lines a text record's replay replaced, from the record and the change in line count: a text of
// whole lines at a line start inserts or removes lines; any other text rewrites the lines it touches.
LineReplace textRecordChange(const UndoRecord& record, bool undo, int delta) {
    const bool putIn = isInsertKind(record.kind) != undo;
    const TextPosition start{record.x1, record.y1};
    const TextPosition end = endOfInsertedText(start, record.text);
    const int breaks = end.line - start.line;
    const bool wholeLines = start.offset == 0 && end.offset == 0;
    int removed;
    if (wholeLines) removed = putIn ? 0 : breaks;
    else removed = putIn ? 1 : breaks + 1;
    return {start.line, removed, removed + delta};
}

}  // namespace

bool SubtreeUndoHooks::applyText(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) {
    if (&buffer != &context_.document) return UndoHooks::applyText(buffer, record, undo, caret);
    prepareLineChange(context_);
    const int before = buffer.lineCount();
    if (!applyTextRecord(buffer, record, undo, caret)) return false;
    passOnLineReplace(context_, textRecordChange(record, undo, buffer.lineCount() - before), {-2, false, false});
    return true;
}

bool SubtreeUndoHooks::applyTreeRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) {
    if (&buffer != &context_.document) return UndoHooks::applyTreeRecord(buffer, record, undo, caret);
    if (record.kind == UNDO_LINK_RENUMBER) {
        caret = {0, record.y1};
        // The index learns the numbers as they are written, so it stays current without reading the text.
        LinkLineIndex& index = context_.state.linkLines;
        const bool current = index.isCurrent(buffer);
        if (!replayLinkRewrites(buffer, record, undo, current ? &index : nullptr)) return false;
        if (current) index.markCurrent(buffer);
        return true;
    }
    if (record.kind == UNDO_TREE_EXCHANGE) {
        ExchangeResult r = replayExchange(context_, record.y1, record.x2, record.y2, undo);
        if (!r.ok) return false;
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
