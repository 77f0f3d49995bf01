// Recording in a headless pane through its own hooks, and replaying: one undo step, the typed-input
// rules on damaged steps, read-only documents.
#include <gtest/gtest.h>

#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"
#include "textview/macro_host.h"

namespace pleko::test {
namespace {

using Lines = std::vector<std::string>;
// Each key item is a two-byte key name followed by a Shift digit and then a Ctrl digit, so these
// are the left key with no modifiers and the right key with Shift.
const std::string LEFT00 = "\x81\xa9" "00";
const std::string RIGHT10 = "\x81\xa8" "10";

class MacroReplayTest : public MacroPaneFixture {
protected:
    // Counts the UNDO commands that succeed before one fails, which is how the tests check that a
    // replay left exactly one step.
    int undoSteps() {
        int n = 0;
        while (macroPane.runCommand(cmd::UNDO)) ++n;
        return n;
    }
};

TEST_F(MacroReplayTest, RecordedTypingKeysAndCopyGiveTheStepLines) {
    load("");
    macros.startRecording();
    type("ab\rc");
    press(plat::VK_LEFT);
    press(plat::VK_RIGHT, false, true);
    macroPane.runCommand(cmd::COPY);
    ASSERT_TRUE(macros.stopRecording());
    // The typed "\r" is held as "\n" in the character line, and the two caret keys share one
    // comma-separated line.
    EXPECT_EQ(macros.held(), (Lines{"'ab\nc", LEFT00 + "," + RIGHT10, "+COPY"}));
    // Left then Shift+right from the end of "c" selects that one character, so COPY puts "c" on
    // the clipboard.
    EXPECT_EQ(services.clipboard.text(), "c");
}

TEST_F(MacroReplayTest, ReplayIsOneUndoStep) {
    load("");
    macros.startRecording();
    type("ab\rc");
    press(plat::VK_LEFT);
    press(plat::VK_RIGHT, false, true);
    macroPane.runCommand(cmd::COPY);
    macros.stopRecording();
    // Clearing the ring leaves only the replay's own edits for undoSteps() to count.
    buffer.undoRing().clear();
    caretAt(1, 1);
    ASSERT_TRUE(macros.runHeld());
    EXPECT_EQ(text(), "ab\ncab\nc");
    // A single undo takes the whole replay back to the text it started from.
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(text(), "ab\nc");
    EXPECT_FALSE(macros.replaying());
}

TEST_F(MacroReplayTest, UndoWhileRecordingTakesTheCharacterOutOfTheMacro) {
    load("x");
    macros.startRecording();
    type("ab");
    // The undo takes "b" both out of the text ("abx" becomes "ax") and out of the macro.
    ASSERT_TRUE(macroPane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "ax");
    type("c");
    ASSERT_TRUE(macroPane.runCommand(cmd::UNDO));
    ASSERT_TRUE(macroPane.runCommand(cmd::REDO));
    ASSERT_TRUE(macroPane.runCommand(cmd::UNDO));
    ASSERT_TRUE(macroPane.runCommand(cmd::UNDO));
    // The recorder refuses undo below the position where recording began, so the loaded "x" stays.
    EXPECT_FALSE(macroPane.runCommand(cmd::UNDO)) << "nothing before the recording is undone";
    EXPECT_EQ(text(), "x");
    // After undoing "c" and "a", this redo brings back only "a", so the held macro is one
    // character.
    ASSERT_TRUE(macroPane.runCommand(cmd::REDO));
    macros.stopRecording();
    EXPECT_EQ(macros.held(), Lines{"'a"});
}

TEST_F(MacroReplayTest, ReplayedBytesPassTheTypedInputRules) {
    load("");
    const struct {
        const char* what;
        Lines steps;
        std::string text;
    } rows[] = {
        {"CR, byte 26, DEL and a lone lead byte dropped", {"'a\rb\x1a" "c\x7f\x82"}, "abc"},
        {"a lead byte before a byte that cannot trail it", {"'\x82" "\x1f" "d"}, "d"},
        {"a text line is filtered too", {"\"p\rq\x82\xa0"}, "pq\x82\xa0"},
        {"tab and newline stay", {"'a\tb\nc"}, "a\tb\nc"},
        {"unknown key names skipped, a short item ends the line", {"zz00,\x81\xa9" "00,hm0", "'-"}, "-"},
        {"an unknown command word ends its line", {"'k", "+FORMAT,INDENT_P"}, "k"},
    };
    // Each row replays into an empty buffer, and the expected text shows which bytes the
    // typed-input rules dropped.
    for (const auto& r : rows) {
        load("");
        // run still reports success when items are skipped or a line ends early.
        ASSERT_TRUE(macros.run(r.steps)) << r.what;
        EXPECT_EQ(text(), r.text) << r.what;
    }
}

TEST_F(MacroReplayTest, ReplayInsertsEvenInOverwriteMode) {
    load("xyz");
    // Insert switches the pane to overwrite mode before the replay.
    press(plat::VK_INSERT);
    ASSERT_FALSE(macroPane.insertMode());
    ASSERT_TRUE(macros.run({"'ab"}));
    // The replay inserted "ab" ahead of "xyz" instead of writing over it.
    EXPECT_EQ(text(), "abxyz");
    type("Q");
    EXPECT_EQ(text(), "abQyz") << "the pane's overwrite mode is back after the replay";
}

TEST_F(MacroReplayTest, NothingRunsInAReadOnlyDocumentOrWhileRecording) {
    load("abc");
    // With the host read-only, run refuses the whole list: no text, caret move or paste happens.
    macroHost.readOnly = true;
    EXPECT_FALSE(macros.run({"'x", "dl00", "+PASTE"}));
    EXPECT_EQ(text(), "abc");
    macroHost.readOnly = false;
    macros.startRecording();
    // While recording, neither the held macro nor a given list runs.
    EXPECT_FALSE(macros.runHeld());
    EXPECT_FALSE(macros.run({"'x"}));
    EXPECT_EQ(text(), "abc");
}

TEST_F(MacroReplayTest, AReplayThatChangesNothingLeavesNoStep) {
    load("abc");
    // One right-key item moves the caret from offset 0 to 1 without changing text, so the ring
    // gets no step.
    ASSERT_TRUE(macros.run({"\x81\xa8" "00"}));
    EXPECT_EQ(caret().offset, 1);
    EXPECT_FALSE(buffer.undoRing().canUndo());
}

}  // namespace
}  // namespace pleko::test
