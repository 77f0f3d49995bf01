#include "document/subtree/subtree_lines.h"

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
    return isSeparatorLine(buffer, line - 1) && !isSeparatorLine(buffer, line);
}

int itemDepth(const LineBuffer& buffer, int first) {
    if (!isItemStart(buffer, first)) return -1;
    return first == 0 ? 0 : separatorDepth(buffer, first - 1);
}

int lastTextLine(const LineBuffer& buffer) {
    int n = buffer.lineCount();
    if (n == 0) return -1;
    if (n >= 2 && lineBody(buffer.lineView(n - 1)).empty()) return n - 2;
    return n - 1;
}

int itemEnd(const LineBuffer& buffer, int first) {
    if (!isItemStart(buffer, first)) return -1;
    int n = buffer.lineCount();
    for (int i = first + 1; i <= n - 2; ++i)
        if (isSeparatorLine(buffer, i)) return i - 1;
    // No separator follows, so the item runs to the text end, but it never ends before its own
    // first line.
    return std::max(first, lastTextLine(buffer));
}

int subtreeEnd(const LineBuffer& buffer, int first) {
    int depth = itemDepth(buffer, first);
    if (depth < 0) return -1;
    int n = buffer.lineCount();
    for (int i = first + 1; i <= n - 2; ++i) {
        int d = separatorDepth(buffer, i);
        if (d >= 0 && d <= depth) return i - 1;
    }
    return std::max(first, lastTextLine(buffer));
}

void appendWholeLine(std::string& out, const LineBuffer& buffer, int k) {
    std::string_view line = buffer.lineView(k);
    out.append(line);
    if (line.empty() || line.back() != '\n') out += '\n';
}

std::string linesText(const LineBuffer& buffer, int first, int last) {
    std::string out;
    first = std::max(first, 0);
    last = std::min(last, buffer.lineCount() - 1);
    size_t size = 0;
    // Each line may gain one newline, so one byte more per line is reserved.
    for (int k = first; k <= last; ++k) size += buffer.lineView(k).size() + 1;
    out.reserve(size);
    for (int k = first; k <= last; ++k) appendWholeLine(out, buffer, k);
    return out;
}

int countLines(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

bool deleteWholeLines(LineBuffer& buffer, int first, int last, int undoKind) {
    int n = buffer.lineCount();
    if (first < 0 || first > last || last >= n) return false;
    // When the range ends before the last line, deleting from the start of first to the start of
    // last+1 removes the lines together with their newlines.
    if (last < n - 1) return buffer.deleteText(0, first, 0, last + 1, undoKind);
    buffer.beginEdit();
    bool ok = true;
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
        // An empty last line stays last, so the text goes in front of it.
        if (lastLine.empty()) {
            end = buffer.insertText(0, last, text, undoKind);
        } else if (lastLine.back() == '\n') {
            end = buffer.insertText(0, n, text, undoKind);
        } else {
            // The last line holds text: the new lines follow it and the last of them ends the text.
            std::string joined = "\n";
            joined.append(text.substr(0, text.size() - (text.back() == '\n' ? 1 : 0)));
            end = buffer.insertText(static_cast<int>(lastLine.size()), last, joined, undoKind);
        }
    } else {
        end = buffer.insertText(0, at, text, undoKind);
    }
    if (end.offset < 0) return -1;
    return buffer.lineCount() - n;
}

bool rewriteLine(LineBuffer& buffer, int line, std::string_view text, bool withUndo) {
    if (line < 0 || line >= buffer.lineCount()) return false;
    std::string_view content = buffer.lineContent(line);
    if (content == text) return false;
    int length = static_cast<int>(content.size());
    buffer.beginEdit();
    if (withUndo) {
        if (length > 0) buffer.deleteText(0, line, length, line, UNDO_DELETE_FORWARD);
        if (!text.empty()) buffer.insertText(0, line, text, UNDO_INSERT);
    } else {
        if (length > 0) buffer.deleteString(0, line, length);
        if (!text.empty()) buffer.insertString(line, text, 0);
    }
    buffer.endEdit();
    return true;
}

