/*
 * Holds one record per item number. The start lines of live records, those with a non-null tree
 * handle, are kept in an ItemStarts index, so one shift moves every later live start at once. A
 * freed record keeps its last start in its own first field, copied from the index when it is
 * unindexed. Range lookups resolve a link item to its source's lines, and bad numbers are reported
 * in a message box.
 */
#include "document/item_table.h"

#include <algorithm>

#include "document/item_recogniser.h"
#include "platform/core/message_box.h"

namespace pleko {

namespace {

void report(const std::string& text) { plat::messageBoxCp932(text); }

}  // namespace

void ItemTable::reset() {
    records_.clear();
    starts_.clear();
    linkLines_.clear();
}

void ItemTable::reserve(int records) {
    records_.reserve(static_cast<size_t>(records));
    starts_.reserve(records);
}

int ItemTable::firstOf(int n) const {
    const Record& r = records_[static_cast<size_t>(n)];
    // A live record's start is read from the index, since shifts update only the index; a freed
    // record's start is in first.
    return r.handle ? starts_.startOf(n) : r.first;
}

void ItemTable::index(int n, int first) {
    int other = starts_.itemStartingAt(first);
    // Two live items cannot share a start, so an item already indexed at that line is freed, its
    // handle cleared, to make room.
    if (other >= 0 && other != n) {
        unindex(other);
        records_[static_cast<size_t>(other)].handle = plat::TREE_NULL;
    }
    if (starts_.contains(n)) starts_.setStart(n, first);
    else starts_.insert(n, first);
}

void ItemTable::unindex(int n) {
    if (!starts_.contains(n)) return;
    records_[static_cast<size_t>(n)].first = starts_.startOf(n);
    starts_.remove(n);
}

int ItemTable::add(int first, int last, plat::TreeItem handle, int link, int index) {
    int n = index;
    // An index outside the table appends a new record. One inside reuses that record, first
    // dropping its index entry and its link-line mark.
    if (n < 0 || n >= count()) {
        n = count();
        records_.emplace_back();
    } else {
        unindex(n);
        setLinkLine(n, false);
    }
    Record& r = records_[static_cast<size_t>(n)];
    r.first = first;
    r.extent = last - first;
    r.link = link;
    r.handle = handle;
    if (handle) this->index(n, first);
    return n;
}

ItemRecord ItemTable::record(int n) const {
    ItemRecord out;
    if (n < 0 || n >= count()) return out;
    const Record& r = records_[static_cast<size_t>(n)];
    out.first = firstOf(n);
    out.last = out.first + r.extent;
    out.link = r.link;
    out.handle = r.handle;
    return out;
}

LineRange ItemTable::lines(int n) const {
    if (n < 0 || n >= count()) return {};
    int first = firstOf(n);
    return {first, first + records_[static_cast<size_t>(n)].extent};
}

void ItemTable::setLines(int n, int first, int last) {
    if (n < 0 || n >= count()) return;
    Record& r = records_[static_cast<size_t>(n)];
    r.extent = last - first;
    if (r.handle) index(n, first);
    else r.first = first;
}

void ItemTable::free(int n) {
    if (n < 0 || n >= count()) return;
    unindex(n);
    records_[static_cast<size_t>(n)].handle = plat::TREE_NULL;
}

int ItemTable::link(int n) const noexcept {
    if (n < 0 || n >= count()) return -1;
    return records_[static_cast<size_t>(n)].link;
}

void ItemTable::setLink(int n, int link) {
    if (n < 0 || n >= count()) return;
    records_[static_cast<size_t>(n)].link = link;
}

plat::TreeItem ItemTable::handle(int n) const {
    if (n < 0 || n >= count()) {
        report("data over error (GetNode_hItem)");
        return plat::TREE_NULL;
    }
    return records_[static_cast<size_t>(n)].handle;
}

void ItemTable::setHandle(int n, plat::TreeItem handle) {
    if (n < 0 || n >= count()) return;
    Record& r = records_[static_cast<size_t>(n)];
    if (!handle) {
        free(n);
        return;
    }
    bool wasLive = static_cast<bool>(r.handle);
    r.handle = handle;
    // A record that becomes live again is indexed at the start it kept while freed; one already
    // live keeps its indexed start.
    if (!wasLive) index(n, r.first);
}

int ItemTable::changeHandle(plat::TreeItem oldHandle, plat::TreeItem newHandle) {
    int found = -1;
    for (int n = 0; n < count(); ++n) {
        if (records_[static_cast<size_t>(n)].handle == oldHandle) {
            // Every record holding oldHandle is changed, and the number returned is the last one
            // found.
            setHandle(n, newHandle);
            found = n;
        }
    }
    if (found < 0) report("Link Data ERROR (Chng_HItem)");
    return found;
}

int ItemTable::changeHandleAtLine(int firstLine, plat::TreeItem newHandle) {
    int n = starts_.itemStartingAt(firstLine);
    if (n < 0) {
        report("Link Data ERROR (Chng_HItem)");
        return -1;
    }
    setHandle(n, newHandle);
    return n;
}

plat::TreeItem ItemTable::handleAtLine(int firstLine) const {
    int n = starts_.itemStartingAt(firstLine);
    return n < 0 ? plat::TREE_NULL : records_[static_cast<size_t>(n)].handle;
}

int ItemTable::numberContaining(int line) const {
    int n = starts_.itemAtOrBefore(line);
    if (n < 0) return -1;
    return starts_.startOf(n) + records_[static_cast<size_t>(n)].extent >= line ? n : -1;
}

LineRange ItemTable::range(int n, RangeMode mode) const {
    if (records_.empty()) return {};
    if (n < 0 || n >= count()) {
        report(formatText("data over error (GetNodeLineNum_TB) data_n = %d, dmax = %d", n, count()));
        return {};
    }
    const Record& r = records_[static_cast<size_t>(n)];
    if (!r.handle) return {};
    LineRange own = lines(n);
    if (mode == RangeMode::Own) return own;
    // A link is followed only for a one-line item with a link number; any other item gives an
    // empty range in the link modes.
    if (own.first != own.last || r.link < 0) return {};
    if (r.link >= count()) {
        report(formatText("link data over error (GetNodeLineNum_TB) data_n = %d, dmax = %d", r.link, count()));
        return {};
    }
    if (!isLive(r.link)) return {};
    LineRange source = lines(r.link);
    // The range keeps the source's first line but ends at the link item's own line.
    if (mode == RangeMode::LinkSourceAndLinkLine) source.last = own.first;
    return source;
}

void ItemTable::shiftAfter(int line, int delta, int exclude) {
    if (delta == 0) return;
    int keepFirst = -1;
    // The excluded item is taken out before the shift and put back at its old start, so it does
    // not move. Only an item starting after line needs this.
    bool keep = isLive(exclude) && starts_.startOf(exclude) > line;
    if (keep) {
        keepFirst = starts_.startOf(exclude);
        unindex(exclude);
    }
    if (delta < 0) {
        int64_t to = static_cast<int64_t>(line) - delta - 1;
        for (int n : starts_.membersIn(line + 1, static_cast<int>(std::min<int64_t>(to, INT32_MAX)))) free(n);
    }
    starts_.shiftAfter(line, delta);
    if (keep) index(exclude, keepFirst);
}

void ItemTable::setLinkLine(int n, bool isLinkLine) {
    if (n < 0 || n >= count()) return;
    Record& r = records_[static_cast<size_t>(n)];
    if (r.linkLine == isLinkLine) return;
    r.linkLine = isLinkLine;
    if (isLinkLine) {
        linkLines_.push_back(n);
    } else {
        auto it = std::find(linkLines_.begin(), linkLines_.end(), n);
        if (it != linkLines_.end()) {
            *it = linkLines_.back();
            linkLines_.pop_back();
        }
    }
}

bool ItemTable::checkInvariants(std::string* why) const {
    if (!starts_.checkInvariants(why)) return false;
    for (int n = 0; n < count(); ++n) {
        bool live = static_cast<bool>(records_[static_cast<size_t>(n)].handle);
        // A record must be in the index exactly when its handle is non-null.
        if (live != starts_.contains(n)) {
            if (why) *why = "record " + std::to_string(n) + (live ? " is live but not indexed" : " is indexed but freed");
            return false;
        }
    }
    for (int n : linkLines_) {
        if (n < 0 || n >= count() || !records_[static_cast<size_t>(n)].linkLine) {
            if (why) *why = "link line list holds " + std::to_string(n);
            return false;
        }
    }
    return true;
}

}  // namespace pleko
