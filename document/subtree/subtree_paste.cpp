/*
 * Builds the text of a transfer block rewritten for where it lands, then swaps it in for a range
 * of document lines. pasteTreeLines checks the range and decides whether depths are rebased. It
 * rewrites each block line: relative link lines become absolute, absolute ones are renumbered
 * through the same LineReplace the paste applies, and node info lines are rebased. It then deletes
 * and inserts inside one edit and passes the replacement on, so remembered lines follow.
 * pasteToItem only looks up an item's range and pastes the transfer buffer over it, naming that
 * item as the excluded record.
 */
#include "document/subtree/subtree_paste.h"

#include <algorithm>

#include "document/line_shift_propagate.h"
#include "document/subtree/subtree_lines.h"
#include "platform/core/message_box.h"
#include "storage/undo_record.h"

namespace pleko {

namespace {

// Called once for each blanked link line, so a block with several dropped links shows several
// boxes.
void linkIgnored() { plat::messageBox(QString::fromUtf8("リンク情報は無視されます")); }

}  // namespace

PasteResult pasteTreeLines(SubtreeContext& c, int first, int last, const LineBuffer& source, bool withUndo,
                           int excludeItem) {
    LineBuffer& doc = c.document;
    const int n = doc.lineCount();
    // lastTextLine leaves out a final empty line of the source, so that line is not pasted.
    const int count = lastTextLine(source) + 1;
    if (count <= 0 || first < 0 || first > n) return {};
    if (last >= 0 && (last < first || last >= n)) return {};
    if (&source == &doc) return {};

    bool rebase = last != -2;
    int base = 0;
    if (rebase && first > 0) {
        if (nodeInfoDepth(source.lineView(0)) >= 0) {
            rebase = false;  // the block brings its own node info line
        } else {
            // The rebased depths are measured from the node info line just above the replaced
            // lines.
            base = separatorDepth(doc, first - 1);
            if (base < 0) {
                plat::messageBoxCp932(formatText("Node Deep data error (GetNodeDeepN) LineNum = %d", first - 1));
                return {};
            }
        }
    }
    const bool keepLinks = excludeItem >= 0 && c.transfer.isFrom(c.id) && &source == &c.transfer.buffer();
    // When last is the document's final line, deleteWholeLines empties that line instead of
    // removing it, so one line fewer counts as removed: first 5, last 9, n 10 gives 4.
    const int removed = last < 0 ? 0 : (last == n - 1 ? last - first : last - first + 1);
    const LineReplace change{first, removed, count};

    std::string text;
    int firstDeeper = 0;  // the first positive relative depth of the block
    for (int j = 0; j < count; ++j) {
        LinkNumbers numbers;
        if (readBlockLinkLine(source, j, numbers)) {
            if (numbers.relative) {
                // A relative link is kept only when its first number lies inside the block, is not
                // the link line itself and starts an item; its end is clamped into the block: "+2
                // 7" in a 5-line block pasted at 40 becomes "42 44".
                if (numbers.first < count && numbers.first != j && isItemStart(source, numbers.first)) {
                    int end = std::clamp(numbers.last, numbers.first, count - 1);
                    text += linkLineText(first + numbers.first, first + end);
                } else {
                    linkIgnored();
                    text += '\n';
                }
                continue;
            }
            if (excludeItem >= 0) {
                // An absolute link survives only while the block comes from this document, the
                // link is not dead and its target is not removed by this very paste; mapRange
                // shifts its numbers by the paste's own line change.
                if (!keepLinks || c.transfer.isDeadLink(j) || change.lost(numbers.first)) {
                    linkIgnored();
                    text += '\n';
                } else {
                    LineRange r = change.mapRange({numbers.first, numbers.last});
                    text += linkLineText(r.first, std::max(r.last, 0));
                }
                continue;
            }
        } else if (rebase && j > 0) {
            int relative = nodeInfoDepth(source.lineView(j));
            if (relative >= 0 && isSeparatorLine(source, j)) {
                if (relative > 0 && firstDeeper == 0) firstDeeper = relative;
                // Depths are rebased so the first deeper level becomes base + 1: with base 2 and
                // relative depths 0, 3, 4, the lines become 2, 3, 4; a computed negative depth is
                // written as 0.
                int depth = relative <= 0 ? base : relative - (firstDeeper - 1) + base;
                text += nodeInfoLineText(std::max(depth, 0));
                continue;
            }
        }
        appendWholeLine(text, source, j);
    }

    // Listeners are prepared before the buffer changes, so the change can be passed on afterwards.
    prepareLineChange(c);
    doc.beginEdit();
    // Deletion and insertion share one edit; with undo they are stored as kind 14 and kind 2.
    bool ok = last < 0 || deleteWholeLines(doc, first, last, withUndo ? UNDO_TREE_DELETE_LINES : -1);
    int grew = ok ? insertWholeLines(doc, first, text, withUndo ? UNDO_INSERT : -1) : -1;
    doc.endEdit();
    if (!ok || grew < 0) {
        // The buffer may already have changed part way, so the link-line index is marked for
        // reading again.
        c.state.linkLines.invalidate();
        return {};
    }
    // The replaced item's record (excludeItem) is left where it is; item records after the block
    // move.
    passOnLineReplace(c, change, {excludeItem >= 0 ? excludeItem : -1, withUndo});
    // change is the net difference in line count, not the number of pasted lines.
    return {true, first, doc.lineCount() - n};
}

PasteResult pasteToItem(SubtreeContext& c, int n, bool withUndo) {
    if (!c.items) return {};
    LineRange r = c.items->range(n);
    if (!r.valid()) return {};
    return pasteTreeLines(c, r.first, r.last, c.transfer.buffer(), withUndo, n);
}

}  // namespace pleko
