// Caret moves: characters, rows, row start and end, words, the ends of the text and pages, in
// double-byte text and wrapped lines; character classes; clamping of bad positions.
#include <gtest/gtest.h>

#include <vector>

#include "editor/editing/caret_classes.h"
#include "edit_fixture.h"
#include "platform/core/cp932.h"

namespace pleko::test {
namespace {

// ---- clamping ----

TEST_F(EditFixture, PositionsBeyondTheTextAreClamped) {
    load("ab\n" + KATA_SO + "x");
    struct Case {
        TextPosition given;
        TextPosition expected;
    } const cases[] = {
        {{100, 100}, {3, 1}}, {{-5, -5}, {0, 0}}, {{1, 1}, {0, 1}},  // the trail byte of katakana so
        {{9, 0}, {2, 0}},     {{2, 1}, {2, 1}},
    };
    for (const Case& c : cases) {
        engine.setCaret(c.given);
        EXPECT_EQ(engine.caret(), c.expected) << "given " << c.given;
    }
    // A selection given beyond the end is clamped too.
    engine.selectFrom({50, 0});
    engine.selectTo({50, 50});
    EXPECT_EQ(engine.selection().start(), (TextPosition{2, 0}));
    EXPECT_EQ(engine.selection().end(), (TextPosition{3, 1}));
}

TEST_F(EditFixture, CaretSurvivesTheTextShrinkingUnderIt) {
    load("abc\ndef|");
    // The caret was at {3, 1}, past the new one-line text. It is clamped to the end {1, 0}, so one
    // Left reaches the start.
    loadText(buffer, "x");
    engine.move(CaretMove::Left);
    EXPECT_EQ(state(), "|x");
    engine.setCaret({3, 1});
    // On an empty text, Right and Down have nowhere to go and the caret stays at {0, 0}.
    loadText(buffer, "");
    engine.move(CaretMove::Right);
    engine.move(CaretMove::Down);
    EXPECT_EQ(engine.caret(), (TextPosition{0, 0}));
}

// ---- classes ----

TEST(CaretClassesTest, ClassesOfCharacters) {
    // The two forms agree except on blanks: tab, space and WIDE_SPACE have classes of their own in
    // the words form but 0 in Assist. The three double-byte pairs given as 0 fall in class 0 in
    // both forms.
    struct Case {
        std::string ch;
        int words;
        int assist;
    } const cases[] = {
        {"\t", 1, 0},      {" ", 2, 0},        {"a", 3, 3},        {"_", 3, 3},        {"7", 3, 3},
        {"\x01", 0, 0},    {",", 5, 5},        {"\x7f", 5, 5},     {"\xb1", 4, 4},     {HIRA_A, 6, 6},
        {KATA_A, 7, 7},    {"\x83\x7f", 0, 0}, {KANJI1, 10, 10},   {KANJI2, 8, 8},     {WIDE_SPACE, 9, 0},
        {"\x82\x4f", 9, 9}, {"\xea\xa5", 0, 0}, {"\x82\x20", 0, 0},
    };
    for (const Case& c : cases) {
        // b2 is -1 for a single byte, which is how charClass and isSeparator are asked about
        // characters without a trail byte.
        const int b2 = c.ch.size() == 2 ? static_cast<uint8_t>(c.ch[1]) : -1;
        EXPECT_EQ(charClass(static_cast<uint8_t>(c.ch[0]), b2), c.words) << "char " << testing::PrintToString(c.ch);
        EXPECT_EQ(charClass(static_cast<uint8_t>(c.ch[0]), b2, ClassForm::Assist), c.assist)
            << "char " << testing::PrintToString(c.ch);
    }
    EXPECT_TRUE(isSeparator(' ', -1));
    EXPECT_FALSE(isSeparator('a', -1));
    EXPECT_TRUE(isSeparator(',', -1));
    // The comma and the pair 0x81 0x41 are separators only in the words form, while 0x81 0x40 is a
    // separator in Assist as well.
    EXPECT_FALSE(isSeparator(',', -1, ClassForm::Assist));
    EXPECT_TRUE(isSeparator(0x81, 0x41));
    EXPECT_FALSE(isSeparator(0x81, 0x41, ClassForm::Assist));
    EXPECT_TRUE(isSeparator(0x81, 0x40, ClassForm::Assist));
    EXPECT_FALSE(isSeparator(0x82, 0xA0));
}

// ---- moves ----

struct MoveCase {
    // start and expected are texts with "|" marking the caret, in the form produced by state().
    const char* name;
    std::string start;
    std::vector<CaretMove> moves;
    std::string expected;
    // A wrap of 1000 is wider than any case text, so rows equal lines unless a case sets a
    // narrower wrap.
    int wrap = 1000;
};

// Kanji, hiragana, katakana, then letters with an underscore and a digit (all one class), then a
// blank and x. Each WordRight stops at the next class change, and the blank is skipped.
const std::string WORDS = KANJI1 + KANJI1B + HIRA_A + HIRA_I + KATA_A + KATA_A + "abc_1 x";

TEST_F(EditFixture, CaretMoves) {
    using M = CaretMove;
    const MoveCase cases[] = {
        {"right over a single byte", "ab|c", {M::Right}, "abc|"},
        {"right over a double byte moves two bytes", "a|" + HIRA_A + "b", {M::Right}, "a" + HIRA_A + "|b"},
        {"left lands on the lead byte", "a" + HIRA_A + "|b", {M::Left}, "a|" + HIRA_A + "b"},
        {"left before a character whose trail is a backslash", KATA_SO + KATA_SO + "|", {M::Left}, KATA_SO + "|" + KATA_SO},
        {"right over the newline", "ab|\ncd", {M::Right}, "ab\n|cd"},
        {"left over the newline", "ab\n|cd", {M::Left}, "ab|\ncd"},
        {"left at the start does nothing", "|ab", {M::Left}, "|ab"},
        {"right at the end does nothing", "ab|", {M::Right}, "ab|"},
        {"down keeps the goal column", "ab|cd\na\nabcd", {M::Down, M::Down}, "abcd\na\nab|cd"},
        {"down onto a short line stops at its newline", "abc|d\na\nx", {M::Down}, "abcd\na|\nx"},
        {"down into a double byte lands on its lead", "a|bc\n" + HIRA_A + HIRA_I, {M::Down}, "abc\n|" + HIRA_A + HIRA_I},
        {"up at the first row does nothing", "a|b\ncd", {M::Up}, "a|b\ncd"},
        {"down at the end of the text does nothing", "ab\ncd|", {M::Down}, "ab\ncd|"},
        {"down on the last line stays", "ab\nc|d", {M::Down}, "ab\nc|d"},
        {"down through wrapped rows", "a|bcdefgh\nx", {M::Down, M::Down}, "abcdefgh|\nx", 4},
        {"up through wrapped rows and the newline row after an exact fit", "abcdefgh\nx|", {M::Up, M::Up},
         "abcde|fgh\nx", 4},
        {"home goes to the row start", "ab|cd\nef", {M::RowStart}, "|abcd\nef"},
        {"end goes to the newline", "ab|cd\nef", {M::RowEnd}, "abcd|\nef"},
        {"home in a wrapped row", "abcdef|gh", {M::RowStart}, "abcd|efgh", 4},
        {"end in a wrapped row stops on its last character", "ab|cdefgh", {M::RowEnd}, "abc|defgh", 4},
        {"word right: kanji to hiragana", "|" + WORDS, {M::WordRight}, KANJI1 + KANJI1B + "|" + HIRA_A + HIRA_I + KATA_A + KATA_A + "abc_1 x"},
        {"word right: hiragana, katakana, letters, blank skipped", "|" + WORDS,
         {M::WordRight, M::WordRight, M::WordRight, M::WordRight},
         KANJI1 + KANJI1B + HIRA_A + HIRA_I + KATA_A + KATA_A + "abc_1 |x"},
        {"word right at the line end goes to the next line", "ab|\ncd", {M::WordRight}, "ab\n|cd"},
        {"word right stops at the line end", "a|b\ncd", {M::WordRight}, "ab|\ncd"},
        {"word right on the last line's end does nothing", "ab\ncd|", {M::WordRight}, "ab\ncd|"},
        {"word left to the word start", "foo bar|", {M::WordLeft}, "foo |bar"},
        {"word left skips blanks", "foo |bar", {M::WordLeft}, "|foo bar"},
        {"word left over a line break", "ab  \n|cd", {M::WordLeft}, "|ab  \ncd"},
        {"word left stops at a class change", "a,|b", {M::WordLeft}, "a|,b"},
        {"word left over double bytes", "x" + HIRA_A + HIRA_I + "|", {M::WordLeft}, "x|" + HIRA_A + HIRA_I},
        {"word left at the start does nothing", "|ab", {M::WordLeft}, "|ab"},
        {"text top", "ab\ncd|ef", {M::TextTop}, "|ab\ncdef"},
        {"text bottom is the start of the last line", "a|b\ncdef", {M::TextBottom}, "ab\n|cdef"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // setWrap comes before load, so the case text is laid out in rows at that width.
        setWrap(c.wrap);
        load(c.start);
        for (CaretMove m : c.moves) engine.move(m);
        EXPECT_EQ(state(), c.expected);
        // Plain moves never start a selection, whatever the move.
        EXPECT_FALSE(engine.selection().active());
    }
}

TEST_F(EditFixture, WrapWidthDoesNotChangeCharacterMoves) {
    // The same walk right then left visits the same positions whatever the rows look like.
    const std::string text = "ab" + HIRA_A + "\tc" + KANJI1 + "\n" + HIRA_I + "x\n\nend";
    for (int wrap : {1, 2, 3, 5, 1000}) {
        SCOPED_TRACE(testing::Message() << "wrap " << wrap);
        setWrap(wrap);
        load("|" + text);
        std::vector<TextPosition> seen{engine.caret()};
        // The walk stops at the first Right that leaves the caret where it was. The 40-step cap
        // only guards against a loop.
        for (int i = 0; i < 40; ++i) {
            engine.move(CaretMove::Right);
            if (engine.caret() == seen.back()) break;
            seen.push_back(engine.caret());
        }
        EXPECT_EQ(seen.size(), 15u);
        // Walking left from the end must visit the recorded positions in reverse, one per step.
        for (size_t i = seen.size() - 1; i > 0; --i) {
            engine.move(CaretMove::Left);
            EXPECT_EQ(engine.caret(), seen[i - 1]);
        }
    }
}

// ---- screen: keeping the caret visible, pages, scrolling ----

class ScreenFixture : public EditFixture {
protected:
    void SetUp() override {
        std::string t;
        for (int i = 0; i < 20; ++i) t += "L" + std::to_string(10 + i) + (i < 19 ? "\n" : "");
        loadText(buffer, t);
        engine.viewport() = Viewport{{0, 0}, 5, 40, 0, false};
    }
    int topLine() const { return engine.viewport().top.line; }
};

TEST_F(ScreenFixture, StepsOffTheScreenScrollByOneRow) {
    engine.setCaret({1, 4});
    engine.move(CaretMove::Down);
    EXPECT_EQ(topLine(), 1);
    EXPECT_EQ(engine.caretPlace().row, 4);
    engine.setCaret({0, 1});
    engine.move(CaretMove::Left);
    EXPECT_EQ(topLine(), 0);
    EXPECT_EQ(engine.caret(), (TextPosition{3, 0}));
}

TEST_F(ScreenFixture, JumpsCentreTheCaret) {
    engine.move(CaretMove::TextBottom);
    EXPECT_EQ(engine.caret(), (TextPosition{0, 19}));
    EXPECT_EQ(topLine(), 17);
    engine.move(CaretMove::TextTop);
    EXPECT_EQ(topLine(), 0);
    EXPECT_FALSE(engine.ensureVisible({1, 2}, 4));
    EXPECT_TRUE(engine.ensureVisible({1, 12}, 4));
    EXPECT_EQ(topLine(), 10);
}

TEST_F(ScreenFixture, JumpInsideAWrappedLineCentresByRows) {
    // One long line: centring by lines would leave the caret below the screen.
    loadText(buffer, std::string(400, 'x'));
    setWrap(10);
    engine.viewport().top = {0, 0};
    // At width 10, offset 395 is in row 39 of the line. Centring puts it on row 2, so the top is
    // the start of row 37, offset 370.
    engine.setCaret({395, 0});
    engine.keepCaretVisible();
    EXPECT_EQ(engine.viewport().top, (RowStart{370, 0}));
    EXPECT_EQ(engine.caretPlace().row, 2);
}

TEST_F(ScreenFixture, ATopInsideARowIsRealignedWhenTheCaretGoesAbove) {
    loadText(buffer, std::string(100, 'x'));
    setWrap(10);
    engine.viewport().top = {25, 0};  // not a row start, as after an edit before it
    engine.setCaret({40, 0});
    engine.keepCaretVisible();
    EXPECT_EQ(engine.viewport().top, (TextPosition{25, 0}));
    EXPECT_EQ(engine.caretPlace().row, 1);
    // Offset 22 lies before the top at 25, so the top is realigned to 20, the start of the row
    // that holds 22, and the caret is on row 0.
    engine.setCaret({22, 0});
    engine.keepCaretVisible();
    EXPECT_EQ(engine.viewport().top, (TextPosition{20, 0}));
    EXPECT_EQ(engine.caretPlace().row, 0);
}

TEST_F(ScreenFixture, PageDownAndUpKeepTheScreenRow) {
    engine.setCaret({1, 2});
    // A page is four lines here: both the top and the caret move by 4, and the caret stays on
    // screen row 2.
    engine.move(CaretMove::PageDown);
    EXPECT_EQ(topLine(), 4);
    EXPECT_EQ(engine.caret(), (TextPosition{1, 6}));
    engine.move(CaretMove::PageDown);
    EXPECT_EQ(topLine(), 8);
    engine.move(CaretMove::PageUp);
    EXPECT_EQ(topLine(), 4);
    EXPECT_EQ(engine.caret(), (TextPosition{1, 6}));
    engine.move(CaretMove::PageUp);
    // The second PageUp finds the top already at 0 and moves the caret back to its old place, {1,
    // 2}.
    engine.move(CaretMove::PageUp);
    EXPECT_EQ(topLine(), 0);
    EXPECT_EQ(engine.caret(), (TextPosition{1, 2}));
}

TEST_F(ScreenFixture, PageDownStopsWhenTheLastRowShowsNoText) {
    engine.viewport().top = {0, 16};
    engine.setCaret({0, 17});
    engine.move(CaretMove::PageDown);
    EXPECT_EQ(topLine(), 16);
    EXPECT_EQ(engine.caret(), (TextPosition{0, 17}));
}

TEST_F(ScreenFixture, PageUpFromAContinuationRowOfLineZeroGoesToTheStart) {
    loadText(buffer, std::string(100, 'x'));
    setWrap(10);
    engine.viewport().top = {20, 0};
    engine.setCaret({23, 0});
    engine.move(CaretMove::PageUp);
    EXPECT_EQ(engine.viewport().top, (RowStart{0, 0}));
    EXPECT_EQ(engine.caret(), (TextPosition{3, 0}));
}

TEST_F(ScreenFixture, ScrollingTheViewBringsTheCaretAlong) {
    engine.setCaret({2, 1});
    engine.scrollView(3);
    EXPECT_EQ(topLine(), 3);
    EXPECT_EQ(engine.caret(), (TextPosition{2, 3}));
    engine.scrollView(-3);
    EXPECT_EQ(topLine(), 0);
    EXPECT_EQ(engine.caret(), (TextPosition{2, 3}));  // still on screen: it stays
    engine.viewport().top = {0, 18};
    engine.scrollView(3);  // row R / 2 lies after the end of the text: no scroll
    EXPECT_EQ(topLine(), 18);
}

TEST_F(ScreenFixture, ThumbMoveWhileWrappingKeepsTheCaretInsideItsLine) {
    loadText(buffer, "abcdefghij\n" + HIRA_A + HIRA_A + "\nxy");
    engine.viewport().wrapAtEdge = true;
    setWrap(4);
    engine.viewport().top = {8, 0};
    engine.setCaret({9, 0});
    // viewMovedTo keeps the caret's offset but moves it to the line now shown.
    engine.viewMovedTo({0, 1});
    // Line 1 holds four bytes: the old offset 9 is clamped to its end, on a character boundary.
    EXPECT_EQ(engine.caret(), (TextPosition{4, 1}));
    engine.viewMovedTo({0, 0});
    engine.setCaret({3, 0});
    engine.viewMovedTo({0, 1});
    EXPECT_EQ(engine.caret(), (TextPosition{2, 1}));  // offset 3 is a trail byte: the lead is taken
}

TEST_F(ScreenFixture, HorizontalScrollFollowsTheCaret) {
    loadText(buffer, std::string(100, 'x'));
    engine.viewport().columns = 10;
    engine.setCaret({9, 0});
    engine.move(CaretMove::Right);
    // Moving to offset 10 in ten columns scrolls the view sideways, here by 4 columns. RowStart
    // scrolls it back to 0.
    EXPECT_EQ(engine.viewport().horizontal, 4);
    engine.move(CaretMove::RowStart);
    EXPECT_EQ(engine.viewport().horizontal, 0);
    // Once rows wrap at the edge, no horizontal scroll is used even for offset 50.
    engine.viewport().wrapAtEdge = true;
    engine.setCaret({50, 0});
    engine.keepCaretVisible();
    EXPECT_EQ(engine.viewport().horizontal, 0);
}

// ---- bad input ----

TEST_F(EditFixture, HugeSingleLineStaysResponsive) {
    std::string big;
    // The line is a repeat of ASCII, a hiragana, a kanji and a tab, about 5 MiB with no newline.
    // Every move below has to work on it.
    big.reserve(5 << 20);
    while (big.size() < (5u << 20)) big += "abc " + HIRA_A + KANJI1 + "\t";
    loadText(buffer, big);
    setWrap(80);
    engine.viewport() = Viewport{{0, 0}, 40, 80, 0, false};
    // Half the size plus one may land on a trail byte. The charStartAt check shows that setCaret
    // moved the caret to a character start.
    engine.setCaret({static_cast<int>(big.size() / 2) + 1, 0});
    const TextPosition mid = engine.caret();
    EXPECT_EQ(plat::charStartAt(buffer.lineContent(0), static_cast<size_t>(mid.offset)), static_cast<size_t>(mid.offset));
    for (CaretMove m : {CaretMove::Down, CaretMove::Up, CaretMove::RowEnd, CaretMove::RowStart, CaretMove::WordRight,
                        CaretMove::WordLeft, CaretMove::PageDown, CaretMove::PageUp, CaretMove::Left, CaretMove::Right})
        engine.move(m);
    // Typing inserts the single byte Z into the one line, so the line grows by exactly one.
    EXPECT_TRUE(engine.typeCharacter("Z"));
    EXPECT_EQ(static_cast<int>(buffer.lineContent(0).size()), static_cast<int>(big.size()) + 1);
    engine.move(CaretMove::TextBottom);
    // The text is a single line, so TextBottom, the start of the last line, is {0, 0}.
    EXPECT_EQ(engine.caret(), (TextPosition{0, 0}));
    const std::string_view line = buffer.lineContent(0);
    EXPECT_EQ(plat::charStartAt(line, static_cast<size_t>(engine.caret().offset)), static_cast<size_t>(engine.caret().offset));
}

TEST_F(EditFixture, LoneLeadBytesNulAndEndCodeAreCharacters) {
    const std::string text = std::string("a\x82", 2) + "\nb" + std::string(1, '\0') + "\x1a" + "\xff\xfd" + "c\x81";
    load("|" + text);
    int steps = 0;
    // The loop counts one Right per character until the text end. The cap of 20 stops a walk that
    // never reaches the end.
    while (!isTextEnd(buffer, engine.caret()) && steps < 20) {
        engine.move(CaretMove::Right);
        ++steps;
    }
    // a, lone lead, newline, b, NUL, 26, ff, fd, c, lone lead at the end
    EXPECT_EQ(steps, 10);
    // Moving the caret over these bytes must leave the text byte for byte as loaded.
    EXPECT_EQ(text, this->text());
}

}  // namespace
}  // namespace pleko::test
