// Delete, cut, copy, paste, undo and redo, with the progress dialog for large ones.
#include "textview/edit_command.h"

#include "editor/editing/caret_text.h"
#include "platform/core/message_box.h"
#include "platform/core/services.h"
#include "resources/string_table.h"
#include "storage/undo_replay.h"

namespace pleko {

namespace {

// One step of undo or redo on the engine's buffer; the caret follows.
bool undoOrRedo(EditEngine& e, bool redoIt, plat::ProgressSink* sink, UndoHooks* hooks) {
    // With no sink the progress callback stays empty; with one, each (done, total) report goes to
    // the dialog.
    UndoProgress progress;
    if (sink) progress = [sink](int64_t done, int64_t total) { sink->report(done, total); };
    const UndoOutcome o = redoIt ? redo(e.buffer(), progress, hooks) : undo(e.buffer(), progress, hooks);
    // When nothing was undone or redone, the selection and caret are left as they were.
    if (!o.moved) return false;
    e.cancelSelection();
    e.setCaret(o.caret);
    e.keepCaretVisible();
    return true;
}

bool runBody(EditEngine& e, EditOp op, plat::ProgressSink* sink, UndoHooks* hooks) {
    switch (op) {
    case EditOp::Delete: return e.deleteKey();
    case EditOp::Cut: return e.cut();
    case EditOp::Copy: return e.copy();
    case EditOp::Paste: return e.paste();
    case EditOp::Undo: return undoOrRedo(e, false, sink, hooks);
    case EditOp::Redo: return undoOrRedo(e, true, sink, hooks);
    }
    // Reached only for a value outside the enum.
    return false;
}

}  // namespace

int64_t editOpSize(EditEngine& e, EditOp op) {
    LineBuffer& b = e.buffer();
    switch (op) {
    case EditOp::Delete:
    case EditOp::Cut:
    case EditOp::Copy: {
        const Selection& s = e.selection();
        // No active selection or an empty one gives -1, which runEditOp treats as nothing to do.
        if (!s.active() || s.empty()) return -1;
        // Both ends are clamped so rangeLength gets positions inside the buffer.
        const TextPosition from = clampToText(b, s.start());
        const TextPosition to = clampToText(b, s.end());
        return b.rangeLength(from.offset, from.line, to.offset, to.line);
    }
    case EditOp::Paste:
        if (!plat::clipboard().hasText()) return -1;
        return static_cast<int64_t>(plat::clipboardText().size());
    case EditOp::Undo:
        if (!b.undoRing().canUndo()) return -1;
        return undoStepSize(b, true);
    case EditOp::Redo:
        if (!b.undoRing().canRedo()) return -1;
        return undoStepSize(b, false);
    }
    return -1;
}

bool editOpNeedsProgress(EditEngine& e, EditOp op) {
    const bool column = e.selection().active() && e.selection().columnMode();
    // A column selection never gets the dialog, whatever its size.
    if (column && (op == EditOp::Delete || op == EditOp::Cut || op == EditOp::Copy)) return false;
    // The comparison is strict: 9999 bytes runs at once, 10000 bytes runs under the dialog.
    return editOpSize(e, op) > PROGRESS_THRESHOLD;
}

EditOpResult runEditOp(EditEngine& e, EditOp op, UndoHooks* hooks) {
    const int code = static_cast<int>(op);
    // Guards against a value cast from a plain integer: outside 0 ... 5 a message is shown and
    // {false, false} returned.
    if (code < 0 || code > 5) {
        plat::messageBox(QString::fromUtf8(str::PARAMETER_ERROR_EDIT));
        return {};
    }
    // Nothing to do returns {false, false} before any work or dialog.
    if (editOpSize(e, op) < 0) return {};
    if (!editOpNeedsProgress(e, op)) return {runBody(e, op, nullptr, hooks), false};

    // The lambda swaps the buffer's progress callback for one that reports to the dialog's sink,
    // and puts the saved one back afterwards.
    const bool ok = plat::runWithProgress(code, [&e, op, hooks](plat::ProgressSink& sink) {
        LineBuffer& b = e.buffer();
        ProgressCallback saved = b.progress();
        b.setProgress([&sink](int64_t done, int64_t total) { sink.report(done, total); });
        const bool result = runBody(e, op, &sink, hooks);
        // Restored so the buffer's later reports no longer go to this dialog's sink.
        b.setProgress(saved);
        return result;
    });
    // progress is true even when the operation failed.
    return {ok, true};
}

}  // namespace pleko
