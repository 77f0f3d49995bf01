/*
 * Exchanges a link source's subtree with a single link line, and provides the range-deletion
 * helpers built on that exchange. moveSourceToLink and replayExchange both check the shape with
 * exchangeableEnd, then call exchangeLines. exchangeLines rewrites the region as one move, records
 * it when asked, and passes the move on through passOnLineMove. autoMoveLinkSource picks the
 * nearest naming link line from the current LinkLineIndex, exchanges through moveSourceToLink and
 * corrects the caller's range. collectLinkSources gathers the sources that a range deletion would
 * remove.
 */
#include "document/links/link_source_move.h"

#include <climits>

#include "document/line_shift_propagate.h"
#include "document/subtree/subtree_lines.h"
#include "platform/core/message_box.h"
#include "storage/undo_record.h"

namespace pleko {

namespace {

// Swaps the subtree first..end with the link item's line linkLine (outside it); the subtree's depths
// follow the link item's depth. Returns the link line's new place.
int exchangeLines(SubtreeContext& c, int linkLine, int first, int end, bool withUndo, bool renumberLinks) {
    LineBuffer& doc = c.document;
    // Every subtree line is shifted by this difference, so the root takes the link item's depth
    // and the inner lines keep their relative depths.
    const int shift = itemDepth(doc, linkLine) - itemDepth(doc, first);
    LineMove move;
    int newLink;
    // Link after the subtree: first..linkLine is rewritten as link line, lines between, subtree,
    // so the link line lands on first. Link before it: linkLine..end becomes subtree, lines
    // between, link line, so the link line lands on end.
    if (linkLine > end) {
        move = rewriteRegion(doc, first, linkLine,
                             {{linkLine, linkLine, 0}, {end + 1, linkLine - 1, 0}, {first, end, shift}});
        newLink = first;
    } else {
        move = rewriteRegion(doc, linkLine, end,
                             {{first, end, shift}, {linkLine + 1, first - 1, 0}, {linkLine, linkLine, 0}});
        newLink = end;
    }
    // The record keeps the positions before the exchange; replayExchange works out the positions
    // after it.
    if (withUndo) doc.undoRing().recordPositions(UNDO_TREE_EXCHANGE, 0, linkLine, first, end);
    passOnLineMove(c, move, withUndo, renumberLinks);
    return newLink;
}

// The shape an exchange needs: a link item's line outside the subtree of the item starting at first.
int exchangeableEnd(const LineBuffer& doc, int linkLine, int first) {
    if (!isLinkItemLine(doc, linkLine)) return -1;
    int end = subtreeEnd(doc, first);
    if (end < 0 || (linkLine >= first && linkLine <= end)) return -1;
    return end;
}

}  // namespace

ExchangeResult moveSourceToLink(SubtreeContext& c, int linkLine, int first, int last, bool withUndo) {
    LineBuffer& doc = c.document;
    prepareLineChange(c);
    LinkNumbers numbers;
    if (!readLinkItemLine(doc, linkLine, numbers) || numbers.first != first) return {};
    int end = exchangeableEnd(doc, linkLine, first);
    if (end < 0) return {};
    (void)last;
    return {true, exchangeLines(c, linkLine, first, end, withUndo, true)};
}

ExchangeResult replayExchange(SubtreeContext& c, int linkLine, int first, int last, bool undo) {
    LineBuffer& doc = c.document;
    prepareLineChange(c);
    const int size = last - first;
    int link = linkLine;
    int source = first;
    if (undo) {
        // The link line is where the subtree began; the subtree ends where the link line was.
        if (linkLine > last) {
            // Example: linkLine 20, first 10, last 13 (size 3). Forwards, the link line went to 10
            // and the subtree to 17..20, so undo exchanges link 10 with source 17.
            link = first;
            source = linkLine - size;
        } else {
            link = last;
            source = linkLine;
        }
    }
    int end = exchangeableEnd(doc, link, source);
    // The subtree found in the text must have the recorded size; otherwise the text does not match
    // the record and nothing changes.
    if (end != source + size) return {};
    return {true, exchangeLines(c, link, source, end, false, false)};
}

int collectLinkSources(SubtreeContext& c, int first, int last) {
    LineBuffer& doc = c.document;
    c.state.linkLines.ensureCurrent(doc);
    int added = 0;
    for (int line : c.state.linkLines.lines()) {
        // Link lines inside the range go with it and need no source kept; only named lines that
        // start an item count.
        if (line >= first && line <= last) continue;
        LinkNumbers numbers;
        if (!parseLinkLine(doc.lineView(line), numbers)) continue;
        if (numbers.first < first || numbers.first > last || !isItemStart(doc, numbers.first)) continue;
        LineRange source{numbers.first, subtreeEnd(doc, numbers.first)};
        bool known = false;
        // Sources are compared by first line, so a source already listed is not added twice.
        for (const LineRange& s : c.state.deletion.sources) known |= s.first == source.first;
        if (known) continue;
        c.state.deletion.sources.push_back(source);
        ++added;
    }
    return added;
}

int autoMoveLinkSource(SubtreeContext& c, LineRange source, LineRange* range, bool clearList) {
    LineBuffer& doc = c.document;
    const int ln1 = source.first;
    const int ln2 = source.last;
    LineRange around = range ? *range : source;
    if (range && (ln1 < range->first || ln2 > range->last)) return -1;
    c.state.linkLines.ensureCurrent(doc);

    int best = -1;
    long long bestDistance = LLONG_MAX;
    for (int line : c.state.linkLines.lines()) {
        if (line >= around.first && line <= around.last) continue;
        // lines is ascending, so once a link line after the source is no nearer than the best,
        // every later one is farther and the search stops.
        if (line > around.last && static_cast<long long>(line) - ln2 >= bestDistance) break;
        LinkNumbers numbers;
        if (!parseLinkLine(doc.lineView(line), numbers) || numbers.first != ln1) continue;
        long long distance = line < around.first ? static_cast<long long>(ln1) - line : static_cast<long long>(line) - ln2;
        // Strict < keeps the first line found when two are equally near.
        if (distance < bestDistance) {
            best = line;
            bestDistance = distance;
        }
    }
    if (best < 0) {
        if (!range) plat::messageBoxCp932(formatText("Link Data ERROR (LnkSrcAutoMove), Ln1 = %d", ln1));
        return -1;
    }
    int end = subtreeEnd(doc, ln1);
    ExchangeResult done = moveSourceToLink(c, best, ln1, ln2, true);
    if (!done.ok) return -1;
    // Example: source 10..13 gives moved 3. A link before the source pushes the lines between down
    // by 3, so range->first grows. A link after it pulls them up by 3, so range->last shrinks.
    int moved = end - ln1;  // the subtree's n lines became the link's one line
    if (range) {
        if (best < ln1) range->first += moved;
        else range->last -= moved;
    }
    if (clearList) c.state.deletion.sources.clear();
    // The link line's new place: end when the link lay before the source, ln1 when it lay after.
    return best < ln1 ? end : ln1;
}

}  // namespace pleko
