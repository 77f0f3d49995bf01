/*
 * Keeps LinkLineIndex, a sorted list of the lines that are one-line link items, current across
 * line changes. rebuild scans the whole buffer. replaced and moved instead shift the stored lines
 * and re-read only the lines next to the change, but they fall back to rebuild unless the index is
 * valid, armed and for the same buffer. within gives the index positions of a line interval, which
 * rescan then replaces with what it finds.
 */
#include "document/link_lines.h"

#include <algorithm>

#include "document/subtree_lines.h"

namespace pleko {

namespace {

// The line is the only line of its item (a following empty last line of the buffer does not count).
bool isSingleLineItem(const LineBuffer& buffer, int line) {
    int n = buffer.lineCount();
    if (!isItemStart(buffer, line)) return false;
    // A link item needs its next line to be a separator, or to be the buffer's last line with an
    // empty body, or to not exist at all.
    if (line == n - 1) return true;
    if (line + 1 == n - 1) return lineBody(buffer.lineView(n - 1)).empty();
    return isSeparatorLine(buffer, line + 1);
}

bool readItemLink(const LineBuffer& buffer, int line, LinkNumbers& out, LinkForm form) {
    if (line < 0 || line >= buffer.lineCount()) return false;
    LinkNumbers numbers;
    if (!parseLinkLine(buffer.lineView(line), numbers, form)) return false;
    if (!isSingleLineItem(buffer, line)) return false;
    out = numbers;
    return true;
}

}  // namespace

bool readLinkItemLine(const LineBuffer& buffer, int line, LinkNumbers& out) {
    return readItemLink(buffer, line, out, LinkForm::Absolute);
}

bool readBlockLinkLine(const LineBuffer& buffer, int line, LinkNumbers& out) {
    return readItemLink(buffer, line, out, LinkForm::AllowRelative);
}

bool LinkLineIndex::contains(int line) const { return std::binary_search(lines_.begin(), lines_.end(), line); }

void LinkLineIndex::rebuild(const LineBuffer& buffer) {
    lines_.clear();
    const int n = buffer.lineCount();
    for (int i = 0; i < n; ++i) {
        std::string_view v = buffer.lineView(i);
        // Cheap first test: a link line starts with a digit.
        if (v.empty() || v[0] < '0' || v[0] > '9') continue;
        if (isLinkItemLine(buffer, i)) lines_.push_back(i);
    }
    valid_ = true;
    markCurrent(buffer);
}

std::pair<int, int> LinkLineIndex::within(int from, int to) const {
    auto lo = std::lower_bound(lines_.begin(), lines_.end(), from);
    // Returns the positions [lo, hi) of the entries in from..to; the search for hi starts at lo
    // because lines_ is sorted.
    auto hi = std::upper_bound(lo, lines_.end(), to);
    return {static_cast<int>(lo - lines_.begin()), static_cast<int>(hi - lines_.begin())};
}

void LinkLineIndex::rescan(const LineBuffer& buffer, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, buffer.lineCount() - 1);
    // The bounds are clamped to the buffer, so a range reaching past either end is trimmed.
    if (from > to) return;
    auto [lo, hi] = within(from, to);
    std::vector<int> found;
    for (int i = from; i <= to; ++i)
        if (isLinkItemLine(buffer, i)) found.push_back(i);
    lines_.erase(lines_.begin() + lo, lines_.begin() + hi);
    lines_.insert(lines_.begin() + lo, found.begin(), found.end());
}

void LinkLineIndex::replaced(const LineBuffer& buffer, const LineReplace& change) {
    if (!valid_ || !armed_ || buffer_ != &buffer) {
        rebuild(buffer);
        // armed_ is cleared on both paths, so each incremental update needs fresh arming.
        armed_ = false;
        return;
    }
    armed_ = false;
    auto [lo, hi] = within(change.first, change.first + change.removed - 1);
    lines_.erase(lines_.begin() + lo, lines_.begin() + hi);
    const int delta = change.delta();
    if (delta != 0)
        for (size_t i = static_cast<size_t>(lo); i < lines_.size(); ++i) lines_[i] += delta;
    rescan(buffer, change.first - 1, change.first + change.inserted);
    markCurrent(buffer);
}

void LinkLineIndex::moved(const LineBuffer& buffer, const LineMove& move) {
    if (!valid_ || !armed_ || buffer_ != &buffer) {
        rebuild(buffer);
        armed_ = false;
        return;
    }
    armed_ = false;
    for (int& l : lines_) l = move.mapLine(l);
    // Blocks move by different distances, so the mapped lines must be sorted again.
    std::sort(lines_.begin(), lines_.end());
    for (int b = 0; b < move.count; ++b) {
        const LineMove::Block& block = move.blocks[static_cast<size_t>(b)];
        int first = block.first + block.delta;
        int last = block.last + block.delta;
        // Items may have joined or split around each block's moved first and last line, so those
        // lines are read again.
        rescan(buffer, first - 1, first + 1);
        rescan(buffer, last - 1, last + 1);
    }
    markCurrent(buffer);
}

}  // namespace pleko
