// EditEngine: cut, copy and paste through the platform clipboard.
#include "editor/editing/caret_text.h"
#include "editor/editing/edit_engine.h"
#include "platform/core/services.h"

namespace pleko {

void EditEngine::rememberClip(const std::string& text, const ColumnPieces* pieces) {
    ColumnClipRecord& clip = *columnClip_;
    clip.fromColumn = pieces != nullptr;
    // The clipboard keeps the text up to its first NUL; the record compares with what it keeps.
    clip.text = text.substr(0, text.find('\0'));
    clip.pieceCount = pieces ? static_cast<int>(pieces->pieces.size()) : 0;
    clip.firstFilled = pieces ? pieces->firstFilled : -1;
    clip.lastFilled = pieces ? pieces->lastFilled : -1;
    clip.bonus = pieces ? pieces->bonus : 0;
    selection_.notePasteAvailable();
}

bool EditEngine::selectionToClipboard() {
    if (selection_.empty()) {
        cancelSelection();
        return false;
    }
    const bool column = selection_.columnMode();
    const ColumnPieces pieces = column ? columnPieces() : ColumnPieces{};
    const std::string text = column ? columnText(buffer_, pieces) : selectedText();
    if (!plat::setClipboardText(text)) return false;
    rememberClip(text, column ? &pieces : nullptr);
    return true;
}

bool EditEngine::copy() {
    normalize();
    if (!selection_.active() || !selectionToClipboard()) return false;
    cancelSelection();
    return true;
}

bool EditEngine::cut() {
    normalize();
    if (readOnly_ || !selection_.active()) return false;
    // The text is removed only once the clipboard holds it.
    if (!selectionToClipboard()) return false;
    openStep();
    const bool done = deleteSelection(UNDO_DELETE_FORWARD);
    keepCaretVisible();
    return done;
}

bool EditEngine::paste() {
    normalize();
    if (readOnly_) return false;
    const std::string text = plat::clipboardText();
    if (text.empty()) return false;
    const ColumnClipRecord& clip = *columnClip_;
    return replaceSelection(text, clip.fromColumn && text == clip.text);
}

bool EditEngine::replaceSelection(std::string_view text, bool asColumn) {
    normalize();
    if (readOnly_) return false;
    openStep();
    // The replaced selection counts as a change even when nothing is inserted (a column of empty pieces).
    bool removed = false;
    if (selection_.active()) {
        if (!selection_.empty()) removed = deleteSelection(UNDO_DELETE_FORWARD);
        cancelSelection();
    }
    const bool inserted = !text.empty() && insertText(text, UNDO_INSERT, asColumn);
    keepCaretVisible();
    return inserted || removed;
}

}  // namespace pleko