namespace {

// Lines first..last as text, node info lines with shift added to their depth.
void appendPiece(const LineBuffer& buffer, const LinePiece& piece, std::string& text) {
    for (int k = piece.first; k <= piece.last; ++k) {
        // A line is read as a node info line only when there is a shift to apply; a depth pushed
        // below 0 is written as 0.
        int depth = piece.depthShift != 0 ? separatorDepth(buffer, k) : -1;
        if (depth >= 0) {
            text += nodeInfoLineText(std::max(0, depth + piece.depthShift));
            continue;
        }
        appendWholeLine(text, buffer, k);
    }
}

// Replaces lines first..first+count-1 (count may be 0) by text.
void replaceLines(LineBuffer& buffer, int first, int count, const std::string& text) {
    if (count > 0) deleteWholeLines(buffer, first, first + count - 1, -1);
    if (!text.empty()) insertWholeLines(buffer, first, text, -1);
}

}  // namespace

LineMove rewriteRegion(LineBuffer& buffer, int regionFirst, int regionLast, const std::vector<LinePiece>& pieces) {
    LineMove move;
    int at = regionFirst;
    for (const LinePiece& piece : pieces) {
        // Each piece moves by the difference between where it lands and where it was. For region
        // 10..19 with pieces {15..19} then {10..14}, the first piece moves by -5 and the second by
        // +5.
        move.add(piece.first, piece.last, at - piece.first);
        at += piece.last - piece.first + 1;
    }
    if (pieces.empty()) return move;

    // The largest piece stays where it is (its depth shift, if any, is written in place); only the text
    // on either side of it is rewritten, so a long run of lines in the middle is never copied.
    size_t fixed = 0;
    // On a tie the earlier piece is kept, because only a strictly longer piece replaces it.
    for (size_t i = 1; i < pieces.size(); ++i)
        if (pieces[i].last - pieces[i].first > pieces[fixed].last - pieces[fixed].first) fixed = i;
    const LinePiece& keep = pieces[fixed];
    // When the region reaches the last line, no piece stays in place and every piece goes into
    // before.
    const bool touchesLast = regionLast >= buffer.lineCount() - 1;
    std::string before;
    std::string after;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (i != fixed || touchesLast) appendPiece(buffer, pieces[i], i < fixed || touchesLast ? before : after);

    buffer.beginEdit();
    if (touchesLast) {
        // The region reaches the buffer's last line: rewrite it whole, keeping the last-line convention.
        // A last line without a line end stays without one, whichever line now comes last.
        const std::string_view lastLine = buffer.lineView(buffer.lineCount() - 1);
        // appendWholeLine always ends before with a newline; that newline is dropped when the
        // current last line has none.
        if (!lastLine.empty() && lastLine.back() != '\n' && !before.empty() && before.back() == '\n')
            before.pop_back();
        deleteWholeLines(buffer, regionFirst, regionLast, -1);
        insertWholeLines(buffer, regionFirst, before, -1);
    } else {
        if (keep.depthShift != 0) {
            // The kept piece's node info lines are rewritten in place; rewriteLine takes a line
            // without its newline, hence the pop.
            for (int k = keep.first; k <= keep.last; ++k) {
                int depth = separatorDepth(buffer, k);
                if (depth < 0) continue;
                std::string line = nodeInfoLineText(std::max(0, depth + keep.depthShift));
                line.pop_back();
                rewriteLine(buffer, k, line, false);
            }
        }
        // The lines after the kept piece are replaced first, so the line numbers before it are
        // still valid for the second call. The part before it may change its line count, which
        // shifts the kept piece without copying it.
        replaceLines(buffer, keep.last + 1, regionLast - keep.last, after);
        replaceLines(buffer, regionFirst, keep.first - regionFirst, before);
    }
    buffer.endEdit();
    return move;
}

}  // namespace pleko
