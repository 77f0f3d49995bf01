// Queries on the document text and the item ranges.
#include "document/document.h"
#include "platform/core/message_box.h"

namespace pleko {

namespace {

void report(const std::string& text) { plat::messageBoxCp932(text); }

}  // namespace

LineRange Document::itemLinesWithInfoLine(int n) const {
    LineRange r = items_.lines(n);
    if (r.first > 0) --r.first;
    return r;
}

namespace {

// Whether item n is a one-line item whose line is a link line; numbers receives them.
bool linkOf(const ItemTable& items, const LineBuffer& doc, int n, LineRange& own, LinkNumbers& numbers) {
    own = items.lines(n);
    // A link item has exactly one line; for anything else `own` still holds the item's range,
    // which both callers return unchanged.
    if (!own.valid() || own.first != own.last) return false;
    return parseLinkLine(doc.lineView(own.first), numbers);
}

}  // namespace

LineRange Document::linkNumbersOf(int n) const {
    LineRange own;
    LinkNumbers numbers;
    if (!linkOf(items_, *documentBuffer_, n, own, numbers)) return own;
    const int lines = documentBuffer_->lineCount();
    // Both link numbers must lie inside the buffer and be in order, else no range: in a 10-line
    // buffer the link line "3 12 " gives none.
    if (numbers.first < 0 || numbers.first >= lines) return {};
    if (numbers.last < numbers.first || numbers.last >= lines) return {};
    return {numbers.first, numbers.last};
}

LineRange Document::shownLines(int n) const {
    LineRange own;
    LinkNumbers numbers;
    if (!linkOf(items_, *documentBuffer_, n, own, numbers)) return own;
    const LineBuffer& doc = *documentBuffer_;
    const int lines = doc.lineCount();
    if (numbers.first < 0 || numbers.first >= lines) return {};
    // Only a record that starts at the first link number counts as the source.
    int source = items_.numberAtLine(numbers.first);
    if (source >= 0) return items_.lines(source);
    // No record starts there: the lines up to the next node info line.
    int last = numbers.first;
    while (last + 1 < lines && !::pleko::isNodeInfoLine(doc.lineView(last + 1))) ++last;
    return {numbers.first, last};
}

Document::SourceItem Document::sourceItem(int n) const {
    SourceItem out;
    int link = items_.link(n);
    // Falls back to n itself when its line is not a link line or the recorded link is not a live
    // record.
    int source = items_.isLinkLine(n) && items_.isLive(link) ? link : n;
    out.number = source;
    out.line = items_.lines(source).first;
    return out;
}

bool Document::isLinkLine(int line) const { return ::pleko::isLinkLine(documentBuffer_->lineView(line)); }

int Document::itemDepthAfter(int line) const {
    if (line <= 0) return 0;
    int depth = nodeInfoDepth(documentBuffer_->lineView(line));
    // The depth is still returned after the report, so callers see the -1.
    if (depth < 0) report(formatText("Node Deep data error (GetNodeDeepN) LineNum = %d", line));
    return depth;
}

int Document::infoLineDepth(int line, bool reportError) const {
    int depth = nodeInfoDepth(documentBuffer_->lineView(line));
    if (depth < 0 && reportError) report(formatText("data ERROR (GetNodeDeep), num = %d", line));
    return depth;
}

int Document::nextNodeInfoLine(int line, int* depth) const {
    const LineBuffer& b = *documentBuffer_;
    const int lines = b.lineCount();
    for (int i = line < 0 ? 0 : line + 1; i < lines; ++i) {
        std::string_view text = b.lineView(i);
        // An empty line anywhere but at the buffer's end ends the search with a report and -1.
        if (text.empty() && i + 1 < lines) {
            report("data error ( GetNextNodeInfoLineNum )");
            return -1;
        }
        int d = nodeInfoDepth(text);
        // A match on the buffer's last line is ignored, since that line is always item text.
        if (d >= 0 && i + 1 < lines) {
            if (depth) *depth = d;
            return i;
        }
    }
    return -1;
}

int Document::subtreeEnd(int first) const {
    const LineBuffer& b = *documentBuffer_;
    const int lines = b.lineCount();
    if (first < 0 || first >= lines) return -1;
    int d = 0;
    if (first > 0) {
        d = nodeInfoDepth(b.lineView(first - 1));
        if (d < 0) return -1;
    }
    // The buffer's last line is item text even when it looks like a node info line.
    for (int i = first + 1; i < lines - 1; ++i) {
        int depth = nodeInfoDepth(b.lineView(i));
        // The next info line at the same or a lower depth belongs to the next item, so the subtree
        // ends just before it: with depth 1 and such a line at 9, the result is 8.
        if (depth >= 0 && depth <= d) return i - 1;
    }
    int last = lines - 1;
    // A trailing empty last line is left out unless it is `first` itself.
    if (last > first && b.lineView(last).empty()) --last;
    return last;
}

int Document::siblingInfoLine(int count, int first, int last) const {
    const LineBuffer& b = *documentBuffer_;
    const int lines = b.lineCount();
    if (count == 0) return first;
    int d = 0;
    if (first > 0) {
        d = nodeInfoDepth(b.lineView(first - 1));
        if (d < 0) return -1;
    } else if (count < 0) {
        return -1;
    }
    int i;
    int step;
    if (count > 0) {
        i = last + 1;
        if (i >= lines) return -1;
        step = 1;
    } else {
        if (first < 2) return -1;
        if (first == 2) return 0;
        i = first - 2;
        step = -1;
    }
    int end = lines;
    // The trailing empty line is not a place to stop at, so the walk clamps to the line before it.
    if (lines > 0 && b.lineView(lines - 1).empty()) --end;
    int remaining = count > 0 ? count : -count;
    for (;; i += step) {
        if (i <= 0) return 0;
        if (i >= end) return end;
        int depth = nodeInfoDepth(b.lineView(i));
        // Item text and deeper info lines (children) are skipped; a shallower info line means the
        // parent's subtree was left, and is returned.
        if (depth < 0 || depth > d) continue;
        if (depth < d) return i;
        // Each info line at the same depth is one sibling: with count 2 the second one found is
        // returned.
        if (--remaining == 0) return i;
    }
}

}  // namespace pleko
