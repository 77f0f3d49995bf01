#include "document/subtree_delete.h"

#include <algorithm>

#include "document/line_shift_propagate.h"
#include "document/link_source_move.h"
#include "document/subtree_copy.h"
#include "document/subtree_lines.h"
#include "document/subtree_move.h"
#include "platform/core/message_box.h"
#include "platform/core/wait_cursor.h"
#include "storage/undo_record.h"

namespace pleko {

namespace {

// Moves every collected source still inside n1..n2 out of it, outermost first (a source inside another
// moved source goes with it). A source moved out can carry link lines that name further sources in the
// range, so the sources are collected again until a pass moves nothing. Each move takes one link line
// from outside the range into it, so this ends.
void moveSourcesOut(SubtreeContext& c, int& n1, int& n2) {
    for (bool moved = true; moved;) {
        moved = false;
        std::vector<LineRange>& sources = c.state.deletion.sources;
        std::sort(sources.begin(), sources.end(), [](const LineRange& a, const LineRange& b) { return a.first < b.first; });
        for (size_t i = 0; i < sources.size(); ++i) {
            LineRange s = sources[i];
            if (s.first < n1 || s.last > n2) continue;
            LineRange range{n1, n2};
            if (autoMoveLinkSource(c, s, &range, false) < 0) continue;
            n1 = range.first;
            n2 = range.last;
            moved = true;
        }
        if (moved) collectLinkSources(c, n1, n2);
    }
}

}  // namespace

bool deleteItemLines(SubtreeContext& c, int n1, int n2, int undoKind, DeleteMode mode, const LineRange* keep) {
    plat::WaitCursor wait;
    LineBuffer& doc = c.document;
    c.state.deletion.range = keep ? *keep : LineRange{};
    if (n1 < 0 || n2 < n1 || n2 >= doc.lineCount()) {
        plat::messageBoxCp932(formatText("delete error n1 = %d, n2 = %d (DeleteItemLine)", n1, n2));
        return false;
    }
    if (mode != DeleteMode::Plain && !c.state.deletion.sources.empty()) moveSourcesOut(c, n1, n2);
    if (mode == DeleteMode::Cut) {
        // The subtree without the node info line that goes with it.
        int from = n1 < 1 ? 0 : n1 + 1;
        int to = n1 < 1 && n2 > 0 && isSeparatorLine(doc, n2) ? n2 - 1 : n2;
        copyTreeLines(c, from, to, false, true);
    }
    const int n = doc.lineCount();
    const int removed = n2 == n - 1 ? n2 - n1 : n2 - n1 + 1;
    prepareLineChange(c);
    if (!deleteWholeLines(doc, n1, n2, undoKind)) {
        plat::messageBoxCp932(formatText("delete error n1 = %d, n2 = %d (DeleteItemLine)", n1, n2));
        return false;
    }
    passOnLineReplace(c, {n1, removed, 0}, {-2, undoKind >= 0});
    return true;
}

bool deleteSelectedItems(SubtreeContext& c, bool cut) {
    LineBuffer& doc = c.document;
    int end = mergeSelectedRanges(c);
    if (end < 0) return false;
    const int first = c.state.selectedRanges.ranges.front().first;
    c.state.selectedRanges.ranges.clear();
    int n1 = first - 1;
    int n2 = end;
    if (first == 0) {
        n1 = 0;
        // The node info line after the block goes, so the next item becomes the first.
        if (isSeparatorLine(doc, end + 1)) n2 = end + 1;
    }
    c.state.deletion.sources.clear();
    collectLinkSources(c, n1, n2);
    bool ok = deleteItemLines(c, n1, n2, UNDO_DELETE_FORWARD, cut ? DeleteMode::Cut : DeleteMode::Delete);
    c.state.deletion.sources.clear();
    return ok;
}

}  // namespace pleko
