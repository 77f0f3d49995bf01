#pragma once
// Link lines of a document buffer and the index that finds them without reading the whole text.
//
// A link line is a line that passes the one strict test (parseLinkLine: "digits SPACE digits SPACE")
// AND is the only line of its item, as the item recogniser sees it. A line of a longer item that looks
// like a link line is text: it is never renumbered, blanked or rewritten.
//
// LinkLineIndex: the sorted line numbers of every link line of one buffer. It remembers the buffer's
// revision after each update; a buffer changed behind its back (an edit that reported no line change) is
// detected at the next ensureCurrent and scanned again. The tree build hands it the link lines it found
// (assign), and every reported change, undo and redo included, keeps it current. A change is applied incrementally when prepare() was called
// right before the buffer was changed (so the index matched the text just before the change);
// otherwise replaced/moved read the whole buffer again, which is always right, only slower.
// Cost: replaced/moved O(links + lines read again); rebuild O(lines).
#include <cstdint>
#include <vector>

#include "document/item_recogniser.h"
#include "document/line_range.h"
#include "document/line_shift_events.h"
#include "storage/line_buffer.h"

namespace pleko {

// The numbers of the link line at line, when it is one (the strict test and the only line of its item).
bool readLinkItemLine(const LineBuffer& buffer, int line, LinkNumbers& out);
inline bool isLinkItemLine(const LineBuffer& buffer, int line) {
    LinkNumbers unused;
    return readLinkItemLine(buffer, line, unused);
}
// The same for a transfer block, where the relative form "+A B " is accepted too.
bool readBlockLinkLine(const LineBuffer& buffer, int line, LinkNumbers& out);

class LinkLineIndex {
public:
    const std::vector<int>& lines() const noexcept { return lines_; }
    int count() const noexcept { return static_cast<int>(lines_.size()); }
    // The numbers written in entry i's line (kept with the index, so renumbering reads no text).
    LineRange numbers(int i) const noexcept { return numbers_[static_cast<size_t>(i)]; }
    // Records that entry i's line now holds these numbers (after the caller rewrote it).
    void setNumbers(int i, LineRange numbers) noexcept { numbers_[static_cast<size_t>(i)] = numbers; }
    // The same by the entry's line; a line that is no entry makes the index invalid (read again when next
    // needed).
    void setNumbersAt(int line, LineRange numbers);
    bool contains(int line) const;

    // Scans the whole buffer.
    void rebuild(const LineBuffer& buffer);
    // Takes the link lines of the buffer as the caller found them (the tree build, which knows every
    // link item): ascending lines and the numbers each holds. Current afterwards.
    void assign(const LineBuffer& buffer, std::vector<int> lines, std::vector<LineRange> numbers);
    // True when the index was last brought up to date for this buffer at its current revision.
    bool isCurrent(const LineBuffer& buffer) const noexcept {
        return valid_ && buffer_ == &buffer && revision_ == buffer.revision();
    }
    // Rebuilds unless current.
    void ensureCurrent(const LineBuffer& buffer) {
        if (!isCurrent(buffer)) rebuild(buffer);
    }
    // Records that the index matches the buffer as it is now (after the caller reported its changes).
    void markCurrent(const LineBuffer& buffer) noexcept {
        buffer_ = &buffer;
        revision_ = buffer.revision();
    }
    void invalidate() noexcept { valid_ = false; }
    // Call right before changing the buffer: brings the index up to date and arms the next
    // replaced/moved for an incremental update.
    void prepare(const LineBuffer& buffer) {
        ensureCurrent(buffer);
        armed_ = true;
    }

    // The buffer (as it is after the change) had lines replaced: removed entries go, later ones move, and
    // the new lines and their neighbours are read again. The index is current afterwards.
    void replaced(const LineBuffer& buffer, const LineReplace& change);
    // Lines moved or were removed (lost blocks); the edges of every block are read again. The index is
    // current afterwards.
    void moved(const LineBuffer& buffer, const LineMove& move);

    // Index range [begin, end) of the entries within [from, to].
    std::pair<int, int> within(int from, int to) const;

private:
    void rescan(const LineBuffer& buffer, int from, int to);

    std::vector<int> lines_;
    std::vector<LineRange> numbers_;
    const LineBuffer* buffer_ = nullptr;
    uint64_t revision_ = 0;
    bool valid_ = false;
    bool armed_ = false;
};

}  // namespace pleko
