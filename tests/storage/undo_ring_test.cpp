// The undo ring on its own: steps, positions, wrap-around, overflow, modified state and step sizes.
// Replay is observed through the records handed to the apply callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/undo_ring.h"

namespace pleko {
namespace {

// Texts of the records an undo or redo applied, in order.
struct Applied {
    // The callback always returns true, so a walk never fails through it.
    std::vector<std::string> texts;
    UndoRing::Apply fn() {
        return [this](const UndoRecord& r) {
            texts.push_back(r.text);
            return true;
        };
    }
};

// Each call makes a step of two slots: a marker and one insertion whose end is at offset
// text.size() on the same line.
void typeStep(UndoRing& ring, const std::string& text, int line = 0) {
    ring.setGroup(0, line, 0);
    ASSERT_TRUE(ring.recordText(UNDO_INSERT, 0, line, text, static_cast<int>(text.size()), line));
}

TEST(UndoRingTest, FreshRingHasNothingToUndoOrRedo) {
    UndoRing ring;
    Applied a;
    EXPECT_FALSE(ring.undoStep(a.fn()).moved);
    EXPECT_FALSE(ring.redoStep(a.fn()).moved);
    EXPECT_TRUE(a.texts.empty());
    EXPECT_FALSE(ring.isModified());
    // A fresh ring has no slots allocated.
    EXPECT_EQ(ring.allocatedSlots(), 0);
}

TEST(UndoRingTest, UndoWalksOneStepNewestFirstAndRedoReplaysInOrder) {
    UndoRing ring;
    typeStep(ring, "a");
    // A second marker at slot 2, with x1 set to 5, starts the step of "b" and "c".
    ring.setGroup(5, 0, 0);
    ring.recordText(UNDO_INSERT, 0, 0, "b", 1, 0);
    ring.recordText(UNDO_INSERT, 1, 0, "c", 2, 0);

    Applied u;
    // The walk goes back from slot 5, applies "c" and then "b", and stops on the marker at slot 2.
    UndoRing::StepResult r = ring.undoStep(u.fn());
    EXPECT_EQ(u.texts, (std::vector<std::string>{"c", "b"}));
    EXPECT_TRUE(r.more);
    EXPECT_EQ(r.applied, 2);
    ASSERT_TRUE(r.hasMarker);
    EXPECT_EQ(r.marker.x1, 5);
    EXPECT_EQ(ring.position(), 2);

    r = ring.undoStep(u.fn());
    // The second undo reaches the marker at slot 0, which has no step before it.
    EXPECT_FALSE(r.more);  // the marker reached is the oldest
    EXPECT_FALSE(ring.undoStep(u.fn()).moved);

    Applied d;
    r = ring.redoStep(d.fn());
    EXPECT_TRUE(r.more);
    r = ring.redoStep(d.fn());
    EXPECT_FALSE(r.more);
    // Redo replays the records in the order they were recorded.
    EXPECT_EQ(d.texts, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ring.position(), ring.end());
    EXPECT_FALSE(ring.redoStep(d.fn()).moved);
}

TEST(UndoRingTest, RecordsBeforeTheFirstMarkerFormOneStep) {
    UndoRing ring;
    ring.recordText(UNDO_INSERT, 0, 0, "x", 1, 0);
    ring.recordText(UNDO_INSERT, 1, 0, "y", 2, 0);
    Applied u;
    UndoRing::StepResult r = ring.undoStep(u.fn());
    EXPECT_EQ(u.texts, (std::vector<std::string>{"y", "x"}));
    EXPECT_FALSE(r.hasMarker);
    EXPECT_FALSE(r.more);
    Applied d;
    r = ring.redoStep(d.fn());
    EXPECT_EQ(d.texts, (std::vector<std::string>{"x", "y"}));
}

// Undoing "b" leaves the position at slot 2; typing "c" writes its marker and record over slots 2
// and 3, so end becomes 4 and "b" is lost.
TEST(UndoRingTest, NewRecordAfterUndoDropsTheRedoBranch) {
    UndoRing ring;
    typeStep(ring, "a");
    typeStep(ring, "b");
    Applied a;
    ring.undoStep(a.fn());
    typeStep(ring, "c");
    EXPECT_FALSE(ring.canRedo());
    EXPECT_FALSE(ring.redoStep(a.fn()).moved);
    EXPECT_EQ(ring.position(), ring.end());
    EXPECT_EQ(ring.end(), 4);
}

TEST(UndoRingTest, GroupModesOpenCloseAndFillTheMarker) {
    UndoRing ring;
    // The fourth argument is stored as the flags and the sixth and seventh as extra1 and extra2;
    // the first call creates the marker and returns 0.
    EXPECT_EQ(ring.setGroup(1, 2, 1, 7, 9, 11, 12), 0);
    EXPECT_TRUE(ring.stepOpen());
    // While the step is open, further setGroup calls return 1 and add no marker, whatever their
    // mode.
    EXPECT_EQ(ring.setGroup(3, 3, 0), 1);  // open: no second marker
    EXPECT_EQ(ring.setGroup(3, 3, 1), 1);
    ring.recordText(UNDO_INSERT, 0, 0, "abc", 3, 0);
    // Mode 2 closes the step and writes 4, 5 into x1, y1 and 21 into extra1; the -1 for extra2
    // leaves 12 in place.
    ring.setGroup(4, 5, 2, -1, -1, 21, -1);
    EXPECT_FALSE(ring.stepOpen());
    // Mode 3 writes 6, 7 as the caret after the step; its -1 arguments change nothing.
    ring.setGroup(6, 7, 3, -1, -1, -1, -1);

    const UndoRecord* m = ring.recordAt(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, UNDO_MARKER);
    EXPECT_EQ(m->flags, 7);
    EXPECT_EQ((std::vector<int>{m->x1, m->y1, m->x2, m->y2, m->extra1, m->extra2}),
              (std::vector<int>{4, 5, 6, 7, 21, 12}));
    // Only the marker and "abc" were stored.
    EXPECT_EQ(ring.end(), 2);

    ring.setGroup(8, 8, 0);  // mode 0 never opens
    EXPECT_FALSE(ring.stepOpen());
    const UndoRecord* m2 = ring.recordAt(2);
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(m2->x2, -1);  // no caret after the step until mode 3 says so
    EXPECT_EQ(m2->y2, -1);
}

// A step that has only its marker is taken back out, so end, position and modified state are as
// they were before the step was opened.
TEST(UndoRingTest, CloseOrWithdrawStepTakesOutAStepThatIsOnlyItsMarker) {
    UndoRing ring;
    typeStep(ring, "a");
    ring.markSaved();
    const int64_t end = ring.end();

    ring.setGroup(1, 2, 1, -1, -1, 3);
    ASSERT_TRUE(ring.stepOpen());
    // true means the marker was withdrawn.
    EXPECT_TRUE(ring.closeOrWithdrawStep(4, 5, 6));
    EXPECT_FALSE(ring.stepOpen());
    EXPECT_EQ(ring.end(), end);
    EXPECT_EQ(ring.position(), end);
    EXPECT_FALSE(ring.isModified());
    // The earlier step is still the one an undo takes back.
    Applied u;
    UndoRing::StepResult r = ring.undoStep(u.fn());
    EXPECT_EQ(u.texts, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(r.more);

    // A new step after the withdrawn one opens normally.
    Applied d;
    ring.redoStep(d.fn());
    ring.setGroup(0, 0, 1);
    EXPECT_TRUE(ring.stepOpen());
    ring.recordText(UNDO_INSERT, 0, 0, "b", 1, 0);
    ring.closeOrWithdrawStep(0, 0);
    // The step with "b" is kept: its marker and record add two slots.
    EXPECT_EQ(ring.end(), end + 2);
}

TEST(UndoRingTest, CloseOrWithdrawStepClosesAStepWithRecordsLikeModeThree) {
    UndoRing ring;
    ring.setGroup(1, 2, 1, -1, -1, 3, -1);
    ring.recordText(UNDO_INSERT, 0, 0, "abc", 3, 0);
    // false means the step had records and was kept; its marker gets 4, 5 and 6 as x2, y2 and
    // extra2, as mode 3 would set them.
    EXPECT_FALSE(ring.closeOrWithdrawStep(4, 5, 6));
    EXPECT_FALSE(ring.stepOpen());
    const UndoRecord* m = ring.recordAt(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ((std::vector<int>{m->x1, m->y1, m->extra1, m->x2, m->y2, m->extra2}),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ring.end(), 2);
    EXPECT_TRUE(ring.isModified());
}

// Without an open marker the call takes nothing out, and the redo branch after the position stays
// intact.
TEST(UndoRingTest, CloseOrWithdrawStepWithNoOpenMarkerOnlyClosesAndTakesNothingOut) {
    UndoRing ring;
    typeStep(ring, "a");
    typeStep(ring, "b");
    Applied u;
    ring.undoStep(u.fn());  // the position rests on the newest marker, which is not the step's end
    const int64_t end = ring.end();
    EXPECT_FALSE(ring.closeOrWithdrawStep(0, 0));
    EXPECT_EQ(ring.end(), end);
    EXPECT_TRUE(ring.canRedo());
}

TEST(UndoRingTest, RecordFieldsAndStopBit) {
    struct Row {
        const char* name;
        int kind;
        std::string text;
        int storedKind;
        bool stop;
        int chars;
    };
    // A stop bonus added to the kind is stored as the base kind plus a stop bit; chars() holds one
    // byte as its value, two bytes as first * 256 + second, and 0 for longer texts.
    const Row rows[] = {
        {"single byte", UNDO_INSERT, "a", UNDO_INSERT, false, 'a'},
        {"double-byte pair", UNDO_DELETE_BACKWARD, "\x82\xa0", UNDO_DELETE_BACKWARD, false, 0x82a0},
        {"long text", UNDO_DELETE_FORWARD, "abc\ndef", UNDO_DELETE_FORWARD, false, 0},
        {"stop bonus", UNDO_INSERT + UNDO_STOP_BONUS, "xy", UNDO_INSERT, true, 'x' * 256 + 'y'},
        {"stop bonus on delete", UNDO_DELETE_FORWARD + UNDO_STOP_BONUS, "xyz", UNDO_DELETE_FORWARD, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UndoRing ring;
        ASSERT_TRUE(ring.recordText(row.kind, 1, 2, row.text, 3, 4));
        const UndoRecord* r = ring.recordAt(0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, row.storedKind);
        EXPECT_EQ(r->hasStopBit(), row.stop);
        EXPECT_EQ(r->text, row.text);
        EXPECT_EQ(r->chars(), row.chars);
        EXPECT_EQ((std::vector<int>{r->x1, r->y1, r->x2, r->y2}), (std::vector<int>{1, 2, 3, 4}));
    }
}

TEST(UndoRingTest, RecordCharPacksOneOrTwoBytes) {
    UndoRing ring;
    // A second byte of 0 stores a one-byte text.
    ring.recordChar(UNDO_INSERT, 0, 0, 0x88, 0x9f);
    ring.recordChar(UNDO_DELETE_FORWARD, 0, 0, 'q', 0);
    EXPECT_EQ(ring.recordAt(0)->text, "\x88\x9f");
    EXPECT_EQ(ring.recordAt(1)->text, "q");
}

TEST(UndoRingTest, UnreplayableRecordClearsTheHistoryAndSkipsTheRestOfItsStep) {
    // None of these kinds can be recorded; for each one the test checks that the history is
    // cleared.
    const int kinds[] = {UNDO_MARKER, 5, 6, 11, UNDO_STOP_BONUS, 40};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        UndoRing ring;
        typeStep(ring, "a");
        ring.markSaved();
        ring.setGroup(0, 0, 0);
        // Recording fails, the history goes, and isModified turns true even though "a" was just
        // saved.
        EXPECT_FALSE(ring.recordText(kind, 0, 0, "zz", 2, 0));
        EXPECT_FALSE(ring.canUndo());
        EXPECT_TRUE(ring.isModified());
        // The step that failed refuses its later records until setGroup starts a new step.
        EXPECT_FALSE(ring.recordText(UNDO_INSERT, 0, 0, "b", 1, 0));  // same step: skipped
        EXPECT_FALSE(ring.canUndo());
        typeStep(ring, "c");  // a new step records again
        EXPECT_TRUE(ring.canUndo());
    }
}

TEST(UndoRingTest, EmptyTextRecordsNothing) {
    UndoRing ring;
    // Empty text counts as a success but stores nothing.
    EXPECT_TRUE(ring.recordText(UNDO_INSERT, 0, 0, "", 0, 0));
    EXPECT_EQ(ring.end(), 0);
}

TEST(UndoRingTest, PositionQueriesAndSetPosition) {
    UndoRing ring;
    typeStep(ring, "a");
    typeStep(ring, "b");
    // Two typeSteps fill slots 0 to 3, so the position is 4.
    EXPECT_EQ(ring.position(), 4);
    EXPECT_EQ(ring.setPosition(2), 2);
    // An out-of-range position leaves the position unchanged and returns the current one.
    EXPECT_EQ(ring.setPosition(9), 2);   // beyond the newest record
    EXPECT_EQ(ring.setPosition(-1), 2);
    // recordAt returns null outside the stored slots, and end itself is outside them.
    EXPECT_EQ(ring.recordAt(4), nullptr);
    EXPECT_EQ(ring.recordAt(-1), nullptr);
}

// Fills the ring with steps of `perStep` records (marker included) until `records` were stored.
void fillSteps(UndoRing& ring, int64_t records, int perStep) {
    // n counts slots: every perStep-th slot is a marker and the others are records, so perStep 5
    // gives a marker and four records per step.
    for (int64_t n = 0; n < records; ++n) {
        if (n % perStep == 0) {
            ring.setGroup(0, 0, 0);
        } else {
            ring.recordText(UNDO_INSERT, 0, 0, "t" + std::to_string(n), 1, 0);
        }
    }
}

TEST(UndoRingTest, WrapAroundDropsTheStepThatLostItsMarker) {
    UndoRing ring;
    const int perStep = 7;  // does not divide the capacity, so the overwritten step is cut in its middle
    // The first 10 slots are overwritten, and so is part of the step that starts at slot 7, which
    // loses its marker.
    fillSteps(ring, UndoRing::CAPACITY + 10, perStep);
    EXPECT_EQ(ring.allocatedSlots(), UndoRing::CAPACITY);
    EXPECT_LE(ring.end() - ring.oldest(), UndoRing::CAPACITY);
    ASSERT_NE(ring.recordAt(ring.oldest()), nullptr);
    EXPECT_TRUE(ring.recordAt(ring.oldest())->isMarker());
    // The oldest reachable slot must be a marker on a step boundary, past the step that lost its
    // marker.
    EXPECT_EQ(ring.oldest() % perStep, 0);
    EXPECT_GT(ring.oldest(), 10);

    // Undo every step: each walk stops at a marker; the oldest complete step is the last one undone.
    int steps = 0;
    int64_t applied = 0;
    UndoRing::StepResult r;
    do {
        // The callback fails for anything other than an insertion, so a marker handed to it would
        // fail the walk.
        r = ring.undoStep([](const UndoRecord& rec) { return rec.kind == UNDO_INSERT; });
        ASSERT_TRUE(r.moved);
        ASSERT_FALSE(r.failed);
        ASSERT_TRUE(r.hasMarker);
        applied += r.applied;
        ++steps;
    } while (r.more);
    EXPECT_EQ(ring.position(), ring.oldest());
    // Every reachable slot is a record except one marker per step, so applied = (end - oldest) -
    // steps.
    EXPECT_EQ(applied, (ring.end() - ring.oldest()) - steps);
    EXPECT_FALSE(ring.undoStep({}).moved);
}

TEST(UndoRingTest, WrappedRingStillRedoesToTheEnd) {
    UndoRing ring;
    fillSteps(ring, UndoRing::CAPACITY * 2 + 3, 10);
    const int64_t end = ring.end();
    while (ring.undoStep({}).more) {
    }
    int redone = 0;
    while (ring.redoStep({}).more) ++redone;
    EXPECT_EQ(ring.position(), end);
    EXPECT_GT(redone, 0);
}

TEST(UndoRingTest, StepLargerThanTheRingClearsTheHistoryAndStaysModified) {
    UndoRing ring;
    typeStep(ring, "before");
    ring.markSaved();
    ring.setGroup(0, 0, 0);
    int stored = 0;
    for (int i = 0; i < 60000; ++i) {
        if (ring.recordText(UNDO_INSERT, 0, 0, "x", 1, 0)) ++stored;
    }
    // The step's records fill the ring before it ends, so some of them are refused; stored counts
    // the accepted ones.
    EXPECT_LT(stored, UndoRing::CAPACITY);
    EXPECT_FALSE(ring.canUndo());
    // The saved state is gone with the history, so the ring stays modified.
    EXPECT_TRUE(ring.isModified());
    int calls = 0;
    EXPECT_FALSE(ring.undoStep([&](const UndoRecord&) { return ++calls, true; }).moved);
    EXPECT_EQ(calls, 0);

    typeStep(ring, "after");  // the next step is recorded normally
    Applied a;
    EXPECT_TRUE(ring.undoStep(a.fn()).moved);
    EXPECT_EQ(a.texts, std::vector<std::string>{"after"});
    // The saved state cannot come back, so undoing "after" still leaves the ring modified.
    EXPECT_TRUE(ring.isModified());
}

TEST(UndoRingTest, OpenStepOverflowSkipsItsLaterActions) {
    UndoRing ring;
    ring.setGroup(0, 0, 1);
    for (int i = 0; i < UndoRing::CAPACITY; ++i) ring.recordText(UNDO_INSERT, 0, 0, "x", 1, 0);
    EXPECT_FALSE(ring.canUndo());
    // Mode 0 adds no marker while the step is open, so "y" still belongs to the overflowed step
    // and is refused.
    ring.setGroup(0, 0, 0);  // the next action of the still open step
    EXPECT_FALSE(ring.recordText(UNDO_INSERT, 0, 0, "y", 1, 0));
    // Mode 3 closes the overflowed step, after which typeStep records normally.
    ring.setGroup(0, 0, 3);
    typeStep(ring, "z");
    EXPECT_TRUE(ring.canUndo());
}

TEST(UndoRingTest, ModifiedStateFollowsTheSavedRecord) {
    struct Row {
        const char* name;
        void (*script)(UndoRing&);
        bool modified;
    };
    // Each script starts from "a" and "b" typed and then saved.
    const Row rows[] = {
        {"just saved", [](UndoRing&) {}, false},
        {"one edit", [](UndoRing& r) { typeStep(r, "x"); }, true},
        {"edit and undo", [](UndoRing& r) { typeStep(r, "x"); r.undoStep({}); }, false},
        {"undo past the save", [](UndoRing& r) { r.undoStep({}); }, true},
        {"undo and redo", [](UndoRing& r) { r.undoStep({}); r.redoStep({}); }, false},
        {"undo then a new edit of the same size",
         [](UndoRing& r) { r.undoStep({}); typeStep(r, "b"); }, true},
        {"undo, new edit, undo again", [](UndoRing& r) { r.undoStep({}); typeStep(r, "b"); r.undoStep({}); },
         true},
        {"an empty step changes no text", [](UndoRing& r) { r.setGroup(0, 0, 0); }, false},
        {"cleared", [](UndoRing& r) { r.clear(); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UndoRing ring;
        typeStep(ring, "a");
        typeStep(ring, "b");
        ring.markSaved();
        row.script(ring);
        EXPECT_EQ(ring.isModified(), row.modified);
    }
}

TEST(UndoRingTest, SavedStateSurvivesWrapAround) {
    UndoRing ring;
    typeStep(ring, "a");
    ring.markSaved();
    // Wrapping overwrites the saved step, and no undo can reach it again.
    fillSteps(ring, UndoRing::CAPACITY + 100, 5);  // the saved step is dropped from the history
    EXPECT_TRUE(ring.isModified());
    while (ring.undoStep({}).more) {
    }
    EXPECT_TRUE(ring.isModified());  // the oldest reachable state is newer than the save

    UndoRing ring2;
    fillSteps(ring2, UndoRing::CAPACITY + 100, 5);
    ring2.markSaved();
    // Six more steps of five slots follow the save, so undoing them walks back to the saved state.
    fillSteps(ring2, 30, 5);
    // The loop stops at the saved state or when no older step is left.
    while (ring2.undoStep({}).more && ring2.isModified()) {
    }
    EXPECT_FALSE(ring2.isModified());
}

TEST(UndoRingTest, StepSizeCountsLongTextsOfTheNextStep) {
    UndoRing ring;
    ring.setGroup(0, 0, 0);
    ring.recordText(UNDO_DELETE_FORWARD, 0, 0, "abcdef", 0, 1);  // 6, counted for undo
    ring.recordText(UNDO_INSERT, 0, 0, "0123456789", 10, 0);     // 10, counted for redo
    ring.recordText(UNDO_DELETE_BACKWARD, 0, 0, "ab", 0, 0);     // packed: not counted
    ring.recordText(UNDO_REPLACE_DELETE_LAST, 0, 0, "wxyz", 0, 0);
    // Undo would put back the deleted "abcdef" (6) and "wxyz" (4): 6 + 4 = 10 bytes.
    EXPECT_EQ(ring.stepSize(true), 10);
    EXPECT_EQ(ring.stepSize(false), 0);
    ring.undoStep({});
    EXPECT_EQ(ring.stepSize(true), 0);
    // After the undo, the next step to redo inserts the 10 bytes of "0123456789".
    EXPECT_EQ(ring.stepSize(false), 10);

    UndoRing stops;
    stops.setGroup(0, 0, 0);
    stops.recordText(UNDO_DELETE_FORWARD, 0, 0, "aaaa", 0, 0);
    stops.recordText(UNDO_DELETE_FORWARD + UNDO_STOP_BONUS, 0, 1, "bbbb", 0, 0);
    stops.recordText(UNDO_DELETE_FORWARD, 0, 2, "ccccc", 0, 0);
    // The count starts from the newest record: "ccccc" adds 5, the stop bit on "bbbb" ends the
    // walk, and "aaaa" is never reached.
    EXPECT_EQ(stops.stepSize(true), 5);  // stops at the record with the stop bit
}

TEST(UndoRingTest, FailedApplyStopsTheWalkAndClearsTheHistory) {
    UndoRing ring;
    typeStep(ring, "a");
    ring.setGroup(0, 0, 0);
    ring.recordText(UNDO_INSERT, 0, 0, "b", 1, 0);
    ring.recordText(UNDO_INSERT, 0, 0, "c", 1, 0);
    int calls = 0;
    // The first call succeeds and the second fails, so exactly one record is applied before the
    // walk stops.
    UndoRing::StepResult r = ring.undoStep([&](const UndoRecord&) { return ++calls < 2; });
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.applied, 1);
    EXPECT_FALSE(ring.canUndo());
    // After a failed replay, both undo and redo are gone.
    EXPECT_FALSE(ring.canRedo());
    EXPECT_TRUE(ring.isModified());
}

TEST(UndoRingTest, RecordingDuringReplayIsDropped) {
    UndoRing ring;
    typeStep(ring, "a");
    ring.undoStep([&](const UndoRecord&) {
        // A record made inside the apply callback is refused.
        EXPECT_FALSE(ring.recordText(UNDO_INSERT, 0, 0, "nested", 6, 0));
        return true;
    });
    // end stays at the two slots of the step being undone, and its redo remains available.
    EXPECT_EQ(ring.end(), 2);
    EXPECT_TRUE(ring.canRedo());
}

TEST(UndoRingTest, ProgressCountsTheRecordsOfTheStep) {
    UndoRing ring;
    ring.setGroup(0, 0, 0);
    for (int i = 0; i < 5; ++i) ring.recordText(UNDO_INSERT, 0, 0, "x", 1, 0);
    std::vector<std::pair<int64_t, int64_t>> seen;
    ring.undoStep({}, [&](int64_t done, int64_t total) { seen.emplace_back(done, total); });
    // One report per record of the step, the marker not counted, so total is 5.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back(), (std::pair<int64_t, int64_t>{5, 5}));
    seen.clear();
    ring.redoStep({}, [&](int64_t done, int64_t total) { seen.emplace_back(done, total); });
    ASSERT_EQ(seen.size(), 5u);
    // Redo counts up from 1 of 5 as it replays each record.
    EXPECT_EQ(seen.front(), (std::pair<int64_t, int64_t>{1, 5}));
}

TEST(UndoRingTest, ClearEmptiesAndReleasesSlots) {
    UndoRing ring;
    fillSteps(ring, 10000, 4);
    ring.clear();
    // After clear, position and end start again from 0, and every slot is released.
    EXPECT_EQ(ring.position(), 0);
    EXPECT_EQ(ring.end(), 0);
    EXPECT_FALSE(ring.canUndo());
    EXPECT_EQ(ring.allocatedSlots(), 0);
    typeStep(ring, "again");
    // A cleared ring records new steps as before.
    EXPECT_TRUE(ring.canUndo());
}

}  // namespace
}  // namespace pleko
