#pragma once
// ItemStarts: the start lines of the live items of a document in document order, keyed by item number.
//
// Starts are kept with a lazy step: every entry at index >= stepFrom_ is stored short by stepLength_.
// Moving all later items after an edit only changes the step (applying the old step to the entries it
// passes over), so storing an item's text shifts every later start in O(distance the step moves),
// which is O(1) while the user keeps editing in one place. Lookups by item number are O(1); lookups by
// line are a binary search. Inserting or removing an entry moves the tail of the arrays: O(items).
//
// Invariants (checkInvariants): the effective starts are strictly increasing; slotOf_ maps every
// member to its index and every other item number to -1.
#include <string>
#include <vector>

namespace pleko {

class ItemStarts {
public:
    void clear();
    void reserve(int items);
    int size() const noexcept { return static_cast<int>(items_.size()); }

    // Adds item (a number not yet present) starting at line. Appending in document order is O(1).
    // False when another member already starts at line or item is negative or present.
    bool insert(int item, int line);
    // Removes item; false when absent.
    bool remove(int item);
    bool contains(int item) const noexcept { return item >= 0 && item < static_cast<int>(slotOf_.size()) && slotOf_[item] >= 0; }
    // Start line of a member, -1 for any other number.
    int startOf(int item) const noexcept;
    // Moves a member to another start line; false when another member starts there or item is absent.
    bool setStart(int item, int line);
    // Every member starting after line moves by delta. The caller removes the members that the move
    // would push to or before line (deleted lines) first; see membersIn.
    void shiftAfter(int line, int delta);

    // The member starting exactly at line, or -1.
    int itemStartingAt(int line) const;
    // The member with the largest start <= line, or -1.
    int itemAtOrBefore(int line) const;
    // Members whose start lies in [from, to], in document order.
    std::vector<int> membersIn(int from, int to) const;

    // Document-order access: index 0 .. size()-1.
    int itemAt(int index) const noexcept { return items_[static_cast<size_t>(index)]; }
    int startAt(int index) const noexcept {
        return starts_[static_cast<size_t>(index)] + (index >= stepFrom_ ? stepLength_ : 0);
    }
    int indexOf(int item) const noexcept { return contains(item) ? slotOf_[static_cast<size_t>(item)] : -1; }

    bool checkInvariants(std::string* why = nullptr) const;

private:
    // First index whose start is > line.
    int upperBound(int line) const;
    // First index whose start is >= line.
    int lowerBound(int line) const;
    void moveStepTo(int index);
    void renumberFrom(int index);

    std::vector<int> items_;   // item numbers in document order
    std::vector<int> starts_;  // stored starts (short by stepLength_ from stepFrom_ on)
    std::vector<int> slotOf_;  // item number -> index in items_, -1 when not a member
    int stepFrom_ = 0;
    int stepLength_ = 0;
};

}  // namespace pleko
