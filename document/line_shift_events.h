#pragma once
// Line-count changes of the document buffer and the things that follow them.
//
// Everything that remembers a document line (item records, link lines, link sources, bookmarks, the
// saved selection, the pending link copy, the text pane's lines, the deletion range, the transfer
// buffer's absolute links) must move when lines are inserted, deleted or moved. A change is described
// once, as a LineReplace (lines replaced by other lines: insertion, deletion, storing an item) or a
// LineMove (blocks of lines exchanged), and handed to every registered LineListener.
//
// Mapping rules, shared by all listeners so they always agree:
//   - a start line (the first line of an item or a range) before the change keeps its number, after it
//     moves by the difference; inside the replaced lines it maps to the first new line (for a deletion:
//     the line that now follows the deleted ones);
//   - an end line that was the last replaced line becomes the last new line (an item that was stored
//     with more or fewer lines keeps its whole text); an end line just before an insertion grows with it
//     only when the change says so (children appended at the end of a subtree);
//   - a move maps each line of a moved block by that block's distance; a range whose two ends lie in
//     different blocks keeps the lines between them (its end is the line before the new place of the
//     line that followed it).
//   - a removed line (a lost block of a move, a deleted line of a replacement) is reported by lost();
//     start lines map to where the text after it now is.
// Negative values mean "none" and never move; 2147483647 (a number too large to name a line) never moves
// either, and no mapping overflows.
#include <cstddef>
#include <vector>

#include "document/line_range.h"

namespace pleko {

struct LineReplace {
    int first = 0;        // first replaced line (for an insertion: the line the new lines go before)
    int removed = 0;      // lines removed from first on
    int inserted = 0;     // lines put in their place
    bool extend = false;  // a range ending at first - 1 grows by the inserted lines

    int delta() const noexcept { return inserted - removed; }
    int mapStart(int line) const noexcept;
    int mapEnd(int line) const noexcept;
    LineRange mapRange(LineRange range) const noexcept { return {mapStart(range.first), mapEnd(range.last)}; }
    // The line was removed without taking part in the new text (the first line of a replacement that
    // inserts something survives as the first new line).
    bool lost(int line) const noexcept;
    // Inserted: first..first+inserted-1 after the change.
    bool isNew(int line) const noexcept { return line >= first && line < first + inserted; }
};

// Lines rearranged: contiguous blocks that moved, each by its own distance, and blocks that were
// removed (lost: every line of such a block maps to one point, where the text after it now is). Lines in
// no block stay. Blocks never overlap; they are kept sorted, so a lookup is a binary search.
struct LineMove {
    struct Block {
        int first = 0;
        int last = -1;
        int delta = 0;      // moved blocks: every line moves by delta; lost blocks: they map to first + delta
        bool lost = false;
    };
    std::vector<Block> blocks;  // sorted by first

    void add(int first, int last, int delta, bool lost = false);
    // The block holding line, or -1.
    int blockOf(int line) const noexcept;
    int mapLine(int line) const noexcept;
    bool lost(int line) const noexcept;
    LineRange mapRange(LineRange range) const noexcept;
    bool empty() const noexcept { return blocks.empty(); }
    int count() const noexcept { return static_cast<int>(blocks.size()); }

    // Lines first..last moved so that they start at line `to` (to <= first or to > last + 1; the lines
    // between move the other way).
    static LineMove block(int first, int last, int to);
    // Lines first..last exchanged with the single line `single` (outside first..last).
    static LineMove exchange(int first, int last, int single);
};

class LineListener {
public:
    virtual ~LineListener() = default;
    virtual void linesReplaced(const LineReplace& change) = 0;
    virtual void linesMoved(const LineMove& move) = 0;
};

// The listeners of one document. Registration is by pointer; a listener removes itself before it dies
// (ListenerRegistration does it). Notification order is registration order.
class LineListeners {
public:
    void add(LineListener* listener);
    void remove(LineListener* listener);
    int size() const noexcept { return static_cast<int>(listeners_.size()); }
    void replaced(const LineReplace& change) const;
    void moved(const LineMove& move) const;

private:
    std::vector<LineListener*> listeners_;
};

// Keeps a listener registered for its own lifetime.
class ListenerRegistration {
public:
    ListenerRegistration(LineListeners& listeners, LineListener* listener) : listeners_(&listeners), listener_(listener) {
        listeners_->add(listener_);
    }
    ~ListenerRegistration() { listeners_->remove(listener_); }
    ListenerRegistration(const ListenerRegistration&) = delete;
    ListenerRegistration& operator=(const ListenerRegistration&) = delete;

private:
    LineListeners* listeners_;
    LineListener* listener_;
};

// A fixed set of remembered values, some of them document lines (the others are kept as they are):
// the saved selection, the text pane's lines. Lines map as start lines.
class TrackedLines : public LineListener {
public:
    // lineMask bit i set: value i is a line.
    explicit TrackedLines(int count, unsigned lineMask = ~0u) : values_(static_cast<size_t>(count), -1), mask_(lineMask) {}
    int size() const noexcept { return static_cast<int>(values_.size()); }
    int value(int i) const noexcept { return values_[static_cast<size_t>(i)]; }
    void set(int i, int v) noexcept { values_[static_cast<size_t>(i)] = v; }
    const std::vector<int>& values() const noexcept { return values_; }
    void linesReplaced(const LineReplace& change) override;
    void linesMoved(const LineMove& move) override;

private:
    bool isLine(size_t i) const noexcept { return i < 32 && (mask_ >> i & 1u); }
    std::vector<int> values_;
    unsigned mask_;
};

// A remembered range (the pending link copy, the deletion range): it moves only while its first line is
// not negative; (-1, -2) is "none".
class TrackedRange : public LineListener {
public:
    LineRange range;
    void linesReplaced(const LineReplace& change) override;
    void linesMoved(const LineMove& move) override;
};

// The selected ranges of the tree pane (first and last line of each selected subtree).
class TrackedRanges : public LineListener {
public:
    std::vector<LineRange> ranges;
    void linesReplaced(const LineReplace& change) override;
    void linesMoved(const LineMove& move) override;
};

}  // namespace pleko
