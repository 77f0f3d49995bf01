#include "document/line_shift_propagate.h"

#include <climits>

#include "document/link_renumber_record.h"
#include "document/subtree_lines.h"

namespace pleko {

namespace {

void notifyOthers(SubtreeContext& c, const LineReplace& change) {
    c.state.linkSources.linesReplaced(change);
    c.state.bookmarks.linesReplaced(change);
    c.state.selectedRanges.linesReplaced(change);
    c.state.deletion.linesReplaced(change);
    if (c.transfer.isFrom(c.id)) c.transfer.sourceLinesReplaced(change);
    c.state.listeners.replaced(change);
}

}  // namespace

void prepareLineChange(SubtreeContext& context) { context.state.linkLines.prepare(context.document); }

void passOnLineReplace(SubtreeContext& c, const LineReplace& change, const ShiftOptions& options) {
    if (change.removed == 0 && change.inserted == 0) return;
    LineBuffer& doc = c.document;
    LinkLineIndex& index = c.state.linkLines;
    index.replaced(doc, change);

    std::vector<LinkRewrite> rewrites;
    doc.beginEdit();
    for (int line : index.lines()) {
        if (change.isNew(line)) continue;
        LinkNumbers numbers;
        if (!parseLinkLine(doc.lineView(line), numbers)) continue;
        LineRange now{numbers.first, numbers.last};
        LineRange next = change.lost(numbers.first) ? LineRange{INT_MAX, change.mapEnd(numbers.last)}
                                                    : change.mapRange(now);
        if (next.last < 0) next.last = 0;
        if (next == now) continue;
        writeLinkNumbers(doc, line, next);
        if (options.withUndo) rewrites.push_back({line, now, next});
    }
    doc.endEdit();
    recordLinkRewrites(doc, rewrites);

    if (c.items && options.excludeItem >= -1 && change.delta() != 0) {
        int after = change.inserted > 0 && change.removed > 0 ? change.first : change.first - 1;
        c.items->shiftAfter(after, change.delta(), options.excludeItem);
    }
    notifyOthers(c, change);
    index.markCurrent(doc);
}

void passOnLineMove(SubtreeContext& c, const LineMove& move) {
    if (move.empty()) return;
    LineBuffer& doc = c.document;
    LinkLineIndex& index = c.state.linkLines;
    index.moved(doc, move);
    doc.beginEdit();
    for (int line : index.lines()) {
        LinkNumbers numbers;
        if (!parseLinkLine(doc.lineView(line), numbers)) continue;
        LineRange now{numbers.first, numbers.last};
        LineRange next = move.mapRange(now);
        if (next != now) writeLinkNumbers(doc, line, next);
    }
    doc.endEdit();
    c.state.linkSources.linesMoved(move);
    c.state.bookmarks.linesMoved(move);
    c.state.selectedRanges.linesMoved(move);
    c.state.deletion.linesMoved(move);
    if (c.transfer.isFrom(c.id)) c.transfer.sourceLinesMoved(move);
    c.state.listeners.moved(move);
    index.markCurrent(doc);
}

}  // namespace pleko
