#pragma once
// Undo and redo of a line buffer's text history: walks one step of the buffer's UndoRing and applies
// each record through the buffer's insertText/deleteText without recording.
//
// Before a record is applied it is checked against the text: an insertion is removed only when the text
// at its place is exactly the recorded text, and a text is inserted only at a position inside the
// buffer. A record that does not fit stops the walk and clears the history (the records applied so far
// stay applied), so a damaged history never edits the wrong place.
//
// Cost: linear in the bytes of the step's records (each is compared once and applied once).
#include <cstdint>
#include <string_view>

#include "storage/text_position.h"
#include "storage/undo_record.h"

namespace pleko {

class LineBuffer;

// What the buffer cannot replay by itself. Folding and tree edits install their own; the default
// implementation does nothing for folds and refuses tree moves (see each function).
class UndoHooks {
public:
    virtual ~UndoHooks() = default;
    // Collapse the fold region of start kind startKind beginning on line (skipped when no such region
    // is left), then rewrite the fold-state trailer. False when it cannot be done. Default: nothing, true.
    virtual bool collapseFold(LineBuffer& buffer, int startKind, int line);
    // Expand the collapsed region starting on line, then rewrite the trailer. Default: nothing, true.
    virtual bool expandFold(LineBuffer& buffer, int line);
    // A tree record (kinds 14..17), undone (undo = true) or redone; caret receives the position it
    // leaves. Default: kind 14 (whole lines deleted) is replayed like a forward deletion (through
    // applyText); the line moves of kinds 15..17 are refused (false), which clears the history rather than
    // guessing.
    virtual bool applyTreeRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret);
    // A text record (the insertion and deletion kinds, and kind 14), undone or redone. Default:
    // applyTextRecord. A buffer whose line numbers others remember passes the change on here.
    virtual bool applyText(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret);
};

struct UndoOutcome {
    bool moved = false;   // something was undone or redone
    bool more = false;    // a further undo (after undo) or redo (after redo) is possible
    bool failed = false;  // a record did not fit the text; the history was cleared
    int applied = 0;      // records applied
    TextPosition caret;   // where the caret goes (also the buffer's last edit position)
};

// Undoes one step. The caret goes to the step marker's start position (or where the last record left it
// when the step has no marker). progress receives (records done, records in the step) and, for long
// texts, the buffer's own (bytes done, total) reports. hooks null = the default hooks.
UndoOutcome undo(LineBuffer& buffer, const UndoProgress& progress = {}, UndoHooks* hooks = nullptr);
// Redoes one step. The caret goes to the step marker's end position when one was recorded, else where the
// last record left it. Nothing happens when no undone step follows the position.
UndoOutcome redo(LineBuffer& buffer, const UndoProgress& progress = {}, UndoHooks* hooks = nullptr);
// Bytes the next undo (undo = true) or redo would insert: an estimate for choosing the progress dialog.
int64_t undoStepSize(LineBuffer& buffer, bool undo);

// Applies the text change of one insert- or delete-type record (kind 14 counts as a deletion) forwards
// (redo) or backwards (undo). Returns false, changing nothing, when the record does not fit the text.
bool applyTextRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret);

// Where a text inserted at start ends: CR LF, CR and LF each make one line break.
TextPosition endOfInsertedText(TextPosition start, std::string_view text);

}  // namespace pleko
