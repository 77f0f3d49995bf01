/*
 * Turns the profile's flat comma list of integers into bookmark groups, writes them back in the
 * same form, and keeps them in step with line replacements and moves. Parsing takes two passes:
 * parseBookmarkGroups splits the tokens into raw groups wherever a non-negative value follows a
 * negative one, then wellFormed checks each raw group and builds a BookmarkGroup, and a group that
 * fails is dropped whole. Marks are written as ~k and held as k, and fromString and toString apply
 * the same complement, so a round trip keeps the values. The pending group follows line changes
 * like the stored groups, but its marks are never trimmed.
 */
#include "document/bookmarks/bookmark_list.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace pleko {

namespace {

// Result of readToken; value means something only when ok is true.
struct Token {
    int value = 0;
    bool ok = false;
};

// A decimal int with an optional sign and blanks around it.
Token readToken(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    Token t;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // More than ten digits can never fit an int, and the limit also keeps v from overflowing int64
    // in the loop below. An empty token, as between two adjacent commas, fails here too.
    if (s.empty() || s.size() > 10) return t;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return t;
        v = v * 10 + (c - '0');
    }
    if (negative) v = -v;
    // Ten digits can still pass INT_MAX, so the range is checked after the sign. Example:
    // "-2147483648" gives v = 2147483648, negated to INT_MIN, which is accepted.
    if (v < INT_MIN || v > INT_MAX) return t;
    t.value = static_cast<int>(v);
    t.ok = true;
    return t;
}

// A group as read: its non-negative values, its marks (raw negative values) and whether every token
// was a number.
struct RawGroup {
    std::vector<int> heads;
    std::vector<int> marks;
    bool ok = true;
};

// heads holds L, p1..pk, first, last, occurrence. The loop checks every value except the
// occurrence, which is not a line. Example: heads {10,12,14,1} gives n = 4, an empty path (begin+1
// equals end-3), first 12, last 14, occurrence 1.
bool wellFormed(const RawGroup& raw, int lineCount, BookmarkGroup& out) {
    if (!raw.ok || raw.heads.size() < 4 || raw.marks.empty()) return false;
    const size_t n = raw.heads.size();
    for (size_t i = 0; i + 1 < n; ++i)
        if (raw.heads[i] >= lineCount) return false;  // L, path, first, last are lines
    out.itemLine = raw.heads[0];
    out.path.assign(raw.heads.begin() + 1, raw.heads.end() - 3);
    out.first = raw.heads[n - 3];
    out.last = raw.heads[n - 2];
    out.occurrence = raw.heads[n - 1];
    if (out.first > out.last) return false;
    out.marks.clear();
    for (int v : raw.marks) {
        // v is negative, so k is at least 0: -1 becomes 0 and -4 becomes 3. For text 12..14 the
        // bound lets k reach 3, one past the last text line.
        int k = ~v;
        if (k > out.last - out.first + 1) return false;
        out.marks.push_back(k);
    }
    // Sorting and removing duplicates keep the ascending, duplicate-free rule even when the file
    // repeats marks or has them out of order.
    std::sort(out.marks.begin(), out.marks.end());
    out.marks.erase(std::unique(out.marks.begin(), out.marks.end()), out.marks.end());
    return true;
}

}  // namespace

// A token that does not parse counts as a head: it opens a new group after marks and flags its
// group bad. Every group whose first value is non-negative is built this way.
std::vector<BookmarkGroup> parseBookmarkGroups(std::string_view text, int lineCount, int* dropped) {
    std::vector<RawGroup> raws;
    bool inMarks = true;  // so the first value opens a group
    size_t pos = 0;
    while (pos < text.size()) {
        size_t comma = text.find(',', pos);
        std::string_view part = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        pos = comma == std::string_view::npos ? text.size() : comma + 1;
        // Only a blank part after the final comma ends the loop quietly. Blank parts in the middle
        // become failed tokens.
        if (comma == std::string_view::npos && part.find_first_not_of(" \t\r\n") == std::string_view::npos) break;
        Token t = readToken(part);
        bool mark = t.ok && t.value < 0;
        if (!mark && inMarks) raws.emplace_back();
        // With no heads, this group always fails the four-value check in wellFormed.
        if (raws.empty()) raws.emplace_back();  // a list that starts with marks: a malformed group
        RawGroup& g = raws.back();
        if (!t.ok) g.ok = false;
        if (mark) g.marks.push_back(t.value);
        else g.heads.push_back(t.value);
        inMarks = mark;
    }
    std::vector<BookmarkGroup> groups;
    int bad = 0;
    for (const RawGroup& raw : raws) {
        BookmarkGroup g;
        if (wellFormed(raw, lineCount, g)) groups.push_back(std::move(g));
        else ++bad;
    }
    // dropped may be null; the count is then discarded.
    if (dropped) *dropped = bad;
    return groups;
}

