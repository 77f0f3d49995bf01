// Keys and typed characters through the pane's logic: whole characters, the single-byte filters, undo
// steps, selection by Shift, read-only mode and its buffer display, and what a macro records.
#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"
#include "textview/pane_fixture.h"

namespace pleko::test {
namespace {

using PaneInputTest = PaneFixture;

TEST_F(PaneInputTest, TypedCharactersAreFilteredOnlyWhenSingleByte) {
    struct Row {
        const char* name;
        std::string typed;
        std::string expected;
    };
    const std::string mi = "\x83\x7e";      // katakana mi: its trail byte is "~"
    const std::string kanji = "\x95\x5c";   // its trail byte is "\"
    const Row rows[] = {
        {"tilde typed", "a~b", "a~b"},
        {"DEL", std::string("a\x7f" "b"), "ab"},
        {"mi types whole", "a" + mi + "b", "a" + mi + "b"},
        {"backslash trail byte", kanji + "\\", kanji + "\\"},
        {"Enter is a newline", "a\rb", "a\nb"},
        {"tab kept", "a\tb", "a\tb"},
        {"control bytes dropped", std::string("a\x01\x1b" "b"), "ab"},
        {"NUL dropped", std::string("a\0b", 3), "ab"},
    };
    for (const Row& r : rows) {
        load("");
        pane.typeText(r.typed);
        EXPECT_EQ(text(), r.expected) << r.name;
    }
}

TEST_F(PaneInputTest, DoubleByteCharactersAreTypedWholeAndALoneLeadByteIsDropped) {
    load("");
    const std::string nihon = sjis("日本");
    pane.typeText(nihon);
    EXPECT_EQ(text(), nihon);
    EXPECT_EQ(host.modifications, 2);
    // A lead byte followed by a byte that cannot trail is dropped; the byte stands alone. So is a lead
    // byte at the end of the text.
    pane.typeText("\x83" "0");
    EXPECT_EQ(text(), nihon + "0");
    pane.typeText("a\x83");
    EXPECT_EQ(text(), nihon + "0a");
}

TEST_F(PaneInputTest, EachTypedCharacterIsOneUndoStep) {
    load("");
    pane.typeText("ab" + sjis("ミ"));
    EXPECT_EQ(host.modifications, 3);
    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "ab");
    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "a");
    ASSERT_TRUE(pane.runCommand(cmd::REDO));
    EXPECT_EQ(text(), "ab");
}

TEST_F(PaneInputTest, OverwriteReplacesWholeCharacters) {
    load(sjis("日本") + "x");
    ASSERT_TRUE(key(plat::VK_INSERT));
    EXPECT_FALSE(pane.insertMode());
    pane.typeText("ab");
    EXPECT_EQ(text(), "abx");
    // Enter in overwrite mode on a line that is not the last moves to the next line and changes nothing.
    load("abc\ndef");
    pane.typeText("\r");
    EXPECT_EQ(text(), "abc\ndef");
    EXPECT_EQ(caret(), (TextPosition{0, 1}));
}

TEST_F(PaneInputTest, ShiftSelectsFromTheCaretAndAPlainMoveClears) {
    load("abcdef");
    ASSERT_TRUE(key(plat::VK_RIGHT, false, true));
    ASSERT_TRUE(engine().hasSelection());
    EXPECT_EQ(engine().selection().start(), (TextPosition{0, 0}));
    EXPECT_EQ(engine().selection().end(), (TextPosition{1, 0}));
    ASSERT_TRUE(key(plat::VK_RIGHT));
    EXPECT_FALSE(engine().hasSelection());
    EXPECT_EQ(caret(), (TextPosition{2, 0}));
    // Word moves never select.
    ASSERT_TRUE(key(plat::VK_RIGHT, true, true));
    EXPECT_FALSE(engine().hasSelection());
}

TEST_F(PaneInputTest, BackspaceAndDeleteWithAndWithoutSelection) {
    load("abcdef");
    caretAt(3, 0);
    ASSERT_TRUE(key(plat::VK_BACK));
    EXPECT_EQ(text(), "abdef");
    EXPECT_FALSE(key(plat::VK_BACK, true));  // Ctrl+Backspace: nothing
    EXPECT_EQ(text(), "abdef");
    ASSERT_TRUE(key(plat::VK_DELETE));
    EXPECT_EQ(text(), "abef");
    select({0, 0}, {2, 0});
    ASSERT_TRUE(key(plat::VK_BACK));
    EXPECT_EQ(text(), "ef");
    select({0, 0}, {1, 0});
    ASSERT_TRUE(key(plat::VK_DELETE));
    EXPECT_EQ(text(), "f");
}

