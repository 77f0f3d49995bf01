/*
 * Replays one step of a line buffer's undo ring. replay lends the caller's progress callback to
 * the buffer, wraps the walk in beginEdit/endEdit, and hands each record to applyRecord, which
 * sends it to the hooks by kind. The default hooks send text records and kind 14 to
 * applyTextRecord. Before text is removed, holdsTextAt compares it with the buffer; before text is
 * inserted, canInsertAt checks the position. A record that fails makes the ring clear its history;
 * otherwise the caret comes from the step marker when one is set.
 */
#include "storage/undo_replay.h"

#include "storage/line_buffer.h"
#include "storage/undo_ring.h"

namespace pleko {

namespace {

// Length of the next segment of text from i (up to a CR or LF or the end).
size_t segmentEnd(std::string_view text, size_t i) {
    while (i < text.size() && text[i] != '\n' && text[i] != '\r') ++i;
    // Returns an index, not a length: for "ab\ncd" from 0 it gives 2, or text.size() when no break
    // follows.
    return i;
}

// Index after the line break at j (CR LF counts as one).
size_t afterBreak(std::string_view text, size_t j) {
    // A CR at the very end is a one-byte break: for "a\r" with j = 1 it gives 2.
    return (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ? j + 2 : j + 1;
}

// True when the buffer holds exactly `text` from `at` on (line breaks matching newlines), and the text's
// end is a position inside the buffer.
bool holdsTextAt(const LineBuffer& buffer, TextPosition at, std::string_view text) {
    int y = at.line;
    if (y < 0 || y >= buffer.lineCount() || at.offset < 0) return false;
    size_t x = static_cast<size_t>(at.offset);
    size_t i = 0;
    for (;;) {
        const size_t j = segmentEnd(text, i);
        const std::string_view segment = text.substr(i, j - i);
        const std::string_view content = buffer.lineContent(y);
        // The x check keeps substr from throwing; substr stops at the line end, so a segment that
        // runs past the content compares shorter and fails.
        if (x > content.size() || content.substr(x, segment.size()) != segment) return false;
        if (j == text.size()) return true;
        // A break in the text must match a real newline: the segment must reach the content's end,
        // and the line must hold bytes beyond its content.
        const bool hasNewline = buffer.lineView(y).size() > content.size();
        if (x + segment.size() != content.size() || !hasNewline) return false;
        i = afterBreak(text, j);
        x = 0;
        if (++y >= buffer.lineCount()) return false;
        if (i == text.size()) return true;
    }
}

bool canInsertAt(const LineBuffer& buffer, TextPosition at) {
    if (at.line < 0 || at.offset < 0 || at.line > buffer.lineCount()) return false;
    // One past the last line is accepted only at offset 0.
    if (at.line == buffer.lineCount()) return at.offset == 0;
    return static_cast<size_t>(at.offset) <= buffer.lineContent(at.line).size();
}

bool removeText(LineBuffer& buffer, TextPosition start, std::string_view text) {
    if (!holdsTextAt(buffer, start, text)) return false;
    // holdsTextAt has already matched every byte, so this end covers exactly the recorded text.
    const TextPosition end = endOfInsertedText(start, text);
    return buffer.deleteText(start.offset, start.line, end.offset, end.line);
}

bool putText(LineBuffer& buffer, TextPosition start, std::string_view text, TextPosition& end) {
    if (!canInsertAt(buffer, start)) return false;
    end = buffer.insertText(start.offset, start.line, text);
    // insertText reports failure with offset -1.
    return end.offset >= 0;
}

bool applyRecord(LineBuffer& buffer, const UndoRecord& r, bool undo, UndoHooks& hooks, TextPosition& caret) {
    if (isInsertKind(r.kind) || isDeleteKind(r.kind)) return hooks.applyText(buffer, r, undo, caret);
    if (isFoldKind(r.kind)) {
        // Undo reverses the recorded action: kind 12 with undo = true expands, and kind 13 with
        // undo = true collapses.
        const bool collapse = (r.kind == UNDO_FOLD_COLLAPSE) != undo;
        if (!(collapse ? hooks.collapseFold(buffer, r.x1, r.y1) : hooks.expandFold(buffer, r.y1))) return false;
        caret = {0, r.y1};
        return true;
    }
    if (isTreeKind(r.kind)) return hooks.applyTreeRecord(buffer, r, undo, caret);
    // An unknown kind fails, and the ring then clears its history.
    return false;
}

// Lends the caller's progress callback to the buffer for the length of one undo or redo.
class ProgressLoan {
public:
    ProgressLoan(LineBuffer& buffer, const UndoProgress& progress) : buffer_(buffer), saved_(buffer.progress()) {
        if (progress) buffer_.setProgress(progress);
    }
    // The saved callback is restored even when no callback was lent.
    ~ProgressLoan() { buffer_.setProgress(std::move(saved_)); }
    ProgressLoan(const ProgressLoan&) = delete;
    ProgressLoan& operator=(const ProgressLoan&) = delete;

private:
    LineBuffer& buffer_;
    ProgressCallback saved_;
};

UndoOutcome replay(LineBuffer& buffer, const UndoProgress& progress, UndoHooks* hooks, bool undo) {
    UndoHooks defaults;
    UndoHooks& h = hooks ? *hooks : defaults;
    UndoOutcome out;
    TextPosition caret = buffer.lastEditPosition();
    UndoRing::StepResult step;
    {
        ProgressLoan loan(buffer, progress);
        buffer.beginEdit();
        auto apply = [&](const UndoRecord& r) { return applyRecord(buffer, r, undo, h, caret); };
        UndoRing& ring = buffer.undoRing();
        step = undo ? ring.undoStep(apply, progress) : ring.redoStep(apply, progress);
        buffer.endEdit();
    }
    out.moved = step.moved;
    out.more = step.more;
    out.failed = step.failed;
    out.applied = step.applied;
    // Nothing moved: the caret is reported as it was, and the last edit position is not written.
    if (!step.moved) {
        out.caret = caret;
        return out;
    }
    // After a failure the caret stays where the last applied record left it.
    if (step.hasMarker && !step.failed) {
        const UndoRecord& m = step.marker;
        // A negative field means the marker's caret was never set, so the record's caret is kept.
        if (undo && m.x1 >= 0 && m.y1 >= 0) caret = {m.x1, m.y1};
        if (!undo && m.x2 >= 0 && m.y2 >= 0) caret = {m.x2, m.y2};
    }
    out.caret = caret;
    buffer.setLastEditPosition(caret);
    return out;
}

}  // namespace

bool UndoHooks::collapseFold(LineBuffer&, int, int) { return true; }

bool UndoHooks::expandFold(LineBuffer&, int) { return true; }

bool UndoHooks::applyTreeRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) {
    // Kinds 15 to 17 fail here, so the ring clears its history.
    if (record.kind != UNDO_TREE_DELETE_LINES) return false;
    return applyText(buffer, record, undo, caret);
}

bool UndoHooks::applyText(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) {
    return applyTextRecord(buffer, record, undo, caret);
}

TextPosition endOfInsertedText(TextPosition start, std::string_view text) {
    TextPosition end = start;
    size_t i = 0;
    for (;;) {
        const size_t j = segmentEnd(text, i);
        // Example: "a\r\nbc" from (3, 5) breaks at 1, giving (0, 6), then ends at (2, 6).
        if (j == text.size()) {
            end.offset += static_cast<int>(j - i);
            return end;
        }
        i = afterBreak(text, j);
        end.offset = 0;
        ++end.line;
    }
}

bool applyTextRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) {
    const TextPosition start{record.x1, record.y1};
    const bool insertion = isInsertKind(record.kind);
    if (!insertion && !isDeleteKind(record.kind) && record.kind != UNDO_TREE_DELETE_LINES) return false;
    // Empty text fails, which ends the walk.
    if (record.text.empty()) return false;
    // An undone insertion and a redone deletion both remove text; the other two cases insert it.
    if (insertion == undo) {
        // Take the text out again: an undone insertion or a redone deletion.
        if (!removeText(buffer, start, record.text)) return false;
        caret = start;
        return true;
    }
    TextPosition end;
    if (!putText(buffer, start, record.text, end)) return false;
    // After an undone deletion, the caret goes past the text only for kind 4. After a redone
    // insertion, it goes past the text unless the kind is 1.
    const bool caretAfter = undo ? record.kind == UNDO_DELETE_BACKWARD : record.kind != UNDO_INSERT_KEEP_CARET;
    caret = caretAfter ? end : start;
    return true;
}

UndoOutcome undo(LineBuffer& buffer, const UndoProgress& progress, UndoHooks* hooks) {
    return replay(buffer, progress, hooks, true);
}

UndoOutcome redo(LineBuffer& buffer, const UndoProgress& progress, UndoHooks* hooks) {
    return replay(buffer, progress, hooks, false);
}

// The ring counts only texts longer than two bytes, up to the next marker or stop-flagged record.
int64_t undoStepSize(LineBuffer& buffer, bool undo) { return buffer.undoRing().stepSize(undo); }

}  // namespace pleko
