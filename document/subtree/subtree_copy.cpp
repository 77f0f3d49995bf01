/*
 * Copies document lines into the transfer buffer, rewriting node info lines relative to the first
 * item's depth and link lines into relative or absolute form. copyTreeLines does the work, walking
 * the link-line index in step with the lines. copySelectedTrees calls it once per selected range,
 * appending after the first success. setTransferBlock installs a block that is already composed.
 * The link-line index is brought up to date before its entries are read.
 */
#include "document/subtree/subtree_copy.h"

#include <algorithm>

#include "document/subtree/subtree_lines.h"
#include "platform/core/message_box.h"

namespace pleko {

bool copyTreeLines(SubtreeContext& c, int first, int last, bool append, bool markTransfer) {
    LineBuffer& doc = c.document;
    int base = itemDepth(doc, first);
    if (base < 0) {
        // The message shows the line before first.
        plat::messageBoxCp932(formatText("data ERROR (GetNodeDeep), num = %d", first - 1));
        return false;
    }
    // The range is cut to the last text line but never below first: first 5, last 90 and a last
    // text line of 40 give 40.
    last = std::min(last, std::max(first, lastTextLine(doc)));
    if (last < first) return false;
    c.state.linkLines.ensureCurrent(doc);

    TransferBuffer& transfer = c.transfer;
    LineBuffer& target = transfer.buffer();
    // An empty buffer is treated as a fresh copy even when append was asked, so no separator line
    // leads the block.
    if (!append || target.lineCount() == 0) {
        target.reset(false);
        transfer.clearExternalLinks();
        if (markTransfer) transfer.markFrom(c.id);
        append = false;
    }
    // New lines go in front of the buffer's empty last line.
    int at = target.lineCount();
    if (at > 0 && target.lineView(at - 1).empty()) --at;
    std::string text;
    if (append) text = "\t\n";
    // When appending, the block starts one line later, after the "\t" separator line.
    const int blockStart = at + (append ? 1 : 0);

    auto [lo, hi] = c.state.linkLines.within(first, last);
    const std::vector<int>& links = c.state.linkLines.lines();
    int nextLink = lo;
    std::vector<std::pair<int, int>> external;  // (line in the transfer buffer, source line)
    for (int k = first; k <= last; ++k) {
        // nextLink advances only when k meets the next indexed link line, so the index and the
        // lines are walked together.
        bool isLink = nextLink < hi && links[static_cast<size_t>(nextLink)] == k;
        LinkNumbers numbers;
        if (isLink) {
            LineRange n = c.state.linkLines.numbers(nextLink++);
            numbers.first = n.first;
            numbers.last = n.last;
            if (numbers.first >= first && numbers.first <= last) {
                // The end is clamped into the copied range: source 12..30, first 10, last 20 and
                // blockStart 3 give the numbers 5 and 13.
                int end = std::clamp(numbers.last, numbers.first, last);
                text += linkLineText(numbers.first - first + blockStart, end - first + blockStart, true);
                continue;
            }
            // An outside source keeps its absolute line; the external entry is added only after
            // the insertion succeeds.
            external.emplace_back(blockStart + (k - first), numbers.first);
        } else if (k > first) {
            int depth = separatorDepth(doc, k);
            if (depth >= 0) {
                text += nodeInfoLineText(depth - base);
                continue;
            }
        }
        appendWholeLine(text, doc, k);
    }
    if (insertWholeLines(target, at, text, -1) < 0) return false;
    for (auto [line, source] : external) transfer.addExternalLink(line, source);
    return true;
}

void setTransferBlock(SubtreeContext& c, const std::string& text, const std::vector<std::pair<int, int>>& externalLinks) {
    TransferBuffer& transfer = c.transfer;
    transfer.buffer().reset(false);
    transfer.clearExternalLinks();
    transfer.markFrom(c.id);
    insertWholeLines(transfer.buffer(), 0, text, -1);
    for (auto [line, source] : externalLinks) transfer.addExternalLink(line, source);
}

int copySelectedTrees(SubtreeContext& c) {
    int copied = 0;
    std::vector<LineRange> ranges = c.state.selectedRanges.ranges;
    for (const LineRange& r : ranges)
        if (copyTreeLines(c, r.first, r.last, copied > 0, true)) ++copied;
    return copied;
}

}  // namespace pleko
