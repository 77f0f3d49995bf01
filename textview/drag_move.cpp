// Moving and copying the selection by a mouse drag.
#include "textview/drag_move.h"

#include <string>

#include "editor/editing/caret_text.h"
#include "storage/undo_record.h"

namespace pleko {

namespace {

bool isBefore(TextPosition a, TextPosition b) { return a.line < b.line || (a.line == b.line && a.offset < b.offset); }

}  // namespace

bool dropSelection(EditEngine& e, TextPosition target, int column, bool copy) {
    if (e.readOnly() || !e.hasSelection() || e.selection().empty()) return false;
    LineBuffer& b = e.buffer();
    const Selection s = e.selection();
    target = clampToText(b, target);
    if (s.columnMode()) {
        if (target.line >= s.start().line && target.line <= s.end().line && column >= s.leftColumn() &&
            column <= s.rightColumn())
            return false;
    } else if (!isBefore(target, s.start()) && !isBefore(s.end(), target)) {
        return false;
    }
    const std::string text = e.selectedText();
    if (text.empty()) return false;

    b.undoRing().setGroup(e.caret().offset, e.caret().line, 0);
    if (s.columnMode()) {
        // The target keeps its display column; on the rows the column leaves, columns right of it close up.
        int targetColumn = column;
        if (!copy) {
            e.deleteSelection(UNDO_DELETE_FORWARD);
            if (target.line >= s.start().line && target.line <= s.end().line && targetColumn >= s.rightColumn())
                targetColumn -= s.rightColumn() - s.leftColumn();
        }
        e.cancelSelection();
        const int offset = b.columnToOffset(target.line, 0, targetColumn);
        e.setCaret({offset < 0 ? 0 : offset, target.line});
        e.insertText(text, UNDO_INSERT, true);
    } else {
        if (!copy) {
            if (!isBefore(target, s.end())) {
                // Shift a target after the selection by the text taken out before it.
                if (target.line == s.end().line) target = {s.start().offset + (target.offset - s.end().offset), s.start().line};
                else target.line -= s.end().line - s.start().line;
            }
            e.deleteSelection(UNDO_DELETE_FORWARD);
        }
        e.cancelSelection();
        e.setCaret(target);
        e.insertText(text, UNDO_INSERT, false);
    }
    e.keepCaretVisible();
    return true;
}

}  // namespace pleko
