// Undo and redo on a real line buffer: recorded edits are replayed and whole text dumps compared.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "storage/line_buffer.h"
#include "storage/undo_replay.h"
#include "storage/undo_ring.h"

namespace pleko {
namespace {

// The lines of the buffer joined by '|', newlines shown as "\n".
std::string dump(const LineBuffer& b) {
    // Each line's view includes its own newline, which is written as the two characters backslash
    // and n, and lines are joined by '|'; for example the text "a\nb\nc" dumps as "a\\n|b\\n|c".
    std::string out;
    for (int i = 0; i < b.lineCount(); ++i) {
        if (i > 0) out += '|';
        for (char c : b.lineView(i)) {
            if (c == '\n') {
                out += "\\n";
            } else {
                out += c;
            }
        }
    }
    return out;
}

// The loaded text is marked as saved, so a test that undoes every step it made expects
// isModified() to be false again.
void load(LineBuffer& b, std::string_view text) {
    b.reset(false);
    ASSERT_TRUE(b.readBytes(text));
    b.undoRing().markSaved();
}

// One edit of a step, recorded with its undo kind.
struct Edit {
    // The op decides which fields are used: Insert reads x1, y1 and text; InsertLine reads y1 as
    // the line to insert before, plus text; Delete reads the range from (x1, y1) to (x2, y2).
    enum Op { Insert, Delete, InsertLine } op;
    int x1, y1;
    std::string text;  // Insert
    int x2, y2;        // Delete
    // The undo kind is passed unchanged to the buffer call, so stop-bonus and replace kinds can be
    // tested through the same helpers.
    int kind;
};

// The unused end coordinates are zero; kind defaults to a plain insertion.
Edit ins(int x, int y, std::string text, int kind = UNDO_INSERT) {
    return {Edit::Insert, x, y, std::move(text), 0, 0, kind};
}
// x1 is always 0 because a whole line is inserted before line `before`.
Edit line(int before, std::string text) {
    return {Edit::InsertLine, 0, before, std::move(text), 0, 0, UNDO_INSERT};
}
// text stays empty because the buffer takes the deleted bytes from its own text.
Edit del(int x1, int y1, int x2, int y2, int kind = UNDO_DELETE_FORWARD) {
    return {Edit::Delete, x1, y1, {}, x2, y2, kind};
}

// A failed ASSERT here returns only from apply and not from the test, so the caller goes on and
// its later text comparison reports the mismatch.
void apply(LineBuffer& b, const Edit& e) {
    if (e.op == Edit::Insert) {
        // insertText signals failure with a negative offset in the position it returns.
        ASSERT_GE(b.insertText(e.x1, e.y1, e.text, e.kind).offset, 0);
    } else if (e.op == Edit::InsertLine) {
        ASSERT_GE(b.insertLine(e.y1, e.text, false, e.kind), 0);
    } else {
        ASSERT_TRUE(b.deleteText(e.x1, e.y1, e.x2, e.y2, e.kind));
    }
}

// Records the dump after every step, undoes the steps back to the loaded text one at a time, then
// redoes them all, comparing each state on the way.
TEST(UndoReplayTest, StepsUndoAndRedoToTheSameTexts) {
    struct Row {
        const char* name;
        std::string initial;
        std::vector<std::vector<Edit>> steps;
    };
    // Each inner vector is one step made of one or more edits under a single marker, so the
    // replacement pair, indent and mixed rows check that one undo takes back every record of its
    // step together.
    const Row rows[] = {
        {"typing a double-byte character", "ab", {{ins(1, 0, "\x82\xa0")}}},
        {"typing characters as separate steps", "", {{ins(0, 0, "x")}, {ins(1, 0, "y")}, {ins(2, 0, "\n")}}},
        {"forward delete across lines", "ab\ncd\nef", {{del(1, 0, 1, 2)}}},
        {"backward delete of a newline", "ab\ncd", {{del(2, 0, 0, 1, UNDO_DELETE_BACKWARD)}}},
        {"paste with CR LF and lone CR", "xy", {{ins(1, 0, "1\r\n2\r3\n4")}}},
        {"paste ending in a line break", "xy", {{ins(2, 0, "p\r\n")}}},
        {"replacement pair", "hello world",
         {{del(6, 0, 11, 0, UNDO_REPLACE_DELETE_FIRST), ins(6, 0, "there\nyou", UNDO_REPLACE_INSERT_FIRST)}}},
        {"indent of three lines", "a\nb\nc",
         {{ins(0, 0, "\t", UNDO_REPLACE_INSERT_FIRST), ins(0, 1, "\t"), ins(0, 2, "\t", UNDO_REPLACE_INSERT_LAST)}}},
        {"delete everything", "one\ntwo\nthree", {{del(0, 0, 5, 2)}}},
        {"whole lines inserted in the middle and at the end", "a\nb", {{line(1, "mid")}, {line(3, "end")}}},
        {"stop bonus kinds replay like their base", "ab\ncd",
         {{ins(1, 0, "X", UNDO_INSERT + UNDO_STOP_BONUS), del(0, 1, 1, 1, UNDO_DELETE_FORWARD + UNDO_STOP_BONUS)}}},
        {"mixed steps", "line1\nline2\nline3",
         {{ins(5, 0, " more")}, {del(0, 1, 0, 2)}, {ins(0, 0, "top\n"), del(0, 2, 2, 2, UNDO_DELETE_BACKWARD)}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LineBuffer b;
        load(b, row.initial);
        // states[0] is the loaded text and states[k] is the text after step k.
        std::vector<std::string> states{dump(b)};
        for (const auto& step : row.steps) {
            // Mode 0 puts a new marker before each step's edits without leaving the step open, so
            // every step is undone on its own.
            b.undoRing().setGroup(0, 0, 0);
            for (const Edit& e : step) apply(b, e);
            states.push_back(dump(b));
        }
        for (size_t k = row.steps.size(); k > 0; --k) {
            UndoOutcome u = undo(b);
            EXPECT_TRUE(u.moved);
            EXPECT_FALSE(u.failed);
            // Each Edit records exactly one entry, so applied equals the edit count of the step;
            // the indent row, for example, applies 3.
            EXPECT_EQ(u.applied, static_cast<int>(row.steps[k - 1].size()));
            // more stays true while an older step remains; undoing step 1 leaves nothing behind
            // it.
            EXPECT_EQ(u.more, k > 1);
            EXPECT_EQ(dump(b), states[k - 1]) << "after undoing step " << k;
            std::string why;
            // On failure checkInvariants writes its reason into why, which is then printed with
            // the failure.
            EXPECT_TRUE(b.checkInvariants(&why)) << why;
        }
        // With every step undone, the ring rests on the state that load marked as saved.
        EXPECT_FALSE(undo(b).moved);
        EXPECT_FALSE(b.undoRing().isModified());
        // Redo walks forward to states[k]; more is false only after the last step.
        for (size_t k = 1; k <= row.steps.size(); ++k) {
            UndoOutcome r = redo(b);
            EXPECT_TRUE(r.moved);
            EXPECT_EQ(r.more, k < row.steps.size());
            EXPECT_EQ(dump(b), states[k]) << "after redoing step " << k;
        }
        EXPECT_FALSE(redo(b).moved);
        // The final text is a state other than the saved one.
        EXPECT_TRUE(b.undoRing().isModified());
    }
}

TEST(UndoReplayTest, DoubleByteCharacterIsOneRecordOfTwoBytes) {
    LineBuffer b;
    load(b, "ab");
    // The marker takes slot 0, so the single record of the insertion is at slot 1.
    b.undoRing().setGroup(1, 0, 0);
    b.insertText(1, 0, "\x88\x9f", UNDO_INSERT);
    const UndoRecord* r = b.undoRing().recordAt(1);
    ASSERT_NE(r, nullptr);
    // chars() packs the two bytes with the first one high: 0x88 * 256 + 0x9f = 0x889f.
    EXPECT_EQ(r->chars(), 0x889f);
    undo(b);
    EXPECT_EQ(dump(b), "ab");
}

// Checks where undo and redo leave the caret, both in the returned outcome and in the buffer's
// last edit position.
TEST(UndoReplayTest, CaretAfterUndoAndRedo) {
    struct Row {
        const char* name;
        std::string initial;
        bool marker;  // a step marker with the caret before (1, 0) and, via mode 3, after (7, 7)
        Edit edit;
        TextPosition afterUndo;
        TextPosition afterRedo;
    };
    const Row rows[] = {
        {"marker decides both", "ab\ncd", true, ins(1, 1, "XY"), {1, 0}, {7, 7}},
        {"insert without marker", "ab\ncd", false, ins(1, 1, "X\nY"), {1, 1}, {1, 2}},
        {"insert keeping the caret", "ab\ncd", false, ins(1, 1, "XY", UNDO_INSERT_KEEP_CARET), {1, 1}, {1, 1}},
        {"forward delete stays", "ab\ncd\nef", false, del(1, 0, 1, 1), {1, 0}, {1, 0}},
        {"backward delete goes after the text", "ab\ncd\nef", false, del(1, 0, 1, 1, UNDO_DELETE_BACKWARD), {1, 1},
         {1, 0}},
        {"replacement deletion as forward delete", "abc", false, del(0, 0, 2, 0, UNDO_REPLACE_DELETE_LAST), {0, 0},
         {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LineBuffer b;
        load(b, row.initial);
        // Rows without a marker rely on records made before the first marker forming a single
        // step.
        if (row.marker) b.undoRing().setGroup(1, 0, 0);
        apply(b, row.edit);
        // Mode 3 closes the step and stores (7, 7) as the marker's caret after the step.
        if (row.marker) b.undoRing().setGroup(7, 7, 3);
        EXPECT_EQ(undo(b).caret, row.afterUndo);
        EXPECT_EQ(b.lastEditPosition(), row.afterUndo);
        EXPECT_EQ(redo(b).caret, row.afterRedo);
        EXPECT_EQ(b.lastEditPosition(), row.afterRedo);
    }
}

// After both insertions are undone, typing "Z" drops the redo branch; redo then does nothing, and
// undoing "Z" lands back on the saved "abc".
TEST(UndoReplayTest, UndoThenTypingMakesRedoDoNothing) {
    LineBuffer b;
    load(b, "abc");
    b.undoRing().setGroup(3, 0, 0);
    b.insertText(3, 0, "d", UNDO_INSERT);
    b.undoRing().setGroup(4, 0, 0);
    b.insertText(4, 0, "e", UNDO_INSERT);
    undo(b);
    undo(b);
    b.undoRing().setGroup(3, 0, 0);
    b.insertText(3, 0, "Z", UNDO_INSERT);
    const std::string before = dump(b);
    UndoOutcome r = redo(b);
    EXPECT_FALSE(r.moved);
    EXPECT_EQ(dump(b), before);
    EXPECT_TRUE(b.undoRing().isModified());
    undo(b);
    EXPECT_EQ(dump(b), "abc");
    EXPECT_FALSE(b.undoRing().isModified());
}

// A buffer that was never loaded has an empty history in both directions.
TEST(UndoReplayTest, UndoOnAFreshBufferDoesNothing) {
    LineBuffer b;
    UndoOutcome u = undo(b);
    EXPECT_FALSE(u.moved);
    EXPECT_FALSE(u.more);
    EXPECT_FALSE(redo(b).moved);
}

TEST(UndoReplayTest, RecordThatNoLongerFitsTheTextClearsTheHistory) {
    LineBuffer b;
    load(b, "hello\nworld");
    b.undoRing().setGroup(0, 0, 0);
    // This insertion is the only recorded change; the two later calls pass no undo kind.
    b.insertText(5, 0, " there", UNDO_INSERT);
    b.deleteText(0, 0, 11, 0);  // an unrecorded change under the history's feet
    b.insertText(0, 0, "other text");
    const std::string before = dump(b);
    UndoOutcome u = undo(b);
    EXPECT_TRUE(u.failed);
    EXPECT_EQ(dump(b), before);
    EXPECT_FALSE(b.undoRing().canUndo());
    EXPECT_TRUE(b.undoRing().isModified());
}

// One step with 60000 records overflows the ring: every edit still reaches the text, but the
// history is cleared and undo cannot move.
TEST(UndoReplayTest, SixtyThousandRecordsInOneStepClearTheHistory) {
    LineBuffer b;
    load(b, "start");
    b.undoRing().setGroup(0, 0, 0);
    for (int i = 0; i < 60000; ++i) b.insertText(0, i, "x\n", UNDO_INSERT);
    EXPECT_EQ(b.lineCount(), 60001);
    EXPECT_FALSE(b.undoRing().canUndo());
    EXPECT_TRUE(b.undoRing().isModified());
    const std::string last = b.lineText(60000);
    EXPECT_FALSE(undo(b).moved);
    EXPECT_EQ(b.lineCount(), 60001);
    EXPECT_EQ(b.lineText(60000), last);

    b.undoRing().setGroup(0, 0, 0);  // the next step records normally
    b.insertText(0, 0, "new ", UNDO_INSERT);
    EXPECT_TRUE(undo(b).moved);
    EXPECT_EQ(b.lineText(0), "x");
}

TEST(UndoReplayTest, WrapAroundKeepsEveryReachableStepExact) {
    LineBuffer b;
    load(b, "");
    // The records are appended in order, so the text after step k is the prefix model[0,
    // lengths[k]).
    std::string model;                // every step appends, so each state is a prefix of the final text
    std::vector<size_t> lengths{0};   // model length after each step
    // end follows the position insertText returns after each insertion, so every character is
    // appended at the end of the text.
    TextPosition end{0, 0};
    // Steps of three records (a marker and two characters), so the ring wraps in the middle of a step.
    const int steps = UndoRing::CAPACITY / 3 + 500;
    for (int s = 0; s < steps; ++s) {
        b.undoRing().setGroup(end.offset, end.line, 0);
        for (int c = 0; c < 2; ++c) {
            const int n = 2 * s + c;
            std::string t(1, static_cast<char>('a' + n % 26));
            // Every tenth character is followed by a newline, so some records hold two bytes and
            // the text spreads over many lines.
            if (n % 10 == 9) t += '\n';
            end = b.insertText(end.offset, end.line, t, UNDO_INSERT);
            model += t;
        }
        lengths.push_back(model.size());
    }
    // Both sides are dumped from a buffer that read the same bytes, so the comparison does not
    // depend on how readBytes splits lines.
    auto textOf = [](std::string_view bytes) {
        LineBuffer m;
        m.readBytes(bytes);
        return dump(m);
    };
    ASSERT_EQ(dump(b), textOf(model));
    int undone = 0;
    UndoOutcome u;
    do {
        u = undo(b);
        ASSERT_TRUE(u.moved);
        ASSERT_FALSE(u.failed);
        ++undone;
    } while (u.more);
    // Almost a full ring of steps stays reachable; the margin allows for the step cut by the wrap,
    // and the oldest steps are gone.
    EXPECT_GT(undone, UndoRing::CAPACITY / 3 - 2);
    EXPECT_LT(undone, steps);
    // Undoing `undone` steps of `steps` leaves the text of step steps - undone; if 10 steps were
    // lost, for example, the text is the prefix of length lengths[10].
    EXPECT_EQ(dump(b), textOf(std::string_view(model).substr(0, lengths[steps - undone])));
    // The final redo returns more as false and ends the loop, having already replayed the last
    // step.
    while (redo(b).more) {
    }
    EXPECT_EQ(dump(b), textOf(model));
}

TEST(UndoReplayTest, StepSizesCountTheBytesToInsert) {
    LineBuffer b;
    load(b, "0123456789\nabcdefghij");
    b.undoRing().setGroup(0, 0, 0);
    b.deleteText(2, 0, 3, 1, UNDO_DELETE_FORWARD);  // "23456789\nabc": 12 bytes
    b.undoRing().setGroup(0, 0, 0);
    b.insertText(0, 0, "pasted text", UNDO_INSERT);
    EXPECT_EQ(undoStepSize(b, true), 0);  // undoing an insertion inserts nothing
    undo(b);
    // With the paste undone, redo would insert its 11 bytes and undo would put back the 12 deleted
    // bytes.
    EXPECT_EQ(undoStepSize(b, false), 11);
    EXPECT_EQ(undoStepSize(b, true), 12);
    undo(b);
    // Both steps are undone, so there is no step left to undo and nothing to count.
    EXPECT_EQ(undoStepSize(b, true), 0);
}

// Logs each hook call as text and returns true so that replay goes on; a tree record moves the
// caret to the start of its y1 line.
struct RecordingHooks : UndoHooks {
    std::vector<std::string> calls;
    bool collapseFold(LineBuffer&, int foldIndex, int line) override {
        calls.push_back("collapse " + std::to_string(foldIndex) + " " + std::to_string(line));
        return true;
    }
    bool expandFold(LineBuffer&, int line) override {
        calls.push_back("expand " + std::to_string(line));
        return true;
    }
    bool applyTreeRecord(LineBuffer&, const UndoRecord& r, bool undo, TextPosition& caret) override {
        calls.push_back(std::string(undo ? "undo" : "redo") + " tree " + std::to_string(r.kind));
        caret = {0, r.y1};
        return true;
    }
};

TEST(UndoReplayTest, FoldAndTreeRecordsGoToTheHooks) {
    LineBuffer b;
    load(b, "a\nb\nc");
    UndoRing& ring = b.undoRing();
    // A caret of -1, -1 gives the marker no caret of its own.
    ring.setGroup(-1, -1, 0);
    ring.recordPositions(UNDO_FOLD_COLLAPSE, 6, 1, -1, -1);
    ring.recordPositions(UNDO_FOLD_EXPAND, 12, 2, -1, -1);
    ring.recordPositions(UNDO_TREE_MOVE, 0, 2, 0, 1);
    RecordingHooks hooks;
    // Undo runs the records newest first, so the tree record comes before the undo of the expand
    // (a collapse) and the undo of the collapse (an expand).
    UndoOutcome u = undo(b, {}, &hooks);
    EXPECT_EQ(u.applied, 3);
    EXPECT_EQ(u.caret, (TextPosition{0, 1}));  // the marker had no caret: the last record decides
    UndoOutcome r = redo(b, {}, &hooks);
    EXPECT_EQ(r.caret, (TextPosition{0, 2}));
    // Redo replays the three records in recording order, each fold record now calling its own
    // action.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"undo tree 17", "collapse 12 2", "expand 1", "collapse 6 1",
                                                     "expand 2", "redo tree 17"}));
    // The hooks change no bytes, so the text is exactly as loaded.
    EXPECT_EQ(dump(b), "a\\n|b\\n|c");
}

TEST(UndoReplayTest, DefaultHooksReplayDeletedLinesAndRefuseLineMoves) {
    LineBuffer b;
    load(b, "a\nb\nc");
    UndoRing& ring = b.undoRing();
    ring.setGroup(0, 0, 0);
    // Lines deleted with the tree kind are undone and redone without any hooks passed in.
    b.deleteText(0, 1, 0, 2, UNDO_TREE_DELETE_LINES);
    EXPECT_EQ(dump(b), "a\\n|c");
    undo(b);
    EXPECT_EQ(dump(b), "a\\n|b\\n|c");
    redo(b);
    EXPECT_EQ(dump(b), "a\\n|c");

    ring.setGroup(0, 0, 0);
    // A line exchange cannot be replayed without hooks: the undo fails, the history is dropped and
    // the text stays as it was.
    ring.recordPositions(UNDO_TREE_EXCHANGE, 0, 1, 0, 0);
    UndoOutcome u = undo(b);
    EXPECT_TRUE(u.failed);
    EXPECT_FALSE(ring.canUndo());
    EXPECT_EQ(dump(b), "a\\n|c");
}

// While a replay runs, progress goes to the callback given to undo or redo instead of the buffer's
// own one, and the buffer's callback is in place again once the replay is over.
TEST(UndoReplayTest, ProgressReachesTheCallerAndTheBufferGetsItsOwnBack) {
    LineBuffer b;
    load(b, "");
    bool ownCalled = false;
    b.setProgress([&](int64_t, int64_t) { ownCalled = true; });
    b.undoRing().setGroup(0, 0, 0);
    std::string big;
    for (int i = 0; i < 3000; ++i) big += "line of text " + std::to_string(i) + "\n";
    // The step holds two records, the long block and the single "x".
    b.insertText(0, 0, big, UNDO_INSERT);
    b.insertText(0, 0, "x", UNDO_INSERT);
    ownCalled = false;
    std::vector<std::pair<int64_t, int64_t>> seen;
    undo(b, [&](int64_t done, int64_t total) { seen.emplace_back(done, total); });
    EXPECT_FALSE(ownCalled);
    ASSERT_FALSE(seen.empty());
    // Undo reports progress by records, ending at 2 of 2 for this two-record step.
    EXPECT_EQ(seen.back(), (std::pair<int64_t, int64_t>{2, 2}));
    seen.clear();
    redo(b, [&](int64_t done, int64_t total) { seen.emplace_back(done, total); });
    EXPECT_GT(seen.size(), 2u);  // the long insertion reports on its own as well
    EXPECT_FALSE(ownCalled);
    // A plain edit after the replay reaches the buffer's own callback again.
    b.insertText(0, 0, big);
    EXPECT_TRUE(ownCalled);
}

// Random edits, undos, redos and saves against a model: the text after every step of the current branch.
TEST(UndoReplayTest, RandomEditsUndoAndRedoMatchTheModel) {
    // Fixed seeds make every failing run repeatable.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const char* pieces[] = {"a", "bc", "\n", "\x82\xa0", "xyz\nuv", "\r\n", "\t", "long piece of text", "\r"};
        LineBuffer b;
        load(b, "first line\nsecond\n\nlast");
        // cur is the index in states of the text shown now; saved is the index of the saved state;
        // savedReachable turns false once that state lies on a redo branch that was dropped.
        std::vector<std::string> states{dump(b)};
        size_t cur = 0;
        size_t saved = 0;
        bool savedReachable = true;
        for (int op = 0; op < 1500; ++op) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " op " + std::to_string(op));
            // 0 to 5 makes a new step, 6 and 7 undo, 8 redoes and 9 saves.
            const int what = pick(0, 9);
            if (what <= 5) {
                // In one step out of four, mode 1 opens the step; the mode 3 call after the edits
                // closes it either way.
                b.undoRing().setGroup(0, 0, pick(0, 3) == 0 ? 1 : 0);
                const int edits = pick(1, 3);
                for (int e = 0; e < edits; ++e) {
                    const int y = pick(0, b.lineCount() - 1);
                    const int len = static_cast<int>(b.lineContent(y).size());
                    const bool lastLine = y + 1 == b.lineCount();
                    int x = pick(0, len);
                    // An empty last line has no byte to delete, so an insertion is forced there.
                    if ((lastLine && len == 0) || pick(0, 1) == 0) {
                        std::string text = pieces[pick(0, 8)];
                        if (pick(0, 3) == 0) text += pieces[pick(0, 8)];
                        const int kind = pick(0, 1) ? UNDO_INSERT : UNDO_INSERT_KEEP_CARET;
                        ASSERT_GE(b.insertText(x, y, text, kind).offset, 0);
                    } else {
                        // A range of at least one byte (a newline counts).
                        if (lastLine && x == len) x = pick(0, len - 1);
                        int y2 = y;
                        int x2 = 0;
                        // On the last line the range must stay inside the line; on any other line
                        // it may instead run to a later line, clamped to the last one, and so
                        // always includes the newline of line y.
                        if (x < len && (lastLine || pick(0, 1) == 0)) {
                            x2 = pick(x + 1, len);
                        } else {
                            y2 = std::min(b.lineCount() - 1, y + pick(1, 2));
                            x2 = pick(0, static_cast<int>(b.lineContent(y2).size()));
                        }
                        const int kinds[] = {UNDO_DELETE_FORWARD, UNDO_DELETE_BACKWARD, UNDO_REPLACE_DELETE_FIRST};
                        ASSERT_TRUE(b.deleteText(x, y, x2, y2, kinds[pick(0, 2)]));
                    }
                }
                b.undoRing().setGroup(0, 0, 3);
                // The new step cuts off every state after cur, so a save made in those states can
                // no longer be reached.
                if (saved > cur) savedReachable = false;
                states.resize(cur + 1);
                states.push_back(dump(b));
                ++cur;
            } else if (what <= 7) {
                UndoOutcome u = undo(b);
                ASSERT_FALSE(u.failed);
                // The loaded text has no step of its own, so undo moves only when cur is above 0.
                ASSERT_EQ(u.moved, cur > 0);
                if (cur > 0) --cur;
                ASSERT_EQ(u.more, cur > 0);
            } else if (what == 8) {
                UndoOutcome r = redo(b);
                ASSERT_FALSE(r.failed);
                // Redo moves only if a later state remains on the current branch.
                ASSERT_EQ(r.moved, cur + 1 < states.size());
                if (r.moved) ++cur;
                ASSERT_EQ(r.more, cur + 1 < states.size());
            } else {
                b.undoRing().markSaved();
                saved = cur;
                savedReachable = true;
            }
            ASSERT_EQ(dump(b), states[cur]);
            // The buffer counts as unmodified only on the saved state, and only while that state
            // is still reachable.
            ASSERT_EQ(b.undoRing().isModified(), !(savedReachable && saved == cur));
            std::string why;
            ASSERT_TRUE(b.checkInvariants(&why)) << why;
        }
    }
}

}  // namespace
}  // namespace pleko