TEST_F(PaneInputTest, ReadOnlyIgnoresKeysAndTypingButStepsTheBufferDisplay) {
    load("abc\ndef");
    LineBuffer other;
    other.readBytes("OTHER");
    host.displays = {&other};
    host.readOnly = true;
    for (int vk : {int(plat::VK_RIGHT), int(plat::VK_DOWN), int(plat::VK_NEXT), int(plat::VK_DELETE), int(plat::VK_BACK)})
        EXPECT_FALSE(key(vk)) << vk;
    pane.typeText("x");
    EXPECT_EQ(text(), "abc\ndef");
    EXPECT_EQ(caret(), (TextPosition{0, 0}));
    EXPECT_FALSE(pane.commandState(cmd::PASTE).enabled);

    ASSERT_TRUE(key('K', true, true, true));
    EXPECT_TRUE(pane.showingOtherBuffer());
    EXPECT_EQ(model.buffer(), &other);
    // Pressing the modifiers of the combination again does not leave the display.
    EXPECT_FALSE(key(plat::VK_CONTROL, true));
    EXPECT_EQ(model.buffer(), &other);
    // Nothing can be edited in the buffer shown.
    pane.typeText("x");
    EXPECT_FALSE(pane.runCommand(cmd::CUT));
    EXPECT_EQ(other.lineView(0), "OTHER");
    // Any other key returns to the edit buffer.
    key(plat::VK_RIGHT);
    EXPECT_FALSE(pane.showingOtherBuffer());
    EXPECT_EQ(model.buffer(), &buffer);

    // Leaving read-only mode while another buffer is shown brings the edit buffer back before editing.
    ASSERT_TRUE(key('K', true, true, true));
    host.readOnly = false;
    pane.typeText("x");
    EXPECT_EQ(model.buffer(), &buffer);
    EXPECT_EQ(other.lineView(0), "OTHER");
    EXPECT_EQ(text(), "xabc\ndef");
}

TEST_F(PaneInputTest, CtrlSpaceTypesNothingAndTogglesHiddenTextWithAccessibility) {
    load("ab");
    EXPECT_TRUE(key(plat::VK_SPACE, true));
    EXPECT_FALSE(pane.hideText());
    EXPECT_EQ(services.beeps.count(), 0);
    host.accessible = true;
    EXPECT_TRUE(key(plat::VK_SPACE, true));
    EXPECT_TRUE(pane.hideText());
    EXPECT_TRUE(model.renderOptions().hideText);
    EXPECT_EQ(services.beeps.count(), 2);
    EXPECT_TRUE(key(plat::VK_SPACE, true));
    EXPECT_FALSE(pane.hideText());
    EXPECT_EQ(services.beeps.count(), 3);
    EXPECT_EQ(text(), "ab");
}

TEST_F(PaneInputTest, MacroRecordsKeysCharactersAndCommandWords) {
    load("abc\ndef");
    host.recording = true;
    key(plat::VK_RIGHT, false, true);
    pane.runCommand(cmd::COPY);
    pane.typeText("x" + sjis("ミ"));
    select({0, 0}, {0, 1});
    pane.runCommand(cmd::INDENT);
    pane.runCommand(cmd::UNINDENT);
    const std::vector<std::string> expected = {"key 39 shift", "+COPY", "text x", "text " + sjis("ミ"), "+INDENT_P",
                                               "+INDENT_M"};
    EXPECT_EQ(host.recorded, expected);
}

TEST_F(PaneInputTest, TenThousandKeyRepeatsAndTypingIntoAFiveMegabyteLine) {
    load("abc\n" + sjis("あいう") + "\n");
    for (int i = 0; i < 10000; ++i) pane.typeText(i % 2 ? sjis("ミ") : "b");
    for (int i = 0; i < 10000; ++i) key(i % 3 ? plat::VK_LEFT : plat::VK_DOWN);
    EXPECT_EQ(buffer.lineLength(0), 3 + 5000 + 10000 + 1);

    std::string line(5 * 1000 * 1000, 'a');
    for (size_t i = 0; i < line.size(); i += 7) line[i] = '\t';
    load(line + sjis("あ"));
    key(plat::VK_END);
    for (int i = 0; i < 20; ++i) pane.typeText(i % 2 ? sjis("ミ") : "b");
    for (int i = 0; i < 7; ++i) key(plat::VK_LEFT);
    EXPECT_EQ(buffer.lineLength(0), static_cast<int>(line.size()) + 2 + 10 + 20);
    // The caret never rests on a trail byte: typing here inserts a whole character.
    const TextPosition c = caret();
    pane.typeText("z");
    EXPECT_EQ(buffer.lineContent(0)[c.offset], 'z');
    std::string why;
    EXPECT_TRUE(buffer.checkInvariants(&why)) << why;
}

}  // namespace
}  // namespace pleko::test
