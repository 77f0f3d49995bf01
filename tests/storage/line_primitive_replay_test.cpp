// The edit observer and the replay of what it saw: a buffer driven by seeded random edits (undo, redo,
// loads and resets among them) and a replica fed only the observed primitives must hold the same lines,
// byte for byte, after every step. Primitives that do not fit the replica's lines are refused unchanged.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "storage/line_primitive.h"
#include "storage/undo_record.h"
#include "storage/undo_replay.h"
#include "tests/storage/line_buffer_test_support.h"

namespace pleko {
namespace {

using testing::invariantsHold;
using testing::linesOf;
using testing::printable;

// Turns each observer callback into one LinePrimitive, in call order, with kind, line, offset,
// count, flag and bytes; the test replays and then clears seen after each step.
class Recorder : public LineBufferObserver {
public:
    std::vector<LinePrimitive> seen;

    void insertedBytes(int line, int offset, std::string_view bytes) override {
        seen.push_back({LinePrimitiveKind::InsertBytes, line, offset, 0, false, std::string(bytes)});
    }
    void erasedBytes(int line, int offset, int count) override {
        seen.push_back({LinePrimitiveKind::EraseBytes, line, offset, count, false, {}});
    }
    void splitLine(int line, int offset, bool newFirst) override {
        seen.push_back({LinePrimitiveKind::SplitLine, line, offset, 0, newFirst, {}});
    }
    void joinedLines(int line, bool keepSecond) override {
        seen.push_back({LinePrimitiveKind::JoinLines, line, 0, 0, keepSecond, {}});
    }
    void seededLine() override { seen.push_back({LinePrimitiveKind::SeedLine, 0, 0, 0, false, {}}); }
    void droppedLine() override { seen.push_back({LinePrimitiveKind::DropLine, 0, 0, 0, false, {}}); }
    void wasReset(bool withNewline) override { seen.push_back({LinePrimitiveKind::Reset, 0, 0, 0, withNewline, {}}); }
    void loaded(const LineBuffer& buffer) override {
        // A load carries the loaded bytes taken from the buffer, so the replica can rebuild the
        // same lines from the primitive alone.
        seen.push_back({LinePrimitiveKind::Load, 0, 0, 0, false, loadedBytesOf(buffer)});
    }
};

std::string randomText(std::mt19937& rng, int maxLength, bool breaks) {
    // With breaks false only the first ten bytes are drawn, leaving out '\n' and '\r'; 26 stays
    // in, and it ends a line when read.
    static const char bytes[] = {'a', 'b', ' ', '\t', '\0', '\x1A', '\x81', '\x83', '\x5C', '\xFC', '\n', '\r'};
    std::string out;
    int n = static_cast<int>(rng() % static_cast<uint32_t>(maxLength + 1));
    for (int i = 0; i < n; ++i) {
        char c = bytes[rng() % (breaks ? 12 : 10)];
        out += c;
    }
    return out;
}

// Returns 0 for n of zero or less, so an empty buffer never takes a modulo by zero.
int below(std::mt19937& rng, int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n)); }

// One random public operation on b; returns its description.
std::string randomEdit(std::mt19937& rng, LineBuffer& b) {
    const int n = b.lineCount();
    const int y = below(rng, n);
    // After clear the buffer can have no lines; x is then 0, and the edits below must cope with
    // that.
    const int x = n ? below(rng, static_cast<int>(b.lineContent(y).size()) + 2) : 0;
    auto at = [&](const std::string& name) { return name + "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
    // 16 outcomes: inserts take three, deleteText two, and the last two cases mostly do nothing.
    switch (below(rng, 16)) {
    case 0:
    case 1:
    case 2: {
        std::string t = randomText(rng, 12, true);
        // A group is opened before each recorded insert or delete, so undo and redo in cases 12
        // and 13 have steps to work on.
        b.undoRing().setGroup(0, 0, 0);
        b.insertText(x, n ? y : 0, t, UNDO_INSERT);
        return at("insertText") + " \"" + printable(t) + "\"";
    }
    case 3:
    case 4: {
        if (!n) return "none";
        int y2 = y + below(rng, std::min(3, n - y));
        int x2 = below(rng, static_cast<int>(b.lineContent(y2).size()) + 2);
        b.undoRing().setGroup(0, 0, 0);
        b.deleteText(x, y, x2, y2, UNDO_DELETE_FORWARD);
        return at("deleteText") + " to " + std::to_string(x2) + "," + std::to_string(y2);
    }
    case 5:
        // One call in four passes true as the third argument.
        b.insertLine(below(rng, n + 1), randomText(rng, 6, false), rng() % 4 == 0);
        return "insertLine";
    case 6:
        b.deleteLine(y);
        return at("deleteLine");
    case 7:
        b.deleteLines(y, y + below(rng, n - y));
        return at("deleteLines");
    case 8:
        b.insertString(y, randomText(rng, 6, false), rng() % 3 == 0 ? -1 : x);
        return at("insertString");
    case 9:
        // The count ranges from -1 to 4, so a negative count is also driven through.
        b.deleteString(x, y, static_cast<int>(rng() % 6) - 1);
        return at("deleteString");
    case 10:
        // The second line is y + 1 or y + 2 and may lie past the last line.
        b.joinLines(y, y + 1 + below(rng, 2));
        return at("joinLines");
    case 11:
        b.deleteChars(x, y, 1 + below(rng, 5));
        return at("deleteChars");
    case 12:
        undo(b);
        return "undo";
    case 13:
        redo(b);
        return "redo";
    case 14:
        // Loading only one time in three keeps most of the run as edits.
        if (rng() % 3) return "none";
        b.readBytes(randomText(rng, 30, true));
        return "readBytes";
    default:
        // Only one draw in four goes on, then reset and clear are picked evenly.
        if (rng() % 4) return "none";
        if (rng() % 2) {
            b.reset(rng() % 2);
        } else {
            b.clear();
        }
        return "reset";
    }
}

TEST(LinePrimitiveReplay, ObservedPrimitivesRebuildTheBufferAfterEveryStep) {
    plat::testing::TestServices services;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        // The replica starts empty and never sees the original; step 0 replays the primitives of
        // the initial load.
        LineBuffer original, replica;
        Recorder recorder;
        original.setObserver(&recorder);
        ASSERT_TRUE(original.readBytes(randomText(rng, 40, true)));
        for (int step = 0; step < 400; ++step) {
            std::string what = step == 0 ? "load" : randomEdit(rng, original);
            for (const LinePrimitive& p : recorder.seen)
                ASSERT_TRUE(replayPrimitive(replica, p)) << "seed " << seed << " step " << step << " " << what;
            // Cleared so each step replays only its own primitives.
            recorder.seen.clear();
            ASSERT_EQ(printable(linesOf(replica)), printable(linesOf(original)))
                << "seed " << seed << " step " << step << " " << what;
            ASSERT_TRUE(invariantsHold(replica)) << "seed " << seed << " step " << step;
        }
    }
}

