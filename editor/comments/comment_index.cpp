/*
 * Keeps the buffer's comment ranges equal to those of a full scan and answers queries on them by
 * binary search. rebuild fills the ranges and one start state per line. textChanged reshapes the
 * state array, rescans from the first changed line until a later line's recorded start state
 * reappears, and splices the new ranges between the kept head and the shifted tail. Every search
 * relies on the ranges being sorted by end position.
 */
#include "editor/comments/comment_index.h"

#include <algorithm>

#include "editor/comments/comment_scan.h"

namespace pleko {

namespace {

// Returned while no buffer is set, so queries need no null check.
const std::vector<CommentRange> NO_RANGES;

// True when the range's last byte (endOffset is inclusive) lies strictly before (line, offset).
bool endsBefore(const CommentRange& r, int line, int offset) {
    return r.endLine < line || (r.endLine == line && r.endOffset < offset);
}

}  // namespace

void CommentIndex::setBuffer(LineBuffer* buffer) {
    buffer_ = buffer;
    rebuild();
}

void CommentIndex::setSuppressInQuotes(bool on) {
    if (on == suppressInQuotes_) return;
    suppressInQuotes_ = on;
    rebuild();
}

const std::vector<CommentRange>& CommentIndex::ranges() const { return buffer_ ? buffer_->commentRanges() : NO_RANGES; }

void CommentIndex::rebuild() {
    // Counted even without a buffer, so dropping the buffer also changes scanCount.
    ++scans_;
    if (!buffer_) {
        lineStarts_.clear();
        return;
    }
    scanAllComments(*buffer_, suppressInQuotes_, buffer_->commentRanges(), &lineStarts_);
}

void CommentIndex::textChanged(int first, int oldCount, int newCount) {
    if (!buffer_) return;
    const int oldLines = static_cast<int>(lineStarts_.size());
    const int lines = buffer_->lineCount();
    const int delta = newCount - oldCount;
    // The splice below needs lineStarts_ to describe the text before this edit; any call that
    // doesn't fit it gets a full scan.
    if (first < 0 || oldCount < 0 || newCount < 0 || first + oldCount > oldLines || oldLines + delta != lines ||
        first >= lines) {
        rebuild();
        return;
    }
    ++scans_;
    std::vector<CommentRange>& ranges = buffer_->commentRanges();

    // The line-start states of the replaced lines give way to those of the new ones (filled below).
    const auto at = lineStarts_.begin() + first + 1;
    // lineStarts_[first] stays, since a line's start state depends only on the lines above it.
    // Example: first 3, oldCount 1, newCount 3 gives delta 2, and two slots are inserted at index
    // 4.
    if (delta > 0) lineStarts_.insert(at, static_cast<size_t>(delta), 0);
    else if (delta < 0) lineStarts_.erase(at, at - delta);

    // Ranges ending before the first changed line stay; one open across its start keeps its start.
    const size_t kept = static_cast<size_t>(
        std::partition_point(ranges.begin(), ranges.end(), [&](const CommentRange& r) { return r.endLine < first; }) -
        ranges.begin());
    CommentScanState state{lineStarts_[static_cast<size_t>(first)]};
    CommentRange open;
    // The range at kept is then the comment open across the start of line first; reusing its start
    // closes it with the right beginning.
    if (state.inBlock() && kept < ranges.size()) open = ranges[kept];

    std::vector<CommentRange> fresh;
    int line = first;
    for (; line < lines; ++line) {
        const size_t i = static_cast<size_t>(line);
        // Once past the new lines, a line whose recorded start state equals the current one ends
        // the scan, because from there a rescan would repeat the old result.
        if (line >= first + newCount && lineStarts_[i] == state.bits) break;
        lineStarts_[i] = state.bits;
        scanCommentLine(buffer_->lineContent(line), line, suppressInQuotes_, state, open, fresh);
    }

    // From `line` on the old ranges hold, moved by delta; a comment open at its start ends as before.
    size_t tail = ranges.size();
    if (line < lines) {
        // The convergence line's number before the edit, which is the numbering the old ranges
        // still use.
        const int oldLine = line - delta;
        tail = static_cast<size_t>(std::partition_point(ranges.begin() + static_cast<std::ptrdiff_t>(kept), ranges.end(),
                                                        [&](const CommentRange& r) { return r.endLine < oldLine; }) -
                                   ranges.begin());
        if (state.inBlock() && tail < ranges.size()) {
            fresh.push_back({open.startOffset, open.startLine, ranges[tail].endOffset, ranges[tail].endLine + delta});
            ++tail;
        }
    } else if (state.inBlock()) {
        // Still inside a block at the end of the text, so the comment ends as a full scan ends it.
        fresh.push_back({open.startOffset, open.startLine, static_cast<int>(buffer_->lineContent(lines - 1).size()), lines - 1});
    }
    for (size_t k = tail; k < ranges.size(); ++k) {
        ranges[k].startLine += delta;
        ranges[k].endLine += delta;
    }
    // Old ranges ending between line first and oldLine give way to fresh, which is also in end
    // order.
    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(kept), ranges.begin() + static_cast<std::ptrdiff_t>(tail));
    ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(kept), fresh.begin(), fresh.end());
}

size_t CommentIndex::firstEndingFrom(int line, int offset) const {
    const std::vector<CommentRange>& r = ranges();
    return static_cast<size_t>(
        std::partition_point(r.begin(), r.end(), [&](const CommentRange& c) { return endsBefore(c, line, offset); }) -
        r.begin());
}

CommentIndex::LineState CommentIndex::lineState(int line) const {
    const std::vector<CommentRange>& r = ranges();
    const size_t i = firstEndingFrom(line, 0);
    if (i >= r.size() || r[i].startLine > line) return OUTSIDE;
    // A range that ends on this line after starting on an earlier one: the line's own comments come later.
    if (r[i].startLine < line) return r[i].endLine > line ? INSIDE : ENDS;
    return STARTS;
}

int CommentIndex::endOfEarlierComment(int line) const {
    const std::vector<CommentRange>& r = ranges();
    const size_t i = firstEndingFrom(line, 0);
    // -1 on OUTSIDE, STARTS and INSIDE lines.
    return i < r.size() && r[i].startLine < line && r[i].endLine == line ? r[i].endOffset : -1;
}

bool CommentIndex::wholeLine(int line) const {
    return colouring() && lineState(line) == INSIDE;
}

bool CommentIndex::nextSpan(int line, int from, int& first, int& last) const {
    if (!colouring()) return false;
    const std::vector<CommentRange>& r = ranges();
    const size_t i = firstEndingFrom(line, from);
    if (i >= r.size() || r[i].startLine > line) return false;
    first = r[i].startLine == line ? r[i].startOffset : 0;
    // last is inclusive. A range going past this line ends at the line's length (its newline
    // cell), and one begun earlier starts at 0.
    last = r[i].endLine == line ? r[i].endOffset : static_cast<int>(buffer_->lineContent(line).size());
    return true;
}

}  // namespace pleko
