/*
 * Implements the line mappings of LineReplace and LineMove and the listeners that apply them. A
 * replacement maps a line by where it lies against the replaced span, and a move looks the line up
 * in sorted blocks by binary search. LineListeners forwards each non-empty change in registration
 * order, and the tracked holders rewrite their stored lines through these mappings.
 */
#include "document/line_shift_events.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace pleko {

namespace {

// v + delta, kept within [0, INT_MAX]. INT_MAX is the value of a number too large for a line (it never
// names a line) and stays as it is.
int moveBy(int v, int delta) noexcept {
    // INT_MAX returns before any arithmetic, and the 64-bit sum below cannot overflow before it is
    // clamped.
    if (v == INT_MAX) return v;
    int64_t r = static_cast<int64_t>(v) + delta;
    if (r > INT_MAX) return INT_MAX;
    return r < 0 ? 0 : static_cast<int>(r);
}

}  // namespace

int LineReplace::mapStart(int line) const noexcept {
    if (line < 0 || line < first) return line;
    if (line >= first + removed) return moveBy(line, delta());
    return first;
}

int LineReplace::mapEnd(int line) const noexcept {
    if (line < 0) return line;
    // With extend, inserting 3 lines at 5 maps an end at 4 to 7, so the range takes in the new
    // lines.
    if (line < first) return extend && removed == 0 && line == first - 1 ? moveBy(line, inserted) : line;
    if (line >= first + removed) return moveBy(line, delta());
    // Inside the replaced lines: the last one becomes the last new line; others keep their place
    // within the new text as far as it reaches.
    if (line == first + removed - 1) return first + inserted - 1;
    return std::min(line, first + inserted - 1);
}

bool LineReplace::lost(int line) const noexcept {
    if (line < first || line >= first + removed) return false;
    return !(line == first && inserted > 0);
}

void LineMove::add(int first, int last, int delta, bool isLost) {
    if (first > last || (delta == 0 && !isLost)) return;
    Block b{first, last, delta, isLost};
    // upper_bound keeps the blocks sorted by first, and blocks with equal firsts stay in insertion
    // order.
    auto at = std::upper_bound(blocks.begin(), blocks.end(), first, [](int f, const Block& x) { return f < x.first; });
    blocks.insert(at, b);
}

int LineMove::blockOf(int line) const noexcept {
    // The block before the first one starting after line is the only candidate, and it holds line
    // only if line does not pass its last.
    auto it = std::upper_bound(blocks.begin(), blocks.end(), line, [](int l, const Block& x) { return l < x.first; });
    if (it == blocks.begin()) return -1;
    --it;
    return line <= it->last ? static_cast<int>(it - blocks.begin()) : -1;
}

int LineMove::mapLine(int line) const noexcept {
    if (line < 0) return line;
    int i = blockOf(line);
    if (i < 0) return line;
    const Block& b = blocks[static_cast<size_t>(i)];
    return b.lost ? moveBy(b.first, b.delta) : moveBy(line, b.delta);
}

bool LineMove::lost(int line) const noexcept {
    int i = blockOf(line);
    return i >= 0 && blocks[static_cast<size_t>(i)].lost;
}

LineRange LineMove::mapRange(LineRange range) const noexcept {
    if (range.first < 0) return range;
    LineRange out{mapLine(range.first), range.last};
    if (range.last < 0) return out;
    int a = blockOf(range.first);
    int b = blockOf(range.last);
    if (a == b && !lost(range.last)) {
        out.last = mapLine(range.last);
    } else {
        // When the ends lie in different blocks, the end is the mapped line after it, minus one.
        out.last = range.last == INT_MAX ? INT_MAX : mapLine(range.last + 1) - 1;
    }
    return out;
}

LineMove LineMove::block(int first, int last, int to) {
    LineMove m;
    int n = last - first + 1;
    if (n <= 0) return m;
    if (to < first) {
        m.add(first, last, to - first);
        m.add(to, first - 1, n);
    } else if (to > last + 1) {
        m.add(first, last, to - last - 1);
        m.add(last + 1, to - 1, -n);
    }
    return m;
}

LineMove LineMove::exchange(int first, int last, int single) {
    LineMove m;
    int n = last - first + 1;
    if (n <= 0 || (single >= first && single <= last)) return m;
    if (single > last) {
        // first..last, middle, single  ->  single, middle, first..last
        m.add(first, last, single - last);
        m.add(last + 1, single - 1, 1 - n);
        m.add(single, single, first - single);
    } else {
        // single, middle, first..last  ->  first..last, middle, single
        m.add(first, last, single - first);
        m.add(single + 1, first - 1, n - 1);
        m.add(single, single, last - single);
    }
    return m;
}

void LineListeners::add(LineListener* listener) {
    // Null and already registered pointers are ignored.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void LineListeners::remove(LineListener* listener) { std::erase(listeners_, listener); }

void LineListeners::replaced(const LineReplace& change) const {
    if (change.removed == 0 && change.inserted == 0) return;
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->linesReplaced(change);
}

void LineListeners::moved(const LineMove& move) const {
    if (move.empty()) return;
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->linesMoved(move);
}

// Only values whose mask bit is set (index below 32) are mapped, and they map as start lines.
void TrackedLines::linesReplaced(const LineReplace& change) {
    for (size_t i = 0; i < values_.size(); ++i)
        if (isLine(i)) values_[i] = change.mapStart(values_[i]);
}

void TrackedLines::linesMoved(const LineMove& move) {
    for (size_t i = 0; i < values_.size(); ++i)
        if (isLine(i)) values_[i] = move.mapLine(values_[i]);
}

void TrackedRange::linesReplaced(const LineReplace& change) {
    if (range.first >= 0) range = change.mapRange(range);
}

void TrackedRange::linesMoved(const LineMove& move) {
    if (range.first >= 0) range = move.mapRange(range);
}

void TrackedRanges::linesReplaced(const LineReplace& change) {
    for (LineRange& r : ranges) r = change.mapRange(r);
}

void TrackedRanges::linesMoved(const LineMove& move) {
    for (LineRange& r : ranges) r = move.mapRange(r);
}

}  // namespace pleko
