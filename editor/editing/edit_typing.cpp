// EditEngine: typing, inserting, and deleting one character.
#include <algorithm>

#include "editor/editing/caret_text.h"
#include "editor/editing/edit_engine.h"
#include "platform/core/services.h"

namespace pleko {

// Copies the leading spaces and tabs of p's line. With "\t  x" and p at offset 5 it returns "\t
// "; at offset 0 or on an empty line it returns nothing.
std::string EditEngine::autoIndentFor(TextPosition p) const {
    const std::string_view content = buffer_.lineContent(p.line);
    if (content.empty() || p.offset == 0) return {};
    size_t n = 0;
    while (n < content.size() && (content[n] == ' ' || content[n] == '\t')) ++n;
    return std::string(content.substr(0, n));
}

bool EditEngine::typeChar(std::string_view ch) {
    normalize();
    if (readOnly_ || ch.empty()) return false;
    const bool newline = ch == "\n";
    const bool atEnd = isTextEnd(buffer_, caret_);
    // Overwrite applies only when insertMode_ is off and the caret is not at the text end.
    if (!insertMode_ && !atEnd) {
        if (newline) {
            // Overwriting with Enter moves to the next line without splitting this one.
            if (caret_.line + 1 < buffer_.lineCount()) {
                caret_ = {0, caret_.line + 1};
                goalColumn_ = -1;
                keepCaretVisible();
                return true;
            }
        } else if (caret_.offset < contentLength(buffer_, caret_.line)) {
            const TextPosition next = nextCharPosition(buffer_, caret_);
            if (!buffer_.deleteText(caret_.offset, caret_.line, next.offset, next.line, UNDO_DELETE_FORWARD))
                return false;
        }
    }
    // A newline carries the current line's indentation onto the new line.
    const std::string text = newline ? "\n" + autoIndentFor(caret_) : std::string(ch);
    const bool done = insertText(text, UNDO_INSERT);
    keepCaretVisible();
    return done;
}

bool EditEngine::insertText(std::string_view text, int undoKind, bool asColumn) {
    normalize();
    if (readOnly_ || text.empty()) return false;
    goalColumn_ = -1;
    // The goal column is reset before the column branch, so it is cleared on both paths.
    if (asColumn) return insertColumn(text, undoKind);
    const TextPosition end = buffer_.insertText(caret_.offset, caret_.line, text, undoKind);
    // A negative offset from the buffer means the insert failed. The caret is clamped and changed
    // is still reported.
    if (end.offset < 0) {
        caret_ = clampToText(buffer_, caret_);
        changed();
        return false;
    }
    caret_ = settle(end, true);
    changed();
    return true;
}

bool EditEngine::backspaceChar() {
    normalize();
    // Refuses while a selection is active, and beeps at the very start of the text.
    if (readOnly_ || selection_.active()) return false;
    if (caret_.offset == 0 && caret_.line == 0) {
        plat::beep(plat::BeepKind::Default);
        return false;
    }
    // At offset 0 the previous position is on the line above, so the delete joins the two lines.
    const TextPosition prev = previousCharPosition(buffer_, caret_);
    if (!buffer_.deleteText(prev.offset, prev.line, caret_.offset, caret_.line, UNDO_DELETE_BACKWARD)) return false;
    caret_ = settle(prev, false);
    goalColumn_ = -1;
    changed();
    return true;
}

bool EditEngine::deleteChar() {
    normalize();
    if (readOnly_) return false;
    // Beeps at the text end and wherever charBytesAt reports 0 bytes.
    if (isTextEnd(buffer_, caret_) || charBytesAt(buffer_, caret_) == 0) {
        plat::beep(plat::BeepKind::Default);
        return false;
    }
    const TextPosition next = nextCharPosition(buffer_, caret_);
    if (!buffer_.deleteText(caret_.offset, caret_.line, next.offset, next.line, UNDO_DELETE_FORWARD)) return false;
    caret_ = settle(caret_, false);
    goalColumn_ = -1;
    changed();
    return true;
}

bool EditEngine::typeCharacter(std::string_view ch) {
    normalize();
    if (readOnly_ || ch.empty()) return false;
    openStep();
    // After openStep, a non-empty selection is deleted and an empty one is just cancelled, so
    // typing always starts without a selection.
    if (selection_.active()) {
        if (!selection_.empty()) deleteSelection(UNDO_DELETE_FORWARD);
        cancelSelection();
    }
    const bool done = typeChar(ch);
    keepCaretVisible();
    return done;
}

bool EditEngine::backspaceKey() {
    normalize();
    if (readOnly_) return false;
    openStep();
    // With a selection, Backspace deletes it using the same UNDO_DELETE_FORWARD kind as the Delete
    // key.
    const bool done = selection_.active() ? deleteSelection(UNDO_DELETE_FORWARD) : backspaceChar();
    keepCaretVisible();
    return done;
}

bool EditEngine::deleteKey() {
    normalize();
    if (readOnly_) return false;
    openStep();
    const bool done = selection_.active() ? deleteSelection(UNDO_DELETE_FORWARD) : deleteChar();
    keepCaretVisible();
    return done;
}

}  // namespace pleko
