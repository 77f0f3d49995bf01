/*
 * Maintains LinkLineIndex: the sorted lines that are one-line absolute link items, each with the
 * numbers its link holds, kept in numbers_ at the same position as in lines_. Every step that
 * inserts or erases in lines_ does the same in numbers_. replaced and moved update the index
 * incrementally when it is armed, valid and for the same buffer, and otherwise rebuild it from the
 * whole buffer. setNumbersAt and assign let callers write numbers or whole vectors directly.
 */
#include "document/links/link_lines.h"

#include <algorithm>

#include "document/subtree/subtree_lines.h"

namespace pleko {

namespace {

// The line is the only line of its item (a following empty last line of the buffer does not count).
bool isSingleLineItem(const LineBuffer& buffer, int line) {
    int n = buffer.lineCount();
    if (!isItemStart(buffer, line)) return false;
    // A link item is followed by a separator, by a final line with an empty body, or by nothing.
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

void LinkLineIndex::setNumbersAt(int line, LineRange numbers) {
    // An unindexed line leaves the numbers nowhere to go, so the index is marked invalid and the
    // next replaced or moved call rebuilds it.
    auto at = std::lower_bound(lines_.begin(), lines_.end(), line);
    if (at == lines_.end() || *at != line) {
        valid_ = false;
        return;
    }
    numbers_[static_cast<size_t>(at - lines_.begin())] = numbers;
}

void LinkLineIndex::rebuild(const LineBuffer& buffer) {
    lines_.clear();
    numbers_.clear();
    const int n = buffer.lineCount();
    for (int i = 0; i < n; ++i) {
        std::string_view v = buffer.lineView(i);
        // Cheap first test: a link line starts with a digit.
        if (v.empty() || v[0] < '0' || v[0] > '9') continue;
        LinkNumbers numbers;
        // readLinkItemLine accepts only absolute links, so relative block links are not indexed.
        if (!readLinkItemLine(buffer, i, numbers)) continue;
        lines_.push_back(i);
        numbers_.push_back({numbers.first, numbers.last});
    }
    valid_ = true;
    armed_ = false;
    markCurrent(buffer);
}

void LinkLineIndex::assign(const LineBuffer& buffer, std::vector<int> lines, std::vector<LineRange> numbers) {
    // The vectors are taken as given, and they must be sorted by line and equal in length because
    // every lookup relies on that.
    lines_ = std::move(lines);
    numbers_ = std::move(numbers);
    valid_ = true;
    armed_ = false;
    markCurrent(buffer);
}

std::pair<int, int> LinkLineIndex::within(int from, int to) const {
    auto lo = std::lower_bound(lines_.begin(), lines_.end(), from);
    auto hi = std::upper_bound(lo, lines_.end(), to);
    return {static_cast<int>(lo - lines_.begin()), static_cast<int>(hi - lines_.begin())};
}

void LinkLineIndex::rescan(const LineBuffer& buffer, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, buffer.lineCount() - 1);
    if (from > to) return;
    // The positions are found before scanning so that the old entries of from..to can be swapped
    // for the found ones.
    auto [lo, hi] = within(from, to);
    std::vector<int> found;
    std::vector<LineRange> foundNumbers;
    for (int i = from; i <= to; ++i) {
        LinkNumbers numbers;
        if (!readLinkItemLine(buffer, i, numbers)) continue;
        found.push_back(i);
        foundNumbers.push_back({numbers.first, numbers.last});
    }
    lines_.erase(lines_.begin() + lo, lines_.begin() + hi);
    numbers_.erase(numbers_.begin() + lo, numbers_.begin() + hi);
    lines_.insert(lines_.begin() + lo, found.begin(), found.end());
    numbers_.insert(numbers_.begin() + lo, foundNumbers.begin(), foundNumbers.end());
}

void LinkLineIndex::replaced(const LineBuffer& buffer, const LineReplace& change) {
    if (!valid_ || !armed_ || buffer_ != &buffer) {
        rebuild(buffer);
        return;
    }
    armed_ = false;
    auto [lo, hi] = within(change.first, change.first + change.removed - 1);
    lines_.erase(lines_.begin() + lo, lines_.begin() + hi);
    numbers_.erase(numbers_.begin() + lo, numbers_.begin() + hi);
    const int delta = change.delta();
    if (delta != 0)
        for (size_t i = static_cast<size_t>(lo); i < lines_.size(); ++i) lines_[i] += delta;
    rescan(buffer, change.first - 1, change.first + change.inserted);
    markCurrent(buffer);
}

void LinkLineIndex::moved(const LineBuffer& buffer, const LineMove& move) {
    if (!valid_ || !armed_ || buffer_ != &buffer) {
        rebuild(buffer);
        return;
    }
    armed_ = false;
    std::vector<std::pair<int, LineRange>> entries;
    entries.reserve(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!move.lost(lines_[i])) entries.emplace_back(move.mapLine(lines_[i]), numbers_[i]);
    // Blocks move by different distances, so the pairs are sorted again by line.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < entries.size(); ++i) {
        lines_[i] = entries[i].first;
        numbers_[i] = entries[i].second;
    }
    // The surviving entries were written to the front, so both vectors are cut to that count.
    lines_.resize(entries.size());
    numbers_.resize(entries.size());
    for (const LineMove::Block& block : move.blocks) {
        int first = move.mapLine(block.first);
        // A lost block collapses to one point, so only the lines around that point are read again.
        int last = block.lost ? first : move.mapLine(block.last);
        rescan(buffer, first - 1, first + 1);
        rescan(buffer, last - 1, last + 1);
    }
    markCurrent(buffer);
}

}  // namespace pleko
