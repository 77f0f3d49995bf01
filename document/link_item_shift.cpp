/*
 * Rewrites the numbers in link-item lines after the lines following some line gained or lost
 * count. shiftLinkItems collects the lines of the live link records, parses each one, asks
 * shiftedLinkNumbers which numbers move, and writes those back inside one edit. With withUndo it
 * records all the rewrites together.
 */
#include "document/link_item_shift.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "document/item_recogniser.h"
#include "document/link_renumber_record.h"

namespace pleko {

namespace {

int movedBy(int value, int delta) noexcept {
    const int64_t v = static_cast<int64_t>(value) + delta;
    // The result is clamped to 0..INT32_MAX, and the 64-bit sum cannot overflow.
    return v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}

}  // namespace

bool shiftedLinkNumbers(const LinkItemShift& shift, int& first, int& last) noexcept {
    if (shift.delta == 0) return false;
    bool moveFirst = false;
    bool moveLast = false;
    if (shift.extend && last == shift.line) {
        moveLast = true;
    } else {
        moveFirst = shift.line < first;
        moveLast = shift.line < last;
    }
    if (moveFirst) first = movedBy(first, shift.delta);
    if (moveLast) last = movedBy(last, shift.delta);
    return moveFirst || moveLast;
}

int shiftLinkItems(LineBuffer& doc, const ItemTable& items, const LinkItemShift& shift, bool withUndo) {
    if (shift.delta == 0) return 0;
    // The lines to read first, so the ones a few entries ahead can be touched while one is worked on.
    const std::vector<int>& records = items.linkLineRecords();
    std::vector<int> lines;
    lines.reserve(records.size());
    const int lineCount = doc.lineCount();
    for (int n : records) {
        if (n == shift.excludeItem || !items.isLive(n)) continue;
        const int line = items.lines(n).first;
        // Records that start at skipLine or lie outside the buffer are dropped before any line is
        // read.
        if (line == shift.skipLine || line < 0 || line >= lineCount) continue;
        lines.push_back(line);
    }

    constexpr size_t AHEAD = 8;
    std::vector<LinkRewrite> rewrites;
    if (withUndo) rewrites.reserve(lines.size());
    int rewritten = 0;
    doc.beginEdit();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Touching the line eight entries ahead lets its cache miss overlap the work on this one.
        if (i + AHEAD < lines.size()) __builtin_prefetch(doc.lineView(lines[i + AHEAD]).data());
        const int line = lines[i];
        LinkNumbers numbers;
        if (!parseLinkLine(doc.lineView(line), numbers)) continue;
        const LineRange before{numbers.first, numbers.last};
        LineRange after = before;
        if (!shiftedLinkNumbers(shift, after.first, after.last)) continue;
        writeLinkNumbers(doc, line, after);
        ++rewritten;
        if (withUndo) rewrites.push_back({line, before, after});
    }
    doc.endEdit();
    if (withUndo) recordLinkRewrites(doc, rewrites);
    return rewritten;
}

}  // namespace pleko
