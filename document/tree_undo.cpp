/*
 * Undoes and redoes tree-pane steps in the document buffer's undo ring, and opens and closes those
 * steps around a tree edit. undoTree and redoTree both go through walk. walk hands the ring's undo
 * or redo a CheckedTreeReplay, which forwards each record to the document's SubtreeUndoHooks and
 * keeps every record it applied, so a failed walk can be reversed before the ring is cleared. The
 * step marker's two selections are read back after the walk. The tree-undo-running flag is set
 * only inside walk and makes openTreeStep and closeTreeStep do nothing while records are replayed.
 */
#include "document/tree_undo.h"

#include <string>
#include <vector>

#include "document/document.h"
#include "platform/core/message_box.h"
#include "storage/undo_replay.h"
#include "storage/undo_ring.h"

namespace pleko {

namespace {

// The document's replay hooks, keeping every record they applied so a walk that meets a record not
// fitting the text can be taken back; a text record that does not fit is reported.
class CheckedTreeReplay : public UndoHooks {
public:
    explicit CheckedTreeReplay(Document& doc) : doc_(doc), inner_(doc.undoHooks()) {}

    // A text record the inner hooks refuse is reported and not kept, so rollBack reverses only
    // records that changed the buffer.
    bool applyText(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) override {
        if (!inner_.applyText(buffer, record, undo, caret)) {
            plat::messageBoxCp932("data error ! ( UndoTreeSub )");
            return false;
        }
        applied_.push_back(record);
        return true;
    }
    bool applyTreeRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) override {
        // Line deletions go through applyText, so a misfit is reported like any text record.
        if (record.kind == UNDO_TREE_DELETE_LINES) return applyText(buffer, record, undo, caret);
        if (!inner_.applyTreeRecord(buffer, record, undo, caret)) return false;
        applied_.push_back(record);
        return true;
    }

    // Applies the records applied so far the other way, newest first.
    void rollBack(bool undo) {
        LineBuffer& buffer = doc_.documentBuffer();
        TextPosition caret;
        buffer.beginEdit();
        for (auto it = applied_.rbegin(); it != applied_.rend(); ++it) {
            // Each record goes back through the same hook path it came in by, in the opposite
            // direction: tree kinds other than line deletion as tree records, the rest as text.
            const bool ok = isTreeKind(it->kind) && it->kind != UNDO_TREE_DELETE_LINES
                                ? inner_.applyTreeRecord(buffer, *it, !undo, caret)
                                : inner_.applyText(buffer, *it, !undo, caret);
            if (!ok) break;  // the text is no longer the walk's: leave it to the rebuild's checks
        }
        buffer.endEdit();
        applied_.clear();
    }

private:
    Document& doc_;
    SubtreeUndoHooks inner_;
    std::vector<UndoRecord> applied_;
};

TreeUndoResult walk(Document& doc, const UndoProgress& progress, bool undo) {
    TreeUndoResult result;
    LineBuffer& buffer = doc.documentBuffer();
    CheckedTreeReplay hooks(doc);
    // Set before the replay so the edits it makes open and close no steps of their own.
    doc.setTreeUndoRunning(true);
    const UndoOutcome out = undo ? pleko::undo(buffer, progress, &hooks) : pleko::redo(buffer, progress, &hooks);
    if (out.failed) {
        // Reverses the part of the step already applied before the history is dropped, so no
        // record is left that refers to the half-replayed text.
        hooks.rollBack(undo);
        plat::messageBoxCp932(undo ? "data error ! ( UndoTree )" : "data error ! ( RedoTree )");
        buffer.undoRing().clear();
    }
    doc.setTreeUndoRunning(false);
    // A failed walk reports neither a move nor further steps.
    result.moved = out.moved && !out.failed;
    result.more = out.more && !out.failed;
    result.failed = out.failed;
    if (out.moved) {
        buffer.setLastEditPosition({0, buffer.lastEditPosition().line});
        doc.countTreeStep();
    }
    doc.refreshModified();
    return result;
}

}  // namespace

TreeStepSelection stepSelectionOf(const SelectionState& state) noexcept {
    if (state.mirror) return {state.mirrorTopLine, state.mirrorItemLine, state.occurrence};
    return {state.itemLine, -1, 0};
}

SelectionState selectionOfStep(const TreeStepSelection& step) noexcept {
    SelectionState state;
    state.linkTopLine = -1;
    if (step.mirrorLine >= 0) {
        state.mirror = true;
        state.itemLine = -1;
        state.mirrorTopLine = step.line;
        state.mirrorItemLine = step.mirrorLine;
        state.occurrence = step.occurrence;
    } else {
        state.itemLine = step.line;
        state.mirrorTopLine = -1;
        state.mirrorItemLine = -1;
        state.occurrence = 0;
    }
    return state;
}

void openTreeStep(Document& doc, const TreeStepSelection& before) {
    // During a walk the replayed edits must not start or close steps.
    if (doc.treeUndoRunning()) return;
    doc.documentBuffer().undoRing().setGroup(before.mirrorLine, before.line, 1, -1, -1, before.occurrence, -1);
    doc.countTreeStep();
}

void closeTreeStep(Document& doc, const TreeStepSelection& after) {
    if (doc.treeUndoRunning()) return;
    doc.documentBuffer().undoRing().closeOrWithdrawStep(after.mirrorLine, after.line, after.occurrence);
    doc.countTreeStep();
}

TreeUndoResult undoTree(Document& doc, const UndoProgress& progress) {
    // The marker the walk ends on holds the selection before the step.
    UndoRing& ring = doc.documentBuffer().undoRing();
    TreeUndoResult result = walk(doc, progress, true);
    if (!result.moved) return result;
    // After an undo the position rests on the step's opening marker, whose first side is read as
    // line y1, mirror line x1, occurrence extra1, with a negative extra1 read as 0: y1 10, x1 14,
    // extra1 -1 gives {10, 14, 0}.
    if (const UndoRecord* marker = ring.recordAt(ring.position()); marker && marker->isMarker()) {
        result.hasSelection = marker->y1 >= 0;
        result.selection = {marker->y1, marker->x1, marker->extra1 >= 0 ? marker->extra1 : 0};
    }
    return result;
}

TreeUndoResult redoTree(Document& doc, const UndoProgress& progress) {
    // The marker at the position starts the step about to be redone and holds the selection after it.
    UndoRing& ring = doc.documentBuffer().undoRing();
    UndoRecord marker;
    // Copied before the walk, because redoing moves the position past this marker.
    if (const UndoRecord* m = ring.recordAt(ring.position()); m && m->isMarker()) marker = *m;
    TreeUndoResult result = walk(doc, progress, false);
    if (!result.moved || !marker.isMarker()) return result;
    // The marker's second side holds the after-selection; a negative y2 means none was stored.
    result.hasSelection = marker.y2 >= 0;
    result.selection = {marker.y2, marker.x2, marker.extra2 >= 0 ? marker.extra2 : 0};
    return result;
}

}  // namespace pleko
