#pragma once
// CommentIndex: the C-comment ranges of one line buffer, kept current as it is edited, and the painter's
// CommentRanges over them. The ranges themselves live in the buffer (LineBuffer::commentRanges()); the
// index keeps beside them the scanner's state at the start of every line.
//
// After an edit only the changed lines are scanned again, starting with the state a full scan has at the
// first of them, and the scan goes on until a later line starts in the state it had before; the ranges
// are then always exactly those of a full scan. Cost: the changed lines plus the lines whose state the
// edit changed (typing "/*" near the top rescans to the end), and one move of the range and state arrays.
//
// Queries are binary searches over the ranges and share no cursor, so they may come in any order. The
// painter's queries answer nothing while colouring is off (the buffer's C-language flag is clear);
// lineState and the ranges serve folding whatever the flag.
#include <cstdint>
#include <vector>

#include "editor/display/render_hooks.h"
#include "storage/line_buffer.h"

namespace pleko {

class CommentIndex : public CommentRanges {
public:
    // How a line meets the comments (for folding).
    enum LineState : int { OUTSIDE = 0, STARTS = 1, INSIDE = 2, ENDS = 3 };

    CommentIndex() = default;
    // The buffer the index belongs to (not owned); null forgets it. Scans it at once.
    void setBuffer(LineBuffer* buffer);
    // Quote suppression ("no emphasis inside quotes"): a "/*" between quotes starts no comment. A
    // change scans everything again.
    void setSuppressInQuotes(bool on);
    bool suppressInQuotes() const noexcept { return suppressInQuotes_; }

    // A full scan of the buffer.
    void rebuild();
    // Lines first ... first + newCount - 1 replace oldCount lines that started at first (line numbers
    // after the edit); everything else is unchanged. Falls back to a full scan when the call does not
    // fit the line count the index last saw.
    void textChanged(int first, int oldCount, int newCount);
    // Increased by every scan, full or partial (folding rebuilds its regions when it changed).
    uint64_t scanCount() const noexcept { return scans_; }

    const std::vector<CommentRange>& ranges() const;
    LineState lineState(int line) const;
    // On a line whose state is ENDS: the offset of the "/" that ends the comment begun earlier; else -1.
    int endOfEarlierComment(int line) const;

    // ---- CommentRanges ----
    bool wholeLine(int line) const override;
    bool nextSpan(int line, int from, int& first, int& last) const override;

private:
    bool colouring() const noexcept { return buffer_ && buffer_->cLang() != 0; }
    // Index of the first range ending at or after (offset, line); ranges().size() when none.
    size_t firstEndingFrom(int line, int offset) const;

    LineBuffer* buffer_ = nullptr;
    bool suppressInQuotes_ = false;
    std::vector<uint8_t> lineStarts_;  // scanner state at the start of every line
    uint64_t scans_ = 0;
};

}  // namespace pleko