TEST(LinePrimitiveReplay, WithoutObserverNothingIsCalledAndEditsWork) {
    LineBuffer b;
    Recorder recorder;
    b.setObserver(&recorder);
    b.readBytes("ab\ncd");
    // Only the load before this line reaches the recorder; the edits after it must run without an
    // observer.
    b.setObserver(nullptr);
    b.insertText(1, 0, "x\ny");
    b.deleteLines(0, 1);
    EXPECT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(linesOf(b), (testing::Lines{"cd"}));
}

TEST(LinePrimitiveReplay, ALoadThatFailsIsSeenAsAReset) {
    LineBuffer b;
    Recorder recorder;
    b.readBytes("abc");
    // The observer is set after the good load, so the one record comes from the failed readFile: a
    // Reset whose flag is false.
    b.setObserver(&recorder);
    EXPECT_FALSE(b.readFile("/nonexistent/folder/file.plk"));
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].kind, LinePrimitiveKind::Reset);
    EXPECT_FALSE(recorder.seen[0].flag);
}

TEST(LinePrimitiveReplay, PrimitivesThatDoNotFitAreRefusedUnchanged) {
    using K = LinePrimitiveKind;
    struct Row {
        const char* name;
        LinePrimitive primitive;
    };
    // The buffer: "ab\n", "cd\n", "ef" (no final newline).
    const Row rows[] = {
        {"insert on a line past the end", {K::InsertBytes, 3, 0, 0, false, "x"}},
        {"insert on a negative line", {K::InsertBytes, -1, 0, 0, false, "x"}},
        {"insert past the content", {K::InsertBytes, 0, 3, 0, false, "x"}},
        {"insert a line break inside a line", {K::InsertBytes, 0, 1, 0, false, "x\ny"}},
        {"insert a newline into a middle line", {K::InsertBytes, 1, 2, 0, false, "\n"}},
        {"insert a carriage return", {K::InsertBytes, 2, 0, 0, false, "\r"}},
        {"insert a newline before the end of the last line", {K::InsertBytes, 2, 1, 0, false, "\n"}},
        {"erase over a middle line's newline", {K::EraseBytes, 0, 1, 2, false, {}}},
        {"erase past the last line", {K::EraseBytes, 2, 1, 2, false, {}}},
        {"erase a negative count", {K::EraseBytes, 0, 1, -1, false, {}}},
        {"erase from a negative offset", {K::EraseBytes, 0, -1, 1, false, {}}},
        {"erase a count that overflows", {K::EraseBytes, 0, 1, 2147483647, false, {}}},
        {"split past the content", {K::SplitLine, 1, 3, 0, false, {}}},
        {"split a line past the end", {K::SplitLine, 5, 0, 0, false, {}}},
        {"join the last line", {K::JoinLines, 2, 0, 0, false, {}}},
        {"join a negative line", {K::JoinLines, -1, 0, 0, false, {}}},
        {"seed a buffer with lines", {K::SeedLine, 0, 0, 0, false, {}}},
        {"drop one of three lines", {K::DropLine, 0, 0, 0, false, {}}},
        {"load of a kind that does not exist", {static_cast<K>(99), 0, 0, 0, false, {}}},
    };
    // Each row gets a fresh three-line buffer, so every refusal is checked against the same lines,
    // unchanged after it.
    for (const Row& row : rows) {
        LineBuffer b;
        b.readBytes("ab\ncd\nef");
        EXPECT_FALSE(replayPrimitive(b, row.primitive)) << row.name;
        EXPECT_EQ(linesOf(b), (testing::Lines{"ab\n", "cd\n", "ef"})) << row.name;
    }
    LineBuffer b;
    b.readBytes("ef");
    // The one newline a replica takes inside its last line is at its very end; erasing that byte
    // again gives back "ef".
    EXPECT_TRUE(replayPrimitive(b, {K::InsertBytes, 0, 2, 0, false, "\n"}));
    EXPECT_TRUE(replayPrimitive(b, {K::EraseBytes, 0, 2, 1, false, {}}));
    EXPECT_EQ(linesOf(b), (testing::Lines{"ef"}));
}

}  // namespace
}  // namespace pleko
