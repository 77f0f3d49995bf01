/*
 * Keeps item start lines sorted in parallel arrays with a reverse slot table, and applies bulk
 * shifts lazily. Every read goes through startAt, which adds stepLength_ for indices at or after
 * stepFrom_. Every write into that region stores the start short by the step. shiftAfter moves the
 * boundary to the first start after the edit line and adds delta.
 */
#include "document/item_starts.h"

#include <algorithm>

namespace pleko {

void ItemStarts::clear() {
    items_.clear();
    starts_.clear();
    slotOf_.clear();
    stepFrom_ = 0;
    stepLength_ = 0;
}

void ItemStarts::reserve(int items) {
    items_.reserve(static_cast<size_t>(items));
    starts_.reserve(static_cast<size_t>(items));
    slotOf_.reserve(static_cast<size_t>(items));
}

int ItemStarts::startOf(int item) const noexcept {
    int index = indexOf(item);
    return index < 0 ? -1 : startAt(index);
}

int ItemStarts::upperBound(int line) const {
    int lo = 0;
    int hi = size();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (startAt(mid) > line) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

int ItemStarts::lowerBound(int line) const {
    int lo = 0;
    int hi = size();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (startAt(mid) >= line) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

void ItemStarts::moveStepTo(int index) {
    if (stepLength_ == 0) {
        stepFrom_ = index;
        return;
    }
    // Entries that leave the stepped region get the step; entries that join it lose it.
    for (int k = stepFrom_; k < index; ++k) starts_[static_cast<size_t>(k)] += stepLength_;
    for (int k = index; k < stepFrom_; ++k) starts_[static_cast<size_t>(k)] -= stepLength_;
    stepFrom_ = index;
}

void ItemStarts::renumberFrom(int index) {
    for (int k = index; k < size(); ++k) slotOf_[static_cast<size_t>(items_[static_cast<size_t>(k)])] = k;
}

bool ItemStarts::insert(int item, int line) {
    if (item < 0 || contains(item)) return false;
    int index = lowerBound(line);
    // Starts must stay strictly increasing, so a line that is already taken is refused.
    if (index < size() && startAt(index) == line) return false;
    if (item >= static_cast<int>(slotOf_.size())) slotOf_.resize(static_cast<size_t>(item) + 1, -1);
    // An entry landing in the stepped region is stored short by the step. One landing before it
    // pushes the boundary right, so the same entries stay stepped.
    int stored = index >= stepFrom_ ? line - stepLength_ : line;
    if (index < stepFrom_) ++stepFrom_;
    items_.insert(items_.begin() + index, item);
    starts_.insert(starts_.begin() + index, stored);
    slotOf_[static_cast<size_t>(item)] = index;
    // Every later member moved one index right, so its slot entry is rewritten; an append skips
    // this.
    if (index + 1 < size()) renumberFrom(index + 1);
    if (stepFrom_ >= size()) {
        // Nothing stepped remains: fold the step away so appends stay exact.
        moveStepTo(size());
        stepLength_ = 0;
    }
    return true;
}

bool ItemStarts::remove(int item) {
    int index = indexOf(item);
    if (index < 0) return false;
    items_.erase(items_.begin() + index);
    starts_.erase(starts_.begin() + index);
    slotOf_[static_cast<size_t>(item)] = -1;
    if (index < stepFrom_) --stepFrom_;
    renumberFrom(index);
    return true;
}

bool ItemStarts::setStart(int item, int line) {
    int index = indexOf(item);
    if (index < 0) return false;
    if (startAt(index) == line) return true;
    // If the new line still lies strictly between the neighbours' starts, the entry is rewritten
    // in place; otherwise it is removed and reinserted at its sorted position.
    bool fits = (index == 0 || startAt(index - 1) < line) && (index + 1 == size() || startAt(index + 1) > line);
    if (fits) {
        starts_[static_cast<size_t>(index)] = index >= stepFrom_ ? line - stepLength_ : line;
        return true;
    }
    // This is checked before the removal, so a refused move leaves item where it was.
    if (itemStartingAt(line) >= 0) return false;
    remove(item);
    return insert(item, line);
}

void ItemStarts::shiftAfter(int line, int delta) {
    if (delta == 0) return;
    // upperBound picks the first member starting after line, so a member starting exactly at line
    // stays put. Example: starts 0, 5, 9 with shiftAfter(5, 2) become 0, 5, 11.
    moveStepTo(upperBound(line));
    stepLength_ += delta;
    // With no entry after line the step is dropped, so later appends store exact starts.
    if (stepFrom_ >= size()) stepLength_ = 0;
}

int ItemStarts::itemStartingAt(int line) const {
    int index = lowerBound(line);
    if (index < size() && startAt(index) == line) return itemAt(index);
    return -1;
}

int ItemStarts::itemAtOrBefore(int line) const {
    int index = upperBound(line);
    return index == 0 ? -1 : itemAt(index - 1);
}

std::vector<int> ItemStarts::membersIn(int from, int to) const {
    std::vector<int> out;
    for (int k = lowerBound(from); k < size() && startAt(k) <= to; ++k) out.push_back(itemAt(k));
    return out;
}

bool ItemStarts::checkInvariants(std::string* why) const {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    if (items_.size() != starts_.size()) return fail("items and starts differ in size");
    if (stepFrom_ < 0 || stepFrom_ > size()) return fail("step outside the entries");
    for (int k = 0; k < size(); ++k) {
        int item = items_[static_cast<size_t>(k)];
        if (item < 0 || item >= static_cast<int>(slotOf_.size()) || slotOf_[static_cast<size_t>(item)] != k)
            return fail("slot of item " + std::to_string(item) + " is not " + std::to_string(k));
        if (k > 0 && startAt(k - 1) >= startAt(k))
            return fail("starts not increasing at index " + std::to_string(k));
    }
    int members = 0;
    for (int slot : slotOf_)
        if (slot >= 0) ++members;
    if (members != size()) return fail("slot table lists non-members");
    return true;
}

}  // namespace pleko
