// MacroRecorder: step lines from recorded units, and undo and redo while recording.
#include <gtest/gtest.h>

#include "platform/core/virtual_keys.h"
#include "textview/macros/macro_recorder.h"

namespace pleko {
namespace {

using Lines = std::vector<std::string>;
const std::string LEFT00 = "\x81\xa9" "00";
const std::string RIGHT10 = "\x81\xa8" "10";

// Feeds units as the pane does: each hook sees the position before its edit; an edit that changes the
// text moves the position by two (its marker and its record).
struct Session {
    MacroRecorder r;
    int64_t position = 10;
    Session() { r.start(position); }
    void type(std::string_view ch) {
        r.recordText(ch, position);
        position += 2;
    }
    void key(int vk, bool shift = false, bool ctrl = false, bool edits = false) {
        r.recordKey(vk, shift, ctrl, position);
        if (edits) position += 2;
    }
    void command(std::string_view word, bool edits) {
        r.recordCommand(word, position);
        if (edits) position += 2;
    }
    bool undo() {
        if (!r.allowsStep(false, position)) return false;
        position -= 2;
        return true;
    }
    void redo() {
        r.allowsStep(true, position);
        position += 2;
    }
};

TEST(MacroRecorder, UnitsOfOneKindJoinIntoOneLine) {
    Session s;
    s.type("a");
    s.type("b");
    s.type("\n");
    s.type("c");
    s.key(plat::VK_LEFT);
    s.key(plat::VK_RIGHT, true);
    s.command("COPY", false);
    s.type("\x82\xa0");  // a double-byte character joins the character line as its two bytes
    s.r.recordText("xyz", s.position);
    s.command("PASTE", true);
    s.command("INDENT_P", true);
    s.key('A');  // no macro name: ignored
    EXPECT_EQ(s.r.stop(s.position), (Lines{"'ab\nc", LEFT00 + "," + RIGHT10, "+COPY", "'\x82\xa0", "\"xyz",
                                           "+PASTE,INDENT_P"}));
    EXPECT_FALSE(s.r.recording());
}

TEST(MacroRecorder, UnknownCommandWordsAreNotRecorded) {
    Session s;
    s.command("FORMAT", true);
    EXPECT_EQ(s.r.stop(s.position), Lines{});
}

TEST(MacroRecorder, UndoTakesBackTheNewestTextChangeAndRedoBringsItBack) {
    Session s;
    s.type("a");
    s.type("b");
    s.key(plat::VK_LEFT);
    s.type("c");
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.r.stepLines(s.position), (Lines{"'ab", LEFT00}));
    // The caret key stays: it came before the undone character.
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.r.stepLines(s.position), (Lines{"'a"}));
    s.redo();
    s.type("d");  // not yet known to the recorder as done; the stop settles it
    EXPECT_EQ(s.r.stop(s.position), (Lines{"'ab", LEFT00, "'d"}));
}

TEST(MacroRecorder, RedoAfterUndoRestoresEverything) {
    Session s;
    s.type("a");
    s.command("CUT", true);
    s.key(plat::VK_BACK, false, false, true);
    ASSERT_TRUE(s.undo());
    ASSERT_TRUE(s.undo());
    ASSERT_TRUE(s.undo());
    EXPECT_FALSE(s.undo()) << "nothing below the start";
    EXPECT_EQ(s.r.stepLines(s.position), Lines{});
    s.redo();
    s.redo();
    s.redo();
    EXPECT_EQ(s.r.stop(s.position), (Lines{"'a", "+CUT", "bk00"}));
}

TEST(MacroRecorder, CopyAndCaretKeysAreNotUndoUnits) {
    Session s;
    s.type("a");
    s.key(plat::VK_LEFT, true);
    s.command("COPY", false);
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.r.stepLines(s.position), Lines{});
}

TEST(MacroRecorder, ANewUnitAfterUndoDropsWhatCouldBeRedone) {
    Session s;
    s.type("a");
    s.type("b");
    ASSERT_TRUE(s.undo());
    s.type("x");
    s.redo();  // the ring has nothing to redo now; the recorder must not bring "b" back
    s.position -= 2;
    EXPECT_EQ(s.r.stop(s.position), (Lines{"'ax"}));
}

TEST(MacroRecorder, AbandonKeepsNothing) {
    Session s;
    s.type("a");
    s.r.abandon();
    EXPECT_FALSE(s.r.recording());
    EXPECT_EQ(s.r.stepLines(s.position), Lines{});
}

}  // namespace
}  // namespace pleko
