#include "document/subtree_lines.h"

#include <algorithm>

#include "document/item_recogniser.h"
#include "storage/undo_record.h"

namespace pleko {

bool isSeparatorLine(const LineBuffer& buffer, int line) { return separatorDepth(buffer, line) >= 0; }

int separatorDepth(const LineBuffer& buffer, int line) {
    if (line < 1 || line > buffer.lineCount() - 2) return -1;
    return nodeInfoDepth(buffer.lineView(line));
}

bool isItemStart(const LineBuffer& buffer, int line) {
    if (line == 0) return buffer.lineCount() > 0;
    if (line < 1 || line >= buffer.lineCount()) return false;
    // Of two node info lines in a row, the second is not an item start.
    return isSeparatorLine(buffer, line - 1) && !isSeparatorLine(buffer, line);
}

int itemDepth(const LineBuffer& buffer, int first) {
    if (!isItemStart(buffer, first)) return -1;
    return first == 0 ? 0 : separatorDepth(buffer, first - 1);
}

int lastTextLine(const LineBuffer& buffer) {
    int n = buffer.lineCount();
    if (n == 0) return -1;
    // A final empty line is not text: five lines ending in an empty one give 3.
    if (n >= 2 && lineBody(buffer.lineView(n - 1)).empty()) return n - 2;
    return n - 1;
}

int itemEnd(const LineBuffer& buffer, int first) {
    if (!isItemStart(buffer, first)) return -1;
    int n = buffer.lineCount();
    for (int i = first + 1; i <= n - 2; ++i)
        if (isSeparatorLine(buffer, i)) return i - 1;
    // With no later separator the item runs to the last text line; max keeps the result at least
    // first.
    return std::max(first, lastTextLine(buffer));
}

int subtreeEnd(const LineBuffer& buffer, int first) {
    int depth = itemDepth(buffer, first);
    if (depth < 0) return -1;
    int n = buffer.lineCount();
    for (int i = first + 1; i <= n - 2; ++i) {
        int d = separatorDepth(buffer, i);
        // Deeper separators belong to children; the subtree ends before the first separator at its
        // own depth or shallower. Example: at depth 1 with separators of depth 2, 3, 1 it ends
        // just above the depth-1 one.
        if (d >= 0 && d <= depth) return i - 1;
    }
    return std::max(first, lastTextLine(buffer));
}

std::string linesText(const LineBuffer& buffer, int first, int last) {
    std::string out;
    first = std::max(first, 0);
    last = std::min(last, buffer.lineCount() - 1);
    size_t size = 0;
    for (int k = first; k <= last; ++k) size += buffer.lineView(k).size() + 1;
    out.reserve(size);
    for (int k = first; k <= last; ++k) {
        std::string_view line = buffer.lineView(k);
        out.append(line);
        // Each line gets a newline, so the result is whole lines even when the buffer's last line
        // has none.
        if (line.empty() || line.back() != '\n') out += '\n';
    }
    return out;
}

int countLines(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

bool deleteWholeLines(LineBuffer& buffer, int first, int last, int undoKind) {
    int n = buffer.lineCount();
    if (first < 0 || first > last || last >= n) return false;
    // Before the last line, deleting up to the start of line last + 1 removes the lines
    // completely.
    if (last < n - 1) return buffer.deleteText(0, first, 0, last + 1, undoKind);
    buffer.beginEdit();
    bool ok = true;
    // The last line has no following line start, so lines first..last-1 go and the former last
    // line, now at first, is emptied; the count drops by last - first and an empty final line
    // stays.
    if (first < last) ok = buffer.deleteText(0, first, 0, last, undoKind);
    int length = static_cast<int>(buffer.lineContent(first).size());
    if (ok && length > 0) ok = buffer.deleteText(0, first, length, first, undoKind);
    buffer.endEdit();
    return ok;
}

int insertWholeLines(LineBuffer& buffer, int at, std::string_view text, int undoKind) {
    if (text.empty()) return 0;
    int n = buffer.lineCount();
    if (at < 0 || at > n) return -1;
    TextPosition end;
    if (at == n && n > 0) {
        int last = n - 1;
        std::string_view lastLine = buffer.lineView(last);
        // An empty final line is filled in place, so the inserted text ends without an extra empty
        // line.
        if (lastLine.empty()) {
            end = buffer.insertText(0, last, text, undoKind);
        } else if (lastLine.back() == '\n') {
            end = buffer.insertText(0, n, text, undoKind);
        } else {
            // The last line holds text: the new lines follow it and the last of them ends the text.
            std::string joined = "\n";
            // The inserted text's own final newline is dropped, so the last new line ends the text
            // as the old last line did.
            joined.append(text.substr(0, text.size() - (text.back() == '\n' ? 1 : 0)));
            end = buffer.insertText(static_cast<int>(lastLine.size()), last, joined, undoKind);
        }
    } else {
        end = buffer.insertText(0, at, text, undoKind);
    }
    // A negative offset from insertText means the insertion failed.
    if (end.offset < 0) return -1;
    return buffer.lineCount() - n;
}

bool rewriteLine(LineBuffer& buffer, int line, std::string_view text, bool withUndo) {
    if (line < 0 || line >= buffer.lineCount()) return false;
    std::string_view content = buffer.lineContent(line);
    // Unchanged content returns false, so no edit and no undo record are made.
    if (content == text) return false;
    int length = static_cast<int>(content.size());
    buffer.beginEdit();
    if (withUndo) {
        // With undo the change is stored as a delete record and an insert record; otherwise the
        // raw string calls leave no record.
        if (length > 0) buffer.deleteText(0, line, length, line, UNDO_DELETE_FORWARD);
        if (!text.empty()) buffer.insertText(0, line, text, UNDO_INSERT);
    } else {
        if (length > 0) buffer.deleteString(0, line, length);
        if (!text.empty()) buffer.insertString(line, text, 0);
    }
    buffer.endEdit();
    return true;
}

LineMove rewriteRegion(LineBuffer& buffer, int regionFirst, int regionLast, const std::vector<LinePiece>& pieces) {
    std::string text;
    LineMove move;
    int at = regionFirst;
    for (const LinePiece& piece : pieces) {
        for (int k = piece.first; k <= piece.last; ++k) {
            // Node info lines are rewritten only when a piece has a depth shift; the result is
            // clamped at 0, so depth 1 shifted by -2 becomes 0.
            int depth = piece.depthShift != 0 ? separatorDepth(buffer, k) : -1;
            if (depth >= 0) {
                text += nodeInfoLineText(std::max(0, depth + piece.depthShift));
            } else {
                std::string_view line = buffer.lineView(k);
                text.append(line);
                if (line.empty() || line.back() != '\n') text += '\n';
            }
        }
        move.add(piece.first, piece.last, at - piece.first);
        at += piece.last - piece.first + 1;
    }
    buffer.beginEdit();
    // Neither step is recorded for undo.
    deleteWholeLines(buffer, regionFirst, regionLast, -1);
    insertWholeLines(buffer, regionFirst, text, -1);
    buffer.endEdit();
    return move;
}

}  // namespace pleko
