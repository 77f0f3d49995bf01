#pragma once
// BookmarkList: the marked text lines of a document's items, one group per tree item, kept in the
// profile under the key "bookmark" as a flat list of integers, each followed by a comma.
//
// A group is: L (first line of the record of the outermost tree item concerned: the item itself, or the
// link item it is shown below), the path p1..pk (first lines of the records from L down to the item;
// only for items shown below a link item), first and last (the document lines of the text the item
// shows), the occurrence (which of several tree items showing the same item below a link item, or 0),
// then one negative value ~k per marked text line k. "10,12,14,1,-1,-4," is one group for the item
// whose record starts at line 10, showing lines 12..14, marks on its text lines 0 and 3.
//
// Reading checks every group's shape and drops a malformed group whole (its values are never used as
// indices): at least four non-negative values before the first mark, every line value below the
// document's line count, first <= last, every mark inside the item's text as the text pane shows it
// (k <= last - first + 1: the edit buffer's empty last line can carry a mark too), at least one mark,
// only decimal numbers that fit an int.
//
// The groups follow line changes (LineListener): line values map as start lines, last as the end of the
// item's own text; a group whose item lines were deleted is dropped, marks past a shortened text go. The
// pending group (the identity of the item shown in the text pane) follows the same way.
//
// Cost: parsing and writing O(values); a line change O(values).
#include <string>
#include <string_view>
#include <vector>

#include "document/line_shift_events.h"

namespace pleko {

struct BookmarkGroup {
    int itemLine = -1;      // L
    std::vector<int> path;  // p1..pk
    int first = -1;         // text first
    int last = -1;          // text last
    int occurrence = 0;
    std::vector<int> marks;  // marked text lines, ascending, no duplicates

    // Number of non-negative values minus one (the occurrence sits this far after L).
    int pathLength() const noexcept { return static_cast<int>(path.size()) + 3; }
    bool sameItem(const BookmarkGroup& other) const noexcept {
        return itemLine == other.itemLine && path == other.path && first == other.first && last == other.last &&
               occurrence == other.occurrence;
    }
    friend bool operator==(const BookmarkGroup&, const BookmarkGroup&) = default;
};

class BookmarkList : public LineListener {
public:
    int count() const noexcept { return static_cast<int>(groups_.size()); }
    const BookmarkGroup& group(int i) const { return groups_[static_cast<size_t>(i)]; }
    const std::vector<BookmarkGroup>& groups() const noexcept { return groups_; }
    void clear() { groups_.clear(); }

    // BookMarksFromString: replaces the groups by the well-formed groups of text, with line values below
    // lineCount. Returns the number of groups dropped.
    int fromString(std::string_view text, int lineCount);
    // BookMarksToString: "%d," for every value, groups in order.
    std::string toString() const;

    // Adds or replaces the group of identity's item with these marks; no marks removes the group.
    void store(const BookmarkGroup& identity, std::vector<int> marks);
    // The group of identity's item, -1 when none.
    int find(const BookmarkGroup& identity) const;
    // Removes the group of identity's item; false when there was none.
    bool remove(const BookmarkGroup& identity);
    void removeAt(int i);
    // Removes the groups whose flag is set in drop (one flag per group); returns how many went.
    int removeWhere(const std::vector<bool>& drop);
    // Orders the groups by their item line (stable).
    void sortByItemLine();

    // The identity of the item shown in the text pane (marks not used); empty when none.
    void setPending(const BookmarkGroup& identity) {
        pending_ = identity;
        hasPending_ = true;
    }
    void clearPending() { hasPending_ = false; }
    bool hasPending() const noexcept { return hasPending_; }
    const BookmarkGroup& pending() const noexcept { return pending_; }

    void linesReplaced(const LineReplace& change) override;
    void linesMoved(const LineMove& move) override;

private:
    std::vector<BookmarkGroup> groups_;
    BookmarkGroup pending_;
    bool hasPending_ = false;
};

// Splits a profile value into groups as written; well-formedness is checked against lineCount.
// dropped receives the number of groups that were not well formed.
std::vector<BookmarkGroup> parseBookmarkGroups(std::string_view text, int lineCount, int* dropped = nullptr);

}  // namespace pleko
