#include "document/line_shift_propagate.h"

#include <climits>

#include "document/link_renumber_record.h"
#include "document/subtree_lines.h"

namespace pleko {

namespace {

// Link lines lie far apart, so each one costs a cache miss for its line record and one for its text.
// Reading the ones a few entries ahead lets those misses overlap with the work on the current line.
inline void touchAhead(const LineBuffer& doc, const LinkLineIndex& index, int i) {
    constexpr int AHEAD = 8;
    if (i + AHEAD < index.count()) __builtin_prefetch(doc.lineView(index.lines()[static_cast<size_t>(i + AHEAD)]).data());
}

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
    for (int i = 0; options.renumberLinks && i < index.count(); ++i) {
        const int line = index.lines()[static_cast<size_t>(i)];
        touchAhead(doc, index, i);
        if (change.isNew(line)) continue;
        LineRange now = index.numbers(i);
        LineRange next = change.lost(now.first) ? LineRange{INT_MAX, change.mapEnd(now.last)} : change.mapRange(now);
        if (next.last < 0) next.last = 0;
        if (next == now) continue;
        writeLinkNumbers(doc, line, next);
        index.setNumbers(i, next);
        if (options.withUndo) rewrites.push_back({line, now, next});
    }
    doc.endEdit();
    recordLinkRewrites(doc, rewrites);

    if (c.items && options.excludeItem >= -1 && change.delta() != 0) {
        int after = change.inserted > 0 && change.removed > 0 ? change.first : change.first - 1;
        c.items->shiftAfter(after, change.delta(), options.excludeItem);
    }
    notifyOthers(c, change);
    if (options.renumberLinks) index.markCurrent(doc);
    else index.refreshNumbers(doc);
}

void passOnLineMove(SubtreeContext& c, const LineMove& move, bool withUndo, bool renumberLinks) {
    if (move.empty()) return;
    LineBuffer& doc = c.document;
    LinkLineIndex& index = c.state.linkLines;
    index.moved(doc, move);
    std::vector<LinkRewrite> rewrites;
    doc.beginEdit();
    for (int i = 0; renumberLinks && i < index.count(); ++i) {
        const int line = index.lines()[static_cast<size_t>(i)];
        touchAhead(doc, index, i);
        LineRange now = index.numbers(i);
        LineRange next = move.lost(now.first) ? LineRange{INT_MAX, move.mapRange(now).last} : move.mapRange(now);
        if (next.last < 0) next.last = 0;
        if (next == now) continue;
        writeLinkNumbers(doc, line, next);
        index.setNumbers(i, next);
        if (withUndo) rewrites.push_back({line, now, next});
    }
    doc.endEdit();
    recordLinkRewrites(doc, rewrites);
    c.state.linkSources.linesMoved(move);
    c.state.bookmarks.linesMoved(move);
    c.state.selectedRanges.linesMoved(move);
    c.state.deletion.linesMoved(move);
    if (c.transfer.isFrom(c.id)) c.transfer.sourceLinesMoved(move);
    c.state.listeners.moved(move);
    if (renumberLinks) index.markCurrent(doc);
    else index.refreshNumbers(doc);
}

}  // namespace pleko
