// Editing primitives and commands: typing in insert and overwrite mode, newline with auto-indent,
// backspace, delete, paste, indent and unindent; each one undo step that gives the text back, and redo
// that repeats it.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "edit_fixture.h"

namespace pleko::test {
namespace {

using Action = std::function<bool(EditEngine&, plat::testing::TestServices&)>;

// Each Action wraps one engine command in a lambda with the same signature, so the table in
// EditingPrimitives can run any command the same way. The bool it returns is the command's own
// result.
Action type(std::string ch) {
    return [ch](EditEngine& e, plat::testing::TestServices&) { return e.typeCharacter(ch); };
}
// Switches the engine out of insert mode before typing. The case loop turns insert mode back on
// before every case, so the switch lasts for one case only.
Action overwrite(std::string ch) {
    return [ch](EditEngine& e, plat::testing::TestServices&) {
        e.setInsertMode(false);
        return e.typeCharacter(ch);
    };
}
Action backspace() {
    return [](EditEngine& e, plat::testing::TestServices&) { return e.backspaceKey(); };
}
Action del() {
    return [](EditEngine& e, plat::testing::TestServices&) { return e.deleteKey(); };
}
// The text goes onto the fake clipboard first, because paste() reads it from there. Line endings
// stay as given, so the cases can check what CR, LF and CRLF become in the buffer.
Action paste(std::string text) {
    return [text](EditEngine& e, plat::testing::TestServices& s) {
        s.clipboard.setText(text);
        return e.paste();
    };
}
// One factory serves both directions: un picks unindent(), otherwise indent().
Action indent(bool un) {
    return [un](EditEngine& e, plat::testing::TestServices&) { return un ? e.unindent() : e.indent(); };
}

// One row of the table. start and expected use the marker notation, and beeps is the number of
// beeps the fake services must have recorded. A nonzero beeps also lets the action report false.
struct EditCase {
    const char* name;
    std::string start;
    Action action;
    std::string expected;
    int beeps = 0;
};

TEST_F(EditFixture, EditingPrimitives) {
    const EditCase cases[] = {
        {"type a letter", "ab|c", type("X"), "abX|c"},
        {"type a double-byte character", "a|b", type(HIRA_A), "a" + HIRA_A + "|b"},
        {"enter copies the leading blanks", "\t  ab|", type("\n"), "\t  ab\n\t  |"},
        {"enter in the middle splits and indents", "\t  a|b", type("\n"), "\t  a\n\t  |b"},
        {"enter at the line start does not indent", "|\tab", type("\n"), "\n|\tab"},
        {"typing replaces the selection", "^ab|c", type("X"), "X|c"},
        {"overwrite a letter", "a|bc", overwrite("X"), "aX|c"},
        {"overwrite on a newline inserts before it", "ab|\ncd", overwrite("X"), "abX|\ncd"},
        {"overwrite enter moves to the next line", "a|b\ncd", overwrite("\n"), "ab\n|cd"},
        {"overwrite enter on the last line splits it", "ab\nc|d", overwrite("\n"), "ab\nc\n|d"},
        {"overwrite a letter with a double byte", "|ab", overwrite(HIRA_A), HIRA_A + "|b"},
        {"overwrite a double byte with a letter", "|" + HIRA_A + "b", overwrite("x"), "x|b"},
        {"overwrite at the end appends", "ab|", overwrite("X"), "abX|"},
        {"backspace a letter", "ab|c", backspace(), "a|c"},
        {"backspace a double byte", "a" + HIRA_A + "|b", backspace(), "a|b"},
        {"backspace a character whose trail is a backslash", "a" + KATA_SO + "|b", backspace(), "a|b"},
        {"backspace at a line start joins", "ab\n|cd", backspace(), "ab|cd"},
        {"backspace on an empty line removes it", "ab\n|\ncd", backspace(), "ab|\ncd"},
        {"backspace on an empty last line", "ab\n|", backspace(), "ab|"},
        {"backspace after an empty line", "\n|cd", backspace(), "|cd"},
        {"backspace at the start beeps", "|ab", backspace(), "|ab", 1},
        {"backspace deletes the selection", "a^bc|d", backspace(), "a|d"},
        {"delete a letter", "a|bc", del(), "a|c"},
        {"delete a double byte", "|" + HIRA_A + "b", del(), "|b"},
        {"delete on a newline joins", "ab|\ncd", del(), "ab|cd"},
        {"delete at the end beeps", "ab|", del(), "ab|", 1},
        {"delete a backward selection", "a|bc^d", del(), "a|d"},
        {"delete a selection over lines", "a^b\ncd\ne|f", del(), "a|f"},
        {"paste two lines", "x|y", paste("a\r\nb"), "xa\nb|y"},
        {"paste with a lone CR breaks the line", "x|y", paste("a\rb\nc"), "xa\nb\nc|y"},
        {"paste replaces the selection", "^xy|z", paste("Q"), "Q|z"},
        {"indent two lines", "^ab\ncd|", indent(false), "^\tab\n\tcd|"},
        {"indent leaves a line selected only at offset 0", "^ab\n|cd", indent(false), "^\tab\n|cd"},
        {"indent a selection made upward", "l0\nl1\nl2\nl|3\nl4\nl^5\nl6", indent(false),
         "l0\nl1\nl2\n^\tl3\n\tl4\n\tl5\n|l6"},
        {"unindent only lines that begin with a tab", "^\tab\ncd\n\t\tef|", indent(true), "^ab\ncd\n\tef|"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by the whole table, so insert mode and the beep record are reset
        // here. overwrite() and the beeping cases change them, and without the reset they would
        // leak into the next case.
        engine.setInsertMode(true);
        services.beeps.clear();
        load(c.start);
        const std::string before = text();
        // False is accepted only when the case expects a beep or the text is unchanged. A command
        // that changes the text must therefore report true.
        EXPECT_TRUE(c.action(engine, services) || c.beeps > 0 || before == text());
        EXPECT_EQ(state(), c.expected);
        EXPECT_EQ(services.beeps.count(), c.beeps);
        std::string why;
        EXPECT_TRUE(buffer.checkInvariants(&why)) << why;
        const std::string after = text();
        // A case that leaves the text as it was has nothing to undo, so the undo and redo round
        // trip is skipped for it.
        if (after == before) continue;
        // One undo step gives the text back, and redo repeats the edit.
        EXPECT_EQ(undoOnce(), before);
        // Redo must restore exactly the text the command produced, not just some text.
        redo(buffer);
        EXPECT_EQ(text(), after);
    }
}

// Four commands make four undo steps, undone newest first. From "abx" plus HIRA_A, undo brings
// back the newline that backspace removed, then drops that newline, then HIRA_A, then 'x'.
TEST_F(EditFixture, EveryCommandIsOneUndoStep) {
    load("ab|");
    engine.typeCharacter("x");
    engine.typeCharacter(HIRA_A);
    engine.typeCharacter("\n");
    engine.backspaceKey();
    EXPECT_EQ(text(), "abx" + HIRA_A);
    EXPECT_EQ(undoOnce(), "abx" + HIRA_A + "\n");
    EXPECT_EQ(undoOnce(), "abx" + HIRA_A);
    EXPECT_EQ(undoOnce(), "abx");
    EXPECT_EQ(undoOnce(), "ab");
    // One double-byte character is one record of two bytes.
    load("|");
    engine.typeCharacter(HIRA_A);
    // position() is the undo point in the ring, so position() - 1 is the record written by the
    // last command.
    const UndoRecord* r = buffer.undoRing().recordAt(buffer.undoRing().position() - 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, UNDO_INSERT);
    // The two bytes are packed with the lead byte high: 0x82 then 0xA0 gives 0x82A0.
    EXPECT_EQ(r->chars(), 0x82A0);
}

TEST_F(EditFixture, LineSelectionCutAndPaste) {
    load("ab\ncd\nef");
    int changes = 0;
    // The hook counts reported modifications. The test expects exactly 2, one for the cut and one
    // for the paste.
    engine.setModifiedHook([&] { ++changes; });
    engine.selectLine(1);
    EXPECT_TRUE(engine.cut());
    EXPECT_EQ(services.clipboard.text(), "cd\n");
    EXPECT_EQ(state(), "ab\n|ef");
    engine.move(CaretMove::TextTop);
    EXPECT_TRUE(engine.paste());
    // The line pasted at the top of the text goes in before "ab", and the caret ends just after
    // the pasted newline.
    EXPECT_EQ(state(), "cd\n|ab\nef");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(undoOnce(), "ab\nef");
    EXPECT_EQ(undoOnce(), "ab\ncd\nef");
    // The last line selected whole ends at the end of the text.
    engine.selectLine(2);
    EXPECT_TRUE(engine.copy());
    EXPECT_EQ(services.clipboard.text(), "ef");
}

TEST_F(EditFixture, MacroReplayGroupsItsCommandsItself) {
    load("|");
    // The test opens a group on the undo ring itself and turns off the one-step-per-command
    // grouping. The three commands that follow are then expected to form one step, and a single
    // undo gives back the empty text.
    buffer.undoRing().setGroup(0, 0, 0);
    engine.setStepPerCommand(false);
    engine.typeCharacter("a");
    engine.typeCharacter("b");
    engine.backspaceKey();
    engine.setStepPerCommand(true);
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(undoOnce(), "");
}

TEST_F(EditFixture, TypedTextGoesThroughTheTypedInputFilter) {
    load("x|y");
    // A double-byte character is typed whole; control bytes and 0x7F are dropped; '~' is typed; Enter is
    // a newline; a trail byte equal to '~' belongs to its character.
    typeText(std::string("\x82\xA0\x01~\x7F\t\r\x83~"));
    EXPECT_EQ(state(), "x" + HIRA_A + "~\t\n" + "\x83~" + "|y");
    // A lead byte followed by something that cannot be its trail byte is dropped, and so is one at the end.
    load("|");
    typeText("\x82\ra");
    EXPECT_EQ(state(), "\na|");
    typeText("\x82");
    EXPECT_EQ(state(), "\na|");
    // A half-width katakana byte and a byte out of the lead ranges are single characters.
    typeText("\xB1\xA0\xFD");
    EXPECT_EQ(state(), "\na\xB1\xA0\xFD|");
}

TEST_F(EditFixture, ReadOnlyRefusesEveryEdit) {
    load("a^b|c");
    // The selection is "b". Every editing command must return false and leave "abc" alone, while
    // copy still works and puts "b" on the clipboard.
    engine.setReadOnly(true);
    services.clipboard.setText("zz");
    EXPECT_FALSE(engine.typeCharacter("x"));
    EXPECT_FALSE(engine.backspaceKey());
    EXPECT_FALSE(engine.deleteKey());
    EXPECT_FALSE(engine.paste());
    EXPECT_FALSE(engine.cut());
    EXPECT_FALSE(engine.indent());
    EXPECT_EQ(text(), "abc");
    EXPECT_TRUE(engine.copy());
    EXPECT_EQ(services.clipboard.text(), "b");
}

TEST_F(EditFixture, InsertingATextEndingInALoneLeadByteNeverLeavesTheCaretInsideACharacter) {
    load("|ab");
    // The explicit length keeps the lone 0x82. After the paste the line is 'x', 0x82, 'a', 'b'.
    // The caret would end at offset 2 after the pasted bytes, but 'a' is now the trail of 0x82, so
    // offset 2 is inside a character.
    services.clipboard.setText(std::string("x\x82", 2));
    EXPECT_TRUE(engine.paste());
    // 0x82 now pairs with 'a'; the caret steps over the pair instead of resting on its trail byte.
    EXPECT_EQ(engine.caret(), (TextPosition{3, 0}));
    EXPECT_EQ(text(), "x\x82" "ab");
    // Backspace joins a line ending in a lone lead byte with one starting with a letter: the caret
    // settles before the new pair.
    load(std::string("a\x82", 2) + "\n|bc");
    // The join gives one line: 'a', 0x82, 'b', 'c'. The join point, offset 2, now falls on 'b',
    // the trail of 0x82, so the caret goes back to offset 1, before the pair.
    engine.backspaceKey();
    EXPECT_EQ(engine.caret(), (TextPosition{1, 0}));
}

TEST_F(EditFixture, NulAndEndCodeBytesAreEditedLikeOthers) {
    // The explicit length 5 keeps the NUL inside the string; without it the text would stop after
    // 'a'.
    const std::string text0 = std::string("a\0b\x1a" "c", 5);
    load(text0 + "|");
    // Trace: backspace removes 'c', Left steps back over 0x1A, and backspace removes 'b'. That
    // leaves 'a', NUL, 0x1A. A NUL is then typed before 0x1A, and each edit undoes as its own
    // step.
    engine.backspaceKey();
    engine.move(CaretMove::Left);
    engine.backspaceKey();
    EXPECT_EQ(text(), std::string("a\0\x1a", 3));
    engine.typeCharacter(std::string(1, '\0'));
    EXPECT_EQ(text(), std::string("a\0\0\x1a", 4));
    EXPECT_EQ(undoOnce(), std::string("a\0\x1a", 3));
    EXPECT_EQ(undoOnce(), std::string("a\0b\x1a", 4));
}

TEST_F(EditFixture, EmptyBufferAcceptsTyping) {
    buffer.reset(false);
    // The caret is set far outside an empty text. Backspace and delete have nothing to remove and
    // report false, the moves and selectAll must cope with no text, and typing still lands at the
    // start.
    engine.setCaret({5, 5});
    EXPECT_FALSE(engine.backspaceKey());
    EXPECT_FALSE(engine.deleteKey());
    engine.move(CaretMove::Down);
    engine.move(CaretMove::PageDown);
    engine.selectAll();
    EXPECT_TRUE(engine.typeCharacter("a"));
    EXPECT_EQ(state(), "a|");
}

TEST_F(EditFixture, RandomCommandsKeepTheInvariantsAndUndoGivesTheTextBack) {
    // Texts with double bytes, a backslash trail byte, lone lead bytes, NUL, 26 and tabs; commands of
    // every kind, positions beyond the end, changing wrap widths. After every command the caret and
    // the selection must be valid positions and the buffer sound; undoing everything restores the text.
    const std::string pieces[] = {"a", "b", " ", "\t", "\n", HIRA_A, KATA_SO, KANJI1, std::string(1, '\0'), "\x1a",
                                  "\x82", "~", "\xff", WIDE_SPACE};
    // Forty fixed seeds keep every run reproducible. The seed, step and command number go into
    // each trace, so a failure can be replayed.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
        std::string start;
        // pick(40) gives 0 to 39 pieces, so the start text may be empty.
        for (int i = pick(40); i > 0; --i) start += pieces[pick(std::size(pieces))];
        loadText(buffer, start);
        engine.cancelSelection();
        engine.setCaret({0, 0});
        engine.setInsertMode(true);
        // The viewport and wrap width are random too, so the moves and scrolling commands run
        // against different layouts.
        engine.viewport() = Viewport{{0, 0}, 1 + pick(6), 5 + pick(20), 0, pick(2) == 1};
        setWrap(1 + pick(12));
        for (int step = 0; step < 150; ++step) {
            // There are 22 command kinds, numbered as the switch cases below.
            const int what = pick(22);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step << " command " << what);
            switch (what) {
            case 0: engine.typeCharacter(pieces[pick(std::size(pieces))]); break;
            case 1: {
                // Two random bytes, of which one or two are fed through the typed-input filter.
                // Lone lead bytes, control bytes and odd pairs all reach it this way.
                const char bytes[2] = {static_cast<char>(rng()), static_cast<char>(rng())};
                typeText(std::string_view(bytes, 1 + pick(2)));
                break;
            }
            case 2: engine.backspaceKey(); break;
            case 3: engine.deleteKey(); break;
            // pick(12) chooses one of the first twelve CaretMove values, and the flag argument is
            // random.
            case 4: engine.move(static_cast<CaretMove>(pick(12)), pick(2) == 1); break;
            // Offsets range from -3 to 26 and lines from -2 to 9, so negative positions and
            // positions past the end are both tried.
            case 5: engine.setCaret({pick(30) - 3, pick(12) - 2}); break;
            case 6: engine.selectFrom({pick(20), pick(8)}); break;
            case 7: engine.selectTo({pick(20), pick(8)}, pick(3) == 0 ? pick(12) : -1); break;
            case 8: engine.setColumnMode(pick(2) == 1); break;
            case 9: engine.copy(); break;
            case 10: engine.cut(); break;
            case 11: engine.paste(); break;
            case 12: pick(2) ? engine.indent() : engine.unindent(); break;
            case 13: engine.selectAll(); break;
            case 14: engine.selectWordAt({pick(20), pick(8)}); break;
            case 15: engine.selectLine(pick(8)); break;
            case 16: engine.toggleInsertMode(); break;
            case 17: setWrap(1 + pick(12), 1 + pick(8)); break;
            case 18: engine.scrollView(pick(9) - 4); break;
            case 19: engine.viewMovedTo({pick(20), pick(8)}); break;
            case 20: services.clipboard.setText(pieces[pick(std::size(pieces))] + "\r\n" + pieces[pick(std::size(pieces))]); break;
            case 21: engine.ensureVisible({pick(20), pick(8)}, pick(6)); break;
            }
            // A position equal to its own clamp lies inside the text, so this checks the caret
            // without knowing the text's shape.
            EXPECT_EQ(clampToText(buffer, engine.caret()), engine.caret());
            if (engine.selection().active()) {
                EXPECT_EQ(clampToText(buffer, engine.selection().start()), engine.selection().start());
                EXPECT_EQ(clampToText(buffer, engine.selection().end()), engine.selection().end());
            }
            std::string why;
            ASSERT_TRUE(buffer.checkInvariants(&why)) << why;
        }
        // Undo until the ring has nothing left. The guard of 1000 stops the loop if the ring never
        // empties, and every undo must succeed.
        for (int guard = 0; guard < 1000 && buffer.undoRing().canUndo(); ++guard) ASSERT_FALSE(undo(buffer).failed);
        EXPECT_EQ(text(), start) << "seed " << seed;
    }
}

}  // namespace
}  // namespace pleko::test
