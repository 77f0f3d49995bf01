// Queries on the document text and the item ranges.
#include "document/document.h"
#include "platform/core/message_box.h"

namespace pleko {

namespace {

void report(const std::string& text) { plat::messageBoxCp932(text); }

}  // namespace

LineRange Document::nodeLines(int n, int mode) const {
    ItemTable::RangeMode m = mode <= 0 ? ItemTable::RangeMode::Own
                             : mode == 1 ? ItemTable::RangeMode::LinkSource
                                         : ItemTable::RangeMode::LinkSourceAndLinkLine;
    return items_.range(n, m);
}

LineRange Document::nodeLineRange(int n, bool withInfoLine) const {
    LineRange r = items_.lines(n);
    if (withInfoLine && r.first > 0) --r.first;
    return r;
}

LineRange Document::nodeSourceRange(int n, int parseMode) const {
    LineRange r = items_.lines(n);
    if (!r.valid() || r.first != r.last) return r;
    LinkNumbers numbers;
    const LineBuffer& doc = *documentBuffer_;
    if (!parseLinkLine(doc.lineView(r.first), numbers)) return r;
    const int lines = doc.lineCount();
    if (numbers.first < 0 || numbers.first >= lines) return {};
    if (parseMode == 1) {
        int source = items_.numberAtLine(numbers.first);
        if (source >= 0) return items_.lines(source);
        // No record starts there: the lines up to the next node info line.
        int last = numbers.first;
        while (last + 1 < lines && !::pleko::isNodeInfoLine(doc.lineView(last + 1))) ++last;
        return {numbers.first, last};
    }
    if (numbers.last < numbers.first || numbers.last >= lines) return {};
    return {numbers.first, numbers.last};
}

Document::SourceNode Document::sourceNode(int n) const {
    SourceNode out;
    int link = items_.link(n);
    int source = items_.isLinkLine(n) && items_.isLive(link) ? link : n;
    out.number = source;
    out.line = items_.lines(source).first;
    return out;
}

bool Document::isNodeInfoLine(int line) { return ::pleko::isNodeInfoLine(currentBuffer().lineView(line)); }

bool Document::isLinkLine(int line) { return ::pleko::isLinkLine(documentBuffer_->lineView(line)); }

int Document::infoLineDepth(int line) { return nodeInfoDepth(currentBuffer().lineView(line)); }

int Document::nodeDepthAfter(int line, int selector) {
    if (line <= 0) return 0;
    LineBuffer& b = selector < 0 ? currentBuffer() : buffer(selector);
    int depth = nodeInfoDepth(b.lineView(line));
    if (depth < 0) report(formatText("Node Deep data error (GetNodeDeepN) LineNum = %d", line));
    return depth;
}

int Document::nodeDepth(int line, int selector, bool warn) {
    LineBuffer& b = selector < 0 ? currentBuffer() : buffer(selector);
    int depth = nodeInfoDepth(b.lineView(line));
    if (depth < 0 && warn) report(formatText("data ERROR (GetNodeDeep), num = %d", line));
    return depth;
}

int Document::nextNodeInfoLine(int line, int* depth) {
    LineBuffer& b = currentBuffer();
    const int lines = b.lineCount();
    for (int i = line < 0 ? 0 : line + 1; i < lines; ++i) {
        std::string_view text = b.lineView(i);
        if (text.empty() && i + 1 < lines) {
            report("data error ( GetNextNodeInfoLineNum )");
            return -1;
        }
        int d = nodeInfoDepth(text);
        if (d >= 0 && i + 1 < lines) {
            if (depth) *depth = d;
            return i;
        }
    }
    return -1;
}

int Document::subtreeEnd(int first, int selector) {
    LineBuffer& b = selector < 0 ? currentBuffer() : buffer(selector);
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
        if (depth >= 0 && depth <= d) return i - 1;
    }
    int last = lines - 1;
    if (last > first && b.lineView(last).empty()) --last;
    return last;
}

int Document::siblingInfoLine(int count, int first, int last, int selector) {
    LineBuffer& b = selector < 0 ? currentBuffer() : buffer(selector);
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
    if (lines > 0 && b.lineView(lines - 1).empty()) --end;
    int remaining = count > 0 ? count : -count;
    for (;; i += step) {
        if (i <= 0) return 0;
        if (i >= end) return end;
        int depth = nodeInfoDepth(b.lineView(i));
        if (depth < 0 || depth > d) continue;
        if (depth < d) return i;
        if (--remaining == 0) return i;
    }
}

}  // namespace pleko