// The old groups are replaced even when every parsed group is dropped.
int BookmarkList::fromString(std::string_view text, int lineCount) {
    int dropped = 0;
    groups_ = parseBookmarkGroups(text, lineCount, &dropped);
    return dropped;
}

std::string BookmarkList::toString() const {
    std::string out;
    auto put = [&](int v) {
        out += std::to_string(v);
        out += ',';
    };
    for (const BookmarkGroup& g : groups_) {
        put(g.itemLine);
        for (int p : g.path) put(p);
        put(g.first);
        put(g.last);
        put(g.occurrence);
        for (int k : g.marks) put(~k);
    }
    return out;
}

// A linear search by sameItem, which compares everything except marks; the first match wins.
int BookmarkList::find(const BookmarkGroup& identity) const {
    for (int i = 0; i < count(); ++i)
        if (groups_[static_cast<size_t>(i)].sameItem(identity)) return i;
    return -1;
}

// identity's own marks are ignored. The new marks are sorted, made unique and stripped of
// negatives. If none remain, the existing group is removed instead of stored empty, which keeps
// every stored group at one or more marks.
void BookmarkList::store(const BookmarkGroup& identity, std::vector<int> marks) {
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    std::erase_if(marks, [](int k) { return k < 0; });
    int i = find(identity);
    if (marks.empty()) {
        if (i >= 0) removeAt(i);
        return;
    }
    BookmarkGroup g = identity;
    g.marks = std::move(marks);
    if (i >= 0) groups_[static_cast<size_t>(i)] = std::move(g);
    else groups_.push_back(std::move(g));
}

bool BookmarkList::remove(const BookmarkGroup& identity) {
    int i = find(identity);
    if (i < 0) return false;
    removeAt(i);
    return true;
}

void BookmarkList::removeAt(int i) {
    if (i >= 0 && i < count()) groups_.erase(groups_.begin() + i);
}

// A group with no flag in drop, because drop is shorter, is kept.
int BookmarkList::removeWhere(const std::vector<bool>& drop) {
    std::vector<BookmarkGroup> kept;
    kept.reserve(groups_.size());
    for (size_t i = 0; i < groups_.size(); ++i)
        if (i >= drop.size() || !drop[i]) kept.push_back(std::move(groups_[i]));
    int removed = count() - static_cast<int>(kept.size());
    groups_ = std::move(kept);
    return removed;
}

// Stable, so groups with equal item lines keep their relative order.
void BookmarkList::sortByItemLine() {
    std::stable_sort(groups_.begin(), groups_.end(),
                     [](const BookmarkGroup& a, const BookmarkGroup& b) { return a.itemLine < b.itemLine; });
}

namespace {

// Maps a group's lines through a replacement; false when the item it names lost its lines.
bool replaceGroup(BookmarkGroup& g, const LineReplace& change, bool trimMarks) {
    LineReplace own = change;
    own.extend = false;  // an item's own text never grows with lines added after it
    // A group is dropped if its item line, its first text line or any path line is lost.
    if (own.lost(g.itemLine) || own.lost(g.first)) return false;
    for (int p : g.path)
        if (own.lost(p)) return false;
    g.itemLine = own.mapStart(g.itemLine);
    for (int& p : g.path) p = own.mapStart(p);
    LineRange r = own.mapRange({g.first, g.last});
    g.first = r.first;
    g.last = r.last;
    // An empty mapped range also drops the group.
    if (g.last < g.first) return false;
    // Marks are checked against the new text length. If that removes every mark, the group goes.
    // The pending group skips this step because its marks are not used.
    if (trimMarks) {
        std::erase_if(g.marks, [&](int k) { return k > g.last - g.first + 1; });
        if (g.marks.empty()) return false;
    }
    return true;
}

// Maps a group's lines through a move; false when the item it names was removed.
bool moveGroup(BookmarkGroup& g, const LineMove& move) {
    // Unlike replaceGroup, a move never trims marks and never rejects a reversed range.
    if (move.lost(g.itemLine) || move.lost(g.first)) return false;
    for (int p : g.path)
        if (move.lost(p)) return false;
    g.itemLine = move.mapLine(g.itemLine);
    for (int& p : g.path) p = move.mapLine(p);
    LineRange r = move.mapRange({g.first, g.last});
    g.first = r.first;
    g.last = r.last;
    return true;
}

}  // namespace

void BookmarkList::linesReplaced(const LineReplace& change) {
    // The predicate maps each group in place; groups it returns false for are erased.
    std::erase_if(groups_, [&](BookmarkGroup& g) { return !replaceGroup(g, change, true); });
    // A pending identity that lost its lines is cleared rather than kept with stale values.
    if (hasPending_ && !replaceGroup(pending_, change, false)) hasPending_ = false;
}

void BookmarkList::linesMoved(const LineMove& move) {
    std::erase_if(groups_, [&](BookmarkGroup& g) { return !moveGroup(g, move); });
    if (hasPending_ && !moveGroup(pending_, move)) hasPending_ = false;
}

}  // namespace pleko
