#pragma once
// UndoRing: the undo history of one line buffer. A ring of CAPACITY records, grouped into steps by marker
// records that callers store before each editing action (setGroup). Recording never allocates for texts
// of up to 15 bytes once the ring's slots exist; slots are allocated as they are first used.
//
// Positions are logical record numbers: they grow with every record and never wrap, so they compare
// correctly across the ring's wrap-around. The reachable history is [oldest(), end()):
//   oldest() <= position() <= end(),  end() - oldest() <= CAPACITY.
// position() is where the next record goes; after an Undo it rests on the marker of the undone step.
// Records from position() on can be redone until a new record is stored, which drops them.
//
// When the ring is full, storing a record drops the oldest step (the records up to the next marker); a
// step that alone fills the whole ring cannot be kept: the history is then cleared and the rest of that
// step is not recorded. The same happens when a record cannot be stored after its edit happened. So an
// Undo never applies a record to a text it does not belong to.
//
// Modified state: every record has a unique stamp; the text state after a position is the stamp of the
// newest edit record before it. markSaved() remembers that state and isModified() compares with it, so
// undoing back to the saved state shows unmodified while undo followed by new edits never does.
// clear() leaves the buffer modified (a caller that has just loaded a text calls markSaved()).
//
// Cost: storing is O(1) amortised (dropping the oldest step walks its records once); undoStep/redoStep
// are linear in the records of the step plus the cost of applying them; stepSize likewise.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "storage/undo_record.h"

namespace pleko {

class UndoRing {
public:
    static constexpr int CAPACITY = 50000;

    // What one undoStep/redoStep did.
    struct StepResult {
        bool moved = false;     // the position moved (something was undone or redone)
        bool more = false;      // a further step can be undone (undoStep) or redone (redoStep)
        bool failed = false;    // a record could not be applied: the walk stopped and the history was cleared
        int applied = 0;        // records applied
        bool hasMarker = false; // the step had a marker (copied below, its text empty)
        UndoRecord marker;
    };
    // Applies one record to the text; returns false when it does not fit the text. It must not record
    // into this ring (records stored while a walk runs are dropped).
    using Apply = std::function<bool(const UndoRecord&)>;

    UndoRing();
    ~UndoRing();
    UndoRing(const UndoRing&) = delete;
    UndoRing& operator=(const UndoRing&) = delete;

    // --- recording -------------------------------------------------------------------------------
    // Step markers. mode 0: store a marker at (x, y) unless a step is open; mode 1: the same and open the
    // step, so that further mode 0/1 calls add nothing until it is closed. The new marker gets flags,
    // y2 = yEnd, x2 = -1, extra1 and extra2. mode 2: the current marker's (x1, y1) become (x, y), extra1
    // too when >= 0, and the step closes. mode 3: its (x2, y2) become (x, y), extra2 too when >= 0, and
    // the step closes. Returns the position before the call.
    int64_t setGroup(int x, int y, int mode, int flags = -1, int yEnd = -1, int extra1 = -1, int extra2 = -1);

    // Closes the open step like mode 3 when it holds records; a step that is still only its marker (the
    // marker is the newest record and the position follows it) is taken out instead, so an edit that
    // changed nothing leaves no step to undo. Returns true when the step was taken out.
    bool closeOrWithdrawStep(int x, int y, int extra2 = -1);

    // Stores an insert- or delete-type record for text changed between (x1, y1) and (x2, y2). A kind of
    // UNDO_STOP_BONUS or more sets the stop bit and has UNDO_STOP_BONUS removed. An empty text records
    // nothing (and returns true). Returns false when the record was not stored: the history was then
    // cleared (unknown kind, out of memory) or is being skipped for a step that overflowed the ring.
    bool recordText(int kind, int x1, int y1, std::string_view text, int x2, int y2);
    // One character: byte1, or byte1 and byte2 when byte2 is not 0.
    bool recordChar(int kind, int x, int y, unsigned char byte1, unsigned char byte2);
    // A record without text (folds 12/13: x1 = fold data index, y1 = line; tree kinds 16/17).
    bool recordPositions(int kind, int x1, int y1, int x2, int y2);
    // Stores a record as given (kind already without the stop bonus); returns the stored record or null
    // when it was not stored (an unknown kind breaks the history as recordText does). The pointer stays
    // valid until the next change of the ring.
    const UndoRecord* store(UndoRecord record);

    // --- replay ----------------------------------------------------------------------------------
    // Walks back from the position over one step, newest record first, calling apply for every record
    // but the marker; the position ends on the marker (or on oldest() when the step has none).
    StepResult undoStep(const Apply& apply, const UndoProgress& progress = {});
    // Walks forward over the step whose marker is at the position, calling apply for every record up to
    // the next marker or the end of the history, where the position then rests.
    StepResult redoStep(const Apply& apply, const UndoProgress& progress = {});
    // Text bytes the next undo (undo = true) would insert or the next redo would insert again: the texts
    // longer than two bytes of delete-type (undo) or insert-type (redo) records, stopping at a marker or at
    // a record with the stop bit. An estimate for choosing the progress dialog.
    int64_t stepSize(bool undo) const;
    int lastApplied() const { return lastApplied_; }

    // --- positions and state ---------------------------------------------------------------------
    int64_t position() const { return head_; }
    // Sets the position when p lies in [oldest(), end()]; returns the position.
    int64_t setPosition(int64_t p);
    int64_t oldest() const { return low_; }
    int64_t end() const { return end_; }
    bool canUndo() const { return head_ > low_; }
    bool canRedo() const { return head_ < end_; }
    bool stepOpen() const { return stepOpen_; }
    // The record at logical position p, or null outside [oldest(), end()).
    const UndoRecord* recordAt(int64_t p) const;
    // Slots allocated so far (at most CAPACITY).
    int allocatedSlots() const { return static_cast<int>(ring_.size()); }

    void markSaved() { savedState_ = currentState(); }
    bool isModified() const { return currentState() != savedState_; }
    // Identity of the text state at the position (equal identities mean equal texts).
    uint64_t currentState() const;

    // Empties the history and releases its texts; the buffer counts as modified afterwards. A step that
    // broke (see recordText) stays skipped until the next marker.
    void clear();

private:
    UndoRecord& slot(int64_t p) { return ring_[static_cast<size_t>(p % CAPACITY)]; }
    const UndoRecord& slot(int64_t p) const { return ring_[static_cast<size_t>(p % CAPACITY)]; }
    bool storeEdit(int kind, int x1, int y1, std::string_view text, int x2, int y2);
    void dropFrom(int64_t from);
    bool dropOldestStep();
    void breakHistory();
    void releaseSlots();
    bool currentMarkerValid() const;

    std::vector<UndoRecord> ring_;   // grows up to CAPACITY; slot of position p is p % CAPACITY
    int64_t head_ = 0;               // position
    int64_t low_ = 0;                // oldest reachable position
    int64_t end_ = 0;                // one past the newest record
    int64_t currentMarker_ = -1;     // position of the marker of the step being built
    uint64_t currentMarkerStamp_ = 0;
    uint64_t stampCounter_ = 0;
    uint64_t baseState_ = 0;         // text state at position oldest()
    uint64_t savedState_ = 0;
    bool stepOpen_ = false;
    bool skipping_ = false;          // the current step broke: its further records are not kept
    bool replaying_ = false;
    int lastApplied_ = 0;
};

}  // namespace pleko
