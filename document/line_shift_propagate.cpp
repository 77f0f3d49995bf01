#include "document/line_shift_propagate.h"

#include <climits>
#include <initializer_list>
#include <vector>

#include "document/links/link_renumber_record.h"

namespace pleko {

namespace {

// Rewrites every link line of the index whose numbers the change moves, except those `skip` names, and
// records them as one renumbering undo record with withUndo. The index holds the numbers, so only the
// lines that change are read: link lines lie far apart, each costs a cache miss for its line record and
// its text, and touching the next changing ones a few entries ahead lets those misses overlap.
template <class Change, class Skip>
void renumberLinkLines(LineBuffer& doc, LinkLineIndex& index, const Change& change, Skip skip, bool withUndo) {
    constexpr int AHEAD = 8;
    const std::vector<int>& lines = index.lines();
    const int count = index.count();
    auto moves = [&](int i) {
        return !skip(lines[static_cast<size_t>(i)]) && linkNumbersAfter(change, index.numbers(i)) != index.numbers(i);
    };
    std::vector<LinkRewrite> rewrites;
    doc.beginEdit();
    for (int i = 0; i < count; ++i) {
        if (i + AHEAD < count && moves(i + AHEAD)) __builtin_prefetch(doc.lineView(lines[static_cast<size_t>(i + AHEAD)]).data());
        const int line = lines[static_cast<size_t>(i)];
        if (skip(line)) continue;
        const LineRange now = index.numbers(i);
        const LineRange next = linkNumbersAfter(change, now);
        if (next == now) continue;
        writeLinkNumbers(doc, line, next);
        index.setNumbers(i, next);
        if (withUndo) rewrites.push_back({line, now, next});
    }
    doc.endEdit();
    recordLinkRewrites(doc, rewrites);
}

void tell(LineListener& holder, const LineReplace& change) { holder.linesReplaced(change); }
void tell(LineListener& holder, const LineMove& move) { holder.linesMoved(move); }
void tell(TransferBuffer& transfer, const LineReplace& change) { transfer.sourceLinesReplaced(change); }
void tell(TransferBuffer& transfer, const LineMove& move) { transfer.sourceLinesMoved(move); }
void tell(const LineListeners& listeners, const LineReplace& change) { listeners.replaced(change); }
void tell(const LineListeners& listeners, const LineMove& move) { listeners.moved(move); }

// Everything beside the link lines and the item records that remembers a document line: the outline
// state's own holders, the transfer buffer's absolute links (while it holds a copy of this document),
// then the registered listeners.
template <class Change>
void tellHolders(SubtreeContext& c, const Change& change) {
    OutlineState& s = c.state;
    for (LineListener* holder : std::initializer_list<LineListener*>{&s.linkSources, &s.bookmarks, &s.selectedRanges, &s.deletion})
        tell(*holder, change);
    if (c.transfer.isFrom(c.id)) tell(c.transfer, change);
    tell(s.listeners, change);
}

}  // namespace

LineRange linkNumbersAfter(const LineReplace& change, LineRange numbers) noexcept {
    LineRange next = change.lost(numbers.first) ? LineRange{INT_MAX, change.mapEnd(numbers.last)} : change.mapRange(numbers);
    if (next.last < 0) next.last = 0;
    return next;
}

LineRange linkNumbersAfter(const LineMove& move, LineRange numbers) noexcept {
    LineRange next = move.lost(numbers.first) ? LineRange{INT_MAX, move.mapRange(numbers).last} : move.mapRange(numbers);
    if (next.last < 0) next.last = 0;
    return next;
}

void prepareLineChange(SubtreeContext& context) { context.state.linkLines.prepare(context.document); }

void passOnLineReplace(SubtreeContext& c, const LineReplace& change, const ShiftOptions& options) {
    if (change.removed == 0 && change.inserted == 0) return;
    LineBuffer& doc = c.document;
    LinkLineIndex& index = c.state.linkLines;
    index.replaced(doc, change);
    if (options.renumberLinks)
        renumberLinkLines(doc, index, change, [&change](int line) { return change.isNew(line); }, options.withUndo);
    if (c.items && options.excludeItem >= -1 && change.delta() != 0) {
        int after = change.inserted > 0 && change.removed > 0 ? change.first : change.first - 1;
        c.items->shiftAfter(after, change.delta(), options.excludeItem);
    }
    tellHolders(c, change);
    // Lines the index did not rewrite kept their text, so its numbers still match the buffer.
    index.markCurrent(doc);
}

void passOnLineMove(SubtreeContext& c, const LineMove& move, bool withUndo, bool renumberLinks) {
    if (move.empty()) return;
    LineBuffer& doc = c.document;
    LinkLineIndex& index = c.state.linkLines;
    index.moved(doc, move);
    if (renumberLinks) renumberLinkLines(doc, index, move, [](int) { return false; }, withUndo);
    tellHolders(c, move);
    index.markCurrent(doc);
}

}  // namespace pleko
