/*
 * Moves a block of whole items, together with one node info line, to another separator, reverses
 * such moves, and gathers selected subtrees into one block. moveLines checks the block and the
 * target, picks the region to rewrite and the order of its pieces, rewrites it through
 * rewriteRegion and passes the line move on. moveTreeBack works out where a block landed from the
 * move's original arguments and moves it back.
 */
#include "document/subtree/subtree_move.h"

#include <algorithm>

#include "document/line_shift_propagate.h"
#include "document/subtree/subtree_lines.h"
#include "storage/undo_record.h"

namespace pleko {

namespace {

bool moveLines(SubtreeContext& c, int to, int first, int last, bool withUndo, bool renumberLinks) {
    LineBuffer& doc = c.document;
    const int textEnd = lastTextLine(doc);
    if (first < 0 || last < first || last > textEnd || !isItemStart(doc, first)) return false;
    if (last < textEnd && !isSeparatorLine(doc, last + 1)) return false;
    if (to != 0 && to != textEnd + 1 && !isSeparatorLine(doc, to)) return false;

    int regionFirst;
    int regionLast;
    std::vector<LinePiece> pieces;
    if (first == 0) {
        // The block goes with the node info line after it; the next item becomes the first.
        if (last + 1 > textEnd || to <= last + 1) return false;
        regionFirst = 0;
        regionLast = to - 1;
        pieces = {{last + 2, to - 1}, {last + 1, last + 1}, {0, last}};
    } else if (to == 0) {
        // The block becomes the first item; its node info line follows it for the old first item.
        if (itemDepth(doc, first) != 0) return false;
        regionFirst = 0;
        regionLast = last;
        pieces = {{first, last}, {first - 1, first - 1}, {0, first - 2}};
    } else if (to < first - 1) {
        regionFirst = to;
        regionLast = last;
        pieces = {{first - 1, last}, {to, first - 2}};
    } else if (to > last + 1) {
        regionFirst = first - 1;
        regionLast = to - 1;
        pieces = {{last + 1, to - 1}, {first - 1, last}};
    } else {
        return false;  // the same place
    }
    // Drops empty pieces, such as the run after the separator when to is last+2.
    std::erase_if(pieces, [](const LinePiece& p) { return p.last < p.first; });

    prepareLineChange(c);
    LineMove move = rewriteRegion(doc, regionFirst, regionLast, pieces);
    if (withUndo) doc.undoRing().recordPositions(UNDO_TREE_MOVE, 0, to, first, last);
    passOnLineMove(c, move, withUndo, renumberLinks);
    return true;
}

}  // namespace

bool moveTreeLines(SubtreeContext& c, int to, int first, int last, bool withUndo) {
    return moveLines(c, to, first, last, withUndo, true);
}

bool moveTreeBack(SubtreeContext& c, int to, int first, int last, bool renumberLinks) {
    const int size = last - first;  // lines of the block minus one
    if (first == 0) return moveLines(c, 0, to - size - 1, to - 1, false, renumberLinks);
    if (to == 0) return moveLines(c, last + 1, 0, size, false, renumberLinks);
    if (to < first) return moveLines(c, last + 1, to + 1, to + 1 + size, false, renumberLinks);
    return moveLines(c, first - 1, to - size - 1, to - 1, false, renumberLinks);
}

bool replayTreeMove(SubtreeContext& c, int to, int first, int last, bool undo) {
    return undo ? moveTreeBack(c, to, first, last, false) : moveLines(c, to, first, last, false, false);
}

int mergeSelectedRanges(SubtreeContext& c) {
    LineBuffer& doc = c.document;
    std::vector<LineRange>& ranges = c.state.selectedRanges.ranges;
    for (LineRange& r : ranges) r.last = subtreeEnd(doc, r.first);
    // Ranges whose first line starts no item are dropped. After sorting, a range that starts
    // inside the previous kept one lies within that subtree and is dropped too.
    std::erase_if(ranges, [](const LineRange& r) { return r.last < 0; });
    std::sort(ranges.begin(), ranges.end(), [](const LineRange& a, const LineRange& b) { return a.first < b.first; });
    std::vector<LineRange> outer;
    for (const LineRange& r : ranges)
        if (outer.empty() || r.first > outer.back().last) outer.push_back(r);
    ranges = std::move(outer);
    if (ranges.empty()) return -1;

    int expected = ranges[0].last + 2;
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].first != expected) {
            // The lines between the merged block and this range go below the range.
            if (!moveTreeLines(c, ranges[i].last + 1, expected, ranges[i].first - 2, true)) {
                // If a move fails, only the ranges merged so far remain.
                ranges.resize(i);
                break;
            }
        }
        expected = ranges[i].last + 2;
    }
    return expected - 2;
}

}  // namespace pleko
