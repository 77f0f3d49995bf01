#pragma once
// ItemTable: the item records of a document. A record's index is its item number; records are never
// reused (removing an item frees its record, new items append). A record maps its item to a line range
// of the document buffer and to the tree item that shows it; a null tree handle marks a freed record.
//
// Item numbers are full ints: a document may hold any number of items.
// The start lines of the live records sit in an ItemStarts (lazy step), so shifting all later items
// after an edit is O(1) amortised and lookups by line are a binary search; a record's last line is kept
// as its distance from its first line, so shifts never touch it.
//
// Faults that show an inconsistency between tree, table and text are reported with the program's
// messages through plat::messageBox and answered with "none"; nothing throws.
#include <string>
#include <vector>

#include "document/item_starts.h"
#include "document/line_range.h"
#include "platform/core/tree_item.h"

namespace pleko {

// A copy of one record, as the table's readers give it.
struct ItemRecord {
    int first = -1;
    int last = -2;
    int link = -1;                  // item number of the link source, -1 when none
    plat::TreeItem handle = plat::TREE_NULL;
    bool live() const noexcept { return static_cast<bool>(handle); }
};

class ItemTable {
public:
    // GetNodeLineNum_TB modes.
    enum class RangeMode { Own = 0, LinkSource = 1, LinkSourceAndLinkLine = 2 };

    // Empties the table.
    void reset();
    void reserve(int records);
    int count() const noexcept { return static_cast<int>(records_.size()); }

    // Stores {first, last, link, handle}: index -1 appends and returns the new number; index >= 0
    // overwrites that record (an index past the end appends). A live record that started at the same
    // line is freed: two records never claim one line.
    int add(int first, int last, plat::TreeItem handle, int link = -1, int index = -1);

    ItemRecord record(int n) const;
    bool isLive(int n) const noexcept { return n >= 0 && n < count() && records_[static_cast<size_t>(n)].handle; }
    // First and last line of a record (live or not); (-1, -2) for a bad number.
    LineRange lines(int n) const;
    void setLines(int n, int first, int last);
    // Frees the record (tree handle := null); its lines are kept as they were.
    void free(int n);
    int link(int n) const noexcept;
    void setLink(int n, int link);
    // The tree handle; shows "data over error (GetNode_hItem)" and gives null for a bad number.
    plat::TreeItem handle(int n) const;
    // Sets the tree handle; a null handle frees the record, a handle revives a freed one.
    void setHandle(int n, plat::TreeItem handle);

    // Every record holding oldHandle gets newHandle; returns the last such number, or -1 after
    // "Link Data ERROR (Chng_HItem)".
    int changeHandle(plat::TreeItem oldHandle, plat::TreeItem newHandle);
    // The live record starting at firstLine gets newHandle; its number, or -1 after the same message.
    int changeHandleAtLine(int firstLine, plat::TreeItem newHandle);
    // Tree handle of the live record starting at firstLine, null when none.
    plat::TreeItem handleAtLine(int firstLine) const;
    // Number of the live record starting at firstLine, -1 when none.
    int numberAtLine(int firstLine) const { return starts_.itemStartingAt(firstLine); }
    // Number of the live record whose range holds line, -1 when none.
    int numberContaining(int line) const;

    // The range of record n (GetNodeLineNum_TB):
    //  Own: the record's (first, last); none for a freed record, none after "data over error
    //  (GetNodeLineNum_TB) data_n = %d, dmax = %d" for a bad number, none for an empty table.
    //  LinkSource: only for a link item (first = last, link source >= 0): the source's range; with
    //  LinkSourceAndLinkLine the second value is the link item's own line instead. A bad link source
    //  shows "link data over error (GetNodeLineNum_TB) data_n = %d, dmax = %d".
    LineRange range(int n, RangeMode mode = RangeMode::Own) const;

    // Live records starting after line move by delta, except record `exclude`. With delta < 0, live
    // records starting in (line, line - delta) lost their lines and are freed. Cost: O(records freed +
    // distance the lazy step moves).
    void shiftAfter(int line, int delta, int exclude = -1);

    // Records whose only line is a link line (kept by the document as it registers and stores items),
    // so link lines can be renumbered without reading every item.
    void setLinkLine(int n, bool isLinkLine);
    bool isLinkLine(int n) const noexcept { return n >= 0 && n < count() && records_[static_cast<size_t>(n)].linkLine; }
    const std::vector<int>& linkLineRecords() const noexcept { return linkLines_; }

    // Live records in document order.
    int liveCount() const noexcept { return starts_.size(); }
    int liveAt(int index) const noexcept { return starts_.itemAt(index); }

    bool checkInvariants(std::string* why = nullptr) const;

private:
    // 24 bytes: the flag sits beside the ints, not after the handle.
    struct Record {
        int first = -1;      // valid while not live; live records read theirs from starts_
        int extent = -2;     // last - first (negative for an empty range)
        int link = -1;
        bool linkLine = false;
        plat::TreeItem handle = plat::TREE_NULL;
    };
    int firstOf(int n) const;
    void index(int n, int first);
    void unindex(int n);

    std::vector<Record> records_;
    ItemStarts starts_;
    std::vector<int> linkLines_;  // numbers with linkLine set, in no particular order
};

}  // namespace pleko
