#pragma once
// LinkSources: the link-source records of a document, one per item that link items show. The tree pane
// fills them while it resolves links; the renumbering of a move refills them from the link lines. Their
// ranges follow every line change (they are a LineListener).
//
// Records grow as needed, so every document loads whatever number of sources it holds; only a NEW link
// copy is refused once MAX_LINK_COPY_RECORDS records are in use (reserveForLinkCopy shows the message).
//
// The deletion source list (DeletionSources) holds the sources found inside a range about to be deleted,
// so that they can be moved out first; it and the remembered deletion range follow line changes too.
#include <vector>

#include "document/line_range.h"
#include "document/line_shift_events.h"
#include "platform/core/tree_item.h"

namespace pleko {

struct LinkSource {
    int itemNumber = -1;  // the item that was link-copied (kept for the tree pane)
    int first = -1;       // first line of the source's subtree
    int last = -2;        // last line of the source's subtree
    int refCount = 0;     // link items showing the source
    plat::TreeItem handle = plat::TREE_NULL;
    int extra = 0;        // second value kept for the tree pane
    LineRange range() const noexcept { return {first, last}; }
};

class LinkSources : public LineListener {
public:
    static constexpr int MAX_LINK_COPY_RECORDS = 498;

    int count() const noexcept { return static_cast<int>(records_.size()); }
    // Empties the records (start of a resolution pass).
    void reset() { records_.clear(); }
    // AddLinkEntry: index -1 (or past the end) appends; returns the record's index.
    int add(const LinkSource& record, int index = -1);
    const LinkSource& at(int i) const { return records_[static_cast<size_t>(i)]; }
    LinkSource& at(int i) { return records_[static_cast<size_t>(i)]; }
    // GetLinkEntryRange: (-1, -2) for a bad index.
    LineRange range(int i) const;
    // The record whose first line is first, -1 when none.
    int find(int first) const;
    // The innermost record whose range holds line (smallest range, the earlier on a tie), -1 when none.
    int innermostContaining(int line) const;
    // True when a new link copy may take a record; otherwise shows "Link copy data over ! Can't new Link
    // copy !" and returns false.
    bool reserveForLinkCopy() const;

    void linesReplaced(const LineReplace& change) override;
    void linesMoved(const LineMove& move) override;

private:
    std::vector<LinkSource> records_;
};

// Sources inside a range that is about to be deleted, and the remembered deletion range.
class DeletionSources : public LineListener {
public:
    std::vector<LineRange> sources;
    LineRange range;  // (-1, -2) when none

    void clear() {
        sources.clear();
        range = {};
    }
    void linesReplaced(const LineReplace& change) override;
    void linesMoved(const LineMove& move) override;
};

}  // namespace pleko
