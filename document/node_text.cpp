// Copying an item's lines into a buffer and storing the edit buffer back; creating an item's lines.
#include "document/document.h"
#include "document/item_load_text.h"
#include "document/journal/journal_recorder.h"
#include "document/tree_undo.h"
#include "document/line_shift_propagate.h"
#include "platform/core/message_box.h"
#include "storage/undo_record.h"

namespace pleko {

namespace {

// How a stored range meets the end of the document buffer.
enum class RangeEnd {
    Middle,    // lines follow the range: every line of the range is replaced
    KeepLast,  // the range ends on the buffer's empty last line, which stays after the new text
    Tail,      // the range ends on a last line holding text, which the new text's last line replaces
};

}  // namespace

struct Document::StoreText {
    std::string bytes;
    int lines = 0;  // lines taken from the edit buffer
};

int Document::linkSourceRecord(int line) const {
    const LineBuffer& doc = *documentBuffer_;
    const int limit = static_cast<int>(items_.linkLineRecords().size()) + 1;
    for (int step = 0; step <= limit; ++step) {
        LinkNumbers numbers;
        if (!parseLinkLine(doc.lineView(line), numbers)) return -1;
        if (numbers.first < 0 || numbers.first >= doc.lineCount()) return -1;
        int n = items_.numberAtLine(numbers.first);
        if (n < 0) return -1;
        if (!items_.isLinkLine(n)) return n;
        line = numbers.first;  // a link to a link item: follow the chain
    }
    return -1;  // the chain closes on itself
}

LineRange Document::loadItemText(int n, bool clearModified, bool resolveLink) {
    LineRange range{0, -1};
    if (n >= 0) {
        currentItem_ = n;
        range = itemLines(n);
        if (!range.valid()) range = {-1, -2};
    }
    hitAnchor_ = {-1, 0};
    LineRange copied = loadLines(*editBuffer_, range.first, range.last, resolveLink, -1, -1);
    if (clearModified) textModified_ = false;
    loadedItem_ = n;
    loadedRevision_ = editBuffer_->revision();
    return copied;
}

LineRange Document::loadLines(LineBuffer& target, int first, int last, bool resolveLink, int headDepth,
                              int tailDepth) {
    LineBuffer& doc = *documentBuffer_;
    if (&target == &doc) return {};
    const int lines = doc.lineCount();
    if (last == -1 && first >= -1) {
        first = 0;
        last = lines - 1;
    } else if (resolveLink && first == last) {
        int source = linkSourceRecord(first);
        if (source >= 0) {
            LineRange r = items_.lines(source);
            first = r.first;
            last = r.last;
        }
    }
    bool valid = first >= 0 && last >= first && last < lines;

    target.setSuppressMarkAdjust(true);
    if (journal_ && &target == editBuffer_.get()) {
        journal::JournalRecorder::Pause pause(*journal_, journal::RecordType::EditPrimitive);
        fillWithLoadText(target, valid ? itemLoadText(doc, first, last, headDepth, tailDepth) : std::string());
        journal_->recordEditLoad({valid ? first : -1, valid ? last : -2, headDepth, tailDepth, {}});
    } else {
        fillWithLoadText(target, valid ? itemLoadText(doc, first, last, headDepth, tailDepth) : std::string());
    }
    target.setTabWidth(tabWidth_);
    target.setCLang(cLang_);
    target.undoRing().markSaved();
    target.setSuppressMarkAdjust(false);
    if (!valid) return {};
    return {first, last};
}

Document::StoreText Document::buildStoreText(StoreKind kind, bool tail) const {
    const LineBuffer& edit = *editBuffer_;
    const int m = edit.lineCount();
    StoreText out;
    if (kind == StoreKind::Title) {
        std::string_view title = m > 0 ? edit.lineContent(0) : std::string_view();
        // A link line is written as it is; any other title loses its trailing blanks.
        if (!::pleko::isLinkLine(title)) title = trimmedBody(title);
        out.bytes.assign(title);
        out.bytes += '\n';
        out.lines = 1;
        return out;
    }
    size_t size = 0;
    for (int k = 0; k < m; ++k) size += edit.lineView(k).size() + 1;
    out.bytes.reserve(size);
    for (int k = 0; k < m; ++k) {
        std::string_view line = edit.lineView(k);
        const bool isLast = k == m - 1;
        // The empty last line after the text's last line end is not part of the text.
        if (isLast && line.empty()) break;
        std::string_view content = lineBody(line);
        if (kind == StoreKind::TextBeforeLink && ::pleko::isLinkLine(content)) break;
        out.bytes += trimmedBody(content);
        // In the tail mode the text's last line becomes the buffer's last line, without a line end.
        if (!(tail && isLast && line.back() != '\n')) out.bytes += '\n';
        ++out.lines;
    }
    if (out.lines == 0 && !tail) out.bytes = "\n";  // an item keeps one line
    return out;
}

Document::StoreResult Document::storeItemText(int n, StoreKind kind, int* lineCount, bool withUndo,
                                              bool asTreeStep) {
    LineBuffer& doc = *documentBuffer_;
    LineRange range = itemLines(n);
    if (!range.valid() || range.last >= doc.lineCount() || range.last < range.first) return {};
    if (hooks_.beforeEditStore && n >= 0 && n == loadedItem_ && editBuffer_->revision() != loadedRevision_)
        hooks_.beforeEditStore();
    if ((kind == StoreKind::TextIntoSource || kind == StoreKind::Text) && n >= 0 && n == loadedItem_ &&
        editBuffer_->revision() == loadedRevision_) {
        editBuffer_->clear();
        return {range.first, 0};
    }
    int record = n;
    if (kind == StoreKind::TextIntoSource) {
        if (range.first == range.last && items_.isLinkLine(n)) {
            record = linkSourceRecord(range.first);
            // A link that names no item has no text to store into; its line stays as it is.
            if (record < 0) return {range.first, 0};
            range = items_.lines(record);
        }
        kind = StoreKind::Text;
    }
    const int lastLine = doc.lineCount() - 1;
    RangeEnd end = RangeEnd::Middle;
    if (range.last == lastLine) end = doc.lineView(lastLine).empty() ? RangeEnd::KeepLast : RangeEnd::Tail;
    const bool tail = end == RangeEnd::Tail && kind != StoreKind::Title;

    StoreText text = buildStoreText(kind, tail);
    if (lineCount) *lineCount = text.lines;

    // The bytes the range holds now, in the form the new text takes.
    const int oldLast = end == RangeEnd::KeepLast ? range.last - 1 : range.last;
    bool same = true;
    if (end == RangeEnd::KeepLast && range.first == range.last && text.lines == 0) {
        // The item is the empty last line and stays so.
    } else {
        size_t at = 0;
        for (int k = range.first; k <= oldLast && same; ++k) {
            std::string_view line = doc.lineView(k);
            same = text.bytes.compare(at, line.size(), line) == 0;
            at += line.size();
        }
        same = same && at == text.bytes.size();
    }

    int delta = 0;
    if (!same) {
        asTreeStep = asTreeStep && withUndo;
        if (asTreeStep) openTreeStep(*this, stepSelectionOf(selection_));
        SubtreeContext context = this->context();
        prepareLineChange(context);
        const int before = doc.lineCount();
        const int deleteKind = withUndo ? UNDO_TREE_DELETE_LINES : -1;
        doc.beginEdit();
        bool ok = true;
        switch (end) {
        case RangeEnd::Middle:
            ok = doc.deleteText(0, range.first, 0, range.last + 1, deleteKind);
            break;
        case RangeEnd::KeepLast:
            if (range.last > range.first) ok = doc.deleteText(0, range.first, 0, range.last, deleteKind);
            break;
        case RangeEnd::Tail:
            ok = doc.deleteText(0, range.first, static_cast<int>(doc.lineContent(range.last).size()), range.last,
                                deleteKind);
            break;
        }
        if (ok && !text.bytes.empty()) doc.insertText(0, range.first, text.bytes, withUndo ? UNDO_INSERT : -1);
        doc.endEdit();
        // The old lines could not be taken out (no memory for their undo copy): nothing changed, and the
        // edit buffer keeps the text.
        if (!ok) {
            if (asTreeStep) closeTreeStep(*this, stepSelectionOf(selection_));
            return {range.first, 0};
        }
        delta = doc.lineCount() - before;
        int last = range.last + delta;
        // The buffer's empty last line belongs to an item only as its sole line.
        if (last == doc.lineCount() - 1 && last > range.first && doc.lineView(last).empty()) --last;
        items_.setLines(record, range.first, last);
        noteLinkLine(record);
        // The range's lines were replaced (on the buffer's empty last line too, which the new text keeps
        // after it): a range that ended on the item's last line ends on its new last line.
        const int removed = range.last - range.first + 1;
        passOnLineReplace(context, {range.first, removed, removed + delta}, {record, withUndo});
        if (asTreeStep) closeTreeStep(*this, stepSelectionOf(selection_));
    }
    if (kind == StoreKind::Text) editBuffer_->clear();
    return {range.first, delta};
}

int Document::insertItemLines(int refFirst, int at, plat::TreeItem handle, bool asChild, bool withUndo) {
    LineBuffer& doc = *documentBuffer_;
    const int undoKind = withUndo ? UNDO_INSERT : -1;
    if (doc.lineCount() == 0) {
        // A first item: one empty line and the buffer's empty last line. No line existed, so nothing
        // remembers one.
        doc.insertText(0, 0, "\n", undoKind);
        return addItem(0, 0, handle, -1, -1);
    }
    if (at < 0 || at > doc.lineCount()) return -1;
    SubtreeContext context = this->context();
    if (doc.lineCount() == 1 && doc.lineView(0).empty() && refFirst < at) {
        // The only item is the empty last line: give it its own empty line so the new item follows it.
        prepareLineChange(context);
        doc.insertText(0, 0, "\n", undoKind);
        passOnLineReplace(context, {0, 1, 2}, {-1, withUndo});
        at = 1;
    }
    // New lines go in front of the buffer's empty last line, never after it.
    if (at == doc.lineCount() && doc.lineView(at - 1).empty()) --at;
    int depth = 0;
    if (refFirst > 0) {
        depth = itemDepthAfter(refFirst - 1);
        if (depth < 0) return -1;
    }
    if (asChild) ++depth;
    const std::string info = nodeInfoLineText(depth);
    int itemLine;
    prepareLineChange(context);
    const int before = doc.lineCount();
    if (at > 0) {
        // The node info line, then the new item's empty line, in front of whatever was at line `at`.
        doc.insertText(0, at, info + "\n", undoKind);
        itemLine = at + 1;
    } else {
        // The new item becomes the first; the info line after it gives the old first item its depth.
        doc.insertText(0, 0, "\n" + info, undoKind);
        itemLine = 0;
    }
    passOnLineReplace(context, {at, 0, doc.lineCount() - before}, {-1, withUndo});
    return addItem(itemLine, itemLine, handle, -1, -1);
}

}  // namespace pleko
