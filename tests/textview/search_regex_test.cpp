// The regular-expression search over a buffer: tested parts and anchors, word acceptance, upward
// narrowing (one pass and tail by tail), replacement from the hit's own groups, patterns too complex
// for the backtracking engine, and long lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/cp932_literal.h"
#include "textview/search/regex_matcher.h"
#include "textview/search/text_search.h"
#include "textview/search_support.h"

namespace pleko {
namespace {

using search::Direction;
using search::SearchEnd;
using search::SearchHit;
using search::SearchQuery;
using plat::sj;
using testing::fillBuffer;

// A single findText run: its lines, pattern, flags, start given as column then line, direction,
// and the expected hit given as line, start and end. An empty hit means nothing is found.
struct Case {
    const char* note;
    std::vector<std::string> lines;
    std::string pattern;
    bool word;
    bool caseSensitive;
    search::SearchStart start;
    Direction direction;
    SearchHit expected;
};

// Every query built in this file sets the fourth SearchQuery field to true. When end is given, it
// receives the way the search finished.
SearchHit run(const Case& c, SearchEnd* end = nullptr) {
    LineBuffer buffer;
    fillBuffer(buffer, c.lines);
    SearchQuery q{c.pattern, c.caseSensitive, c.word, true};
    return search::findText(buffer, q, c.start, c.direction, {}, end);
}

TEST(SearchRegex, FindsInTestedPartsBothWays) {
    const Direction D = Direction::Down, U = Direction::Up;
    const std::vector<Case> cases = {
        {"down from the caret", {"ab ab"}, "ab", false, true, {1, 0}, D, {0, 3, 5}},
        {"^ anchors at the tested part", {"xab"}, "^ab", false, true, {1, 0}, D, {0, 1, 3}},
        {"$ anchors at the upward start", {"abx"}, "ab$", false, true, {2, 0}, U, {0, 0, 2}},
        {"empty lines are skipped", {"", "a"}, "x*", false, true, {0, 0}, D, {1, 0, 0}},
        {"upward from column 0 goes to the line above", {"zz", "zz"}, "z", false, true, {0, 1}, U, {0, 1, 2}},
        {"upward narrows to the latest start", {"xaaay"}, "a+", false, true, {0xFFFF, 0}, U, {0, 3, 4}},
        {"upward in double-byte text", {"x" + sj(u8"アアア")}, sj(u8"ア+"), false, true, {0xFFFF, 0}, U, {0, 5, 7}},
        {"word search narrows to the last word start", {"x bbb"}, "b+", true, true, {0xFFFF, 0}, U, {0, 2, 5}},
        {"word: inside a word is no hit", {"xab ab"}, "ab", true, true, {0, 0}, D, {0, 4, 6}},
        {"word: down from mid-word passes the word", {"abab ab"}, "ab", true, true, {1, 0}, D, {0, 5, 7}},
        {"word: double-byte characters are no word", {sj(u8"日") + "ab"}, "ab", true, true, {0, 0}, D,
         {0, 2, 4}},
        {"word: upward ending at the start is taken", {"abcd"}, "ab", true, true, {2, 0}, U, {0, 0, 2}},
        {"case folding, full width too", {sj(u8"ＡＢ")}, sj(u8"ａｂ"), false, false, {0, 0}, D, {0, 0, 4}},
        {"a trail byte is no backslash", {sj(u8"ソ") + "\\"}, "\\\\", false, true, {0, 0}, D, {0, 2, 3}},
        {"a trail byte is no letter", {sj(u8"ア") + "A"}, "A", false, true, {0, 0}, D, {0, 2, 3}},
        {"back-references", {"abba"}, "(b)\\1", false, true, {0, 0}, D, {0, 1, 3}},
        {"look-ahead upward", {"abab"}, "a(?=b)", false, true, {0xFFFF, 0}, U, {0, 2, 3}},
        {"^ upward: tail by tail", {"aaa"}, "^a+", false, true, {0xFFFF, 0}, U, {0, 2, 3}},
        {"nothing", {"abc"}, "zq[0-9]+x", false, true, {0, 0}, D, {}},
    };
    for (const Case& c : cases) {
        // end begins as Stopped, so the Done check below only passes if findText wrote an outcome.
        SearchEnd end = SearchEnd::Stopped;
        EXPECT_EQ(run(c, &end), c.expected) << c.note;
        EXPECT_EQ(end, SearchEnd::Done) << c.note;
    }
}

TEST(SearchRegex, ReplacementComesFromTheHitsOwnGroups) {
    struct Row {
        std::string line, pattern, replacement, expected;
        Direction direction;
    };
    const std::vector<Row> rows = {
        {"aaa", "a*", "X", "X", Direction::Down},  // not "XX": the pattern never runs on the hit again
        {"zqfind", "zq(f)ind", "<$1>", "<f>", Direction::Down},
        {"xaby", "(a)(b)", "$2$1$&$$", "baab$", Direction::Down},
        {"ab ab", "(a)b", "[$1]", "[a]", Direction::Up},
        {sj(u8"日本語"), sj(u8"(本)"), "<$1>", "<" + sj(u8"本") + ">", Direction::Down},
    };
    for (const Row& r : rows) {
        LineBuffer buffer;
        fillBuffer(buffer, {r.line});
        const SearchQuery q{r.pattern, true, false, true};
        search::RegexHitText text;
        // A downward search starts at column 0; an upward one starts at 0xFFFF, which is past the
        // end of every line used here.
        const search::SearchStart start{r.direction == Direction::Down ? 0 : 0xFFFF, 0};
        const SearchHit hit = search::searchRegex(buffer, search::compiledRegex(q), false, start, r.direction, {},
                                                  nullptr, &r.replacement, &text);
        ASSERT_TRUE(hit.found()) << r.pattern;
        EXPECT_EQ(text.replacement, r.expected) << r.pattern;
        // The matched text is exactly the bytes of the line between the hit's start and end.
        EXPECT_EQ(text.matched, r.line.substr(static_cast<size_t>(hit.start), static_cast<size_t>(hit.end - hit.start)));
    }
}

TEST(SearchRegex, InvalidAndTooComplexPatternsStopTheSearch) {
    LineBuffer buffer;
    // The first line is 5000 'x' bytes followed by 'y'; the second line, "xyz", holds a hit for
    // both long patterns below.
    fillBuffer(buffer, {std::string(5000, 'x') + "y", "xyz"});
    SearchEnd end = SearchEnd::Done;
    const SearchQuery broken{"(", true, false, true};
    EXPECT_FALSE(search::findText(buffer, broken, {0, 0}, Direction::Down, {}, &end).found());
    EXPECT_EQ(end, SearchEnd::InvalidPattern);
    EXPECT_NE(search::regexError(broken), "");
    // Compiling the same pattern twice gives the same error text.
    EXPECT_EQ(search::regexError({"\\1", true, false, true}), search::regexError({"\\1", true, false, true}));

    // The backtracking engine gives up on the long line: the search ends there, it does not go on to
    // find the hit on the next line or say "not found".
    const SearchQuery slow{"(x+x+)+y(?=z)", true, false, true};
    EXPECT_FALSE(search::findText(buffer, slow, {0, 0}, Direction::Down, {}, &end).found());
    EXPECT_EQ(end, SearchEnd::TooComplex);
    // The automaton engine runs the same shape in linear time.
    const SearchQuery linear{"(x+x+)+y", true, false, true};
    // This shape matches the whole first line, 5001 bytes, and end is reset from TooComplex to
    // Done.
    EXPECT_EQ(search::findText(buffer, linear, {0, 0}, Direction::Down, {}, &end), (SearchHit{0, 0, 5001}));
    EXPECT_EQ(end, SearchEnd::Done);
}

TEST(SearchRegex, LongLinesAndNasties) {
    // The line is 5 MiB of 'a' bytes followed by a single 'x'.
    std::string line(5 << 20, 'a');
    line += 'x';
    LineBuffer buffer;
    fillBuffer(buffer, {line});
    SearchEnd end = SearchEnd::Stopped;
    // end is set to Stopped before the loop. Each pattern must finish with some other outcome,
    // whether a hit, a miss or a give-up.
    for (const char* p : {"(a+)+$", "(x+x+)+y", "^", "x*", "\\b"}) {
        const SearchQuery q{p, true, false, true};
        search::findText(buffer, q, {0, 0}, Direction::Down, {}, &end);
        EXPECT_NE(end, SearchEnd::Stopped) << p;
    }
    const SearchQuery up{"xa+", true, false, true};
    // The 'x' is the last byte of the line, so nothing can follow it for "a+" to match, and the
    // upward search finds nothing.
    EXPECT_FALSE(search::findText(buffer, up, {0xFFFF, 0}, Direction::Up, {}, &end).found());
    const SearchQuery ax{"a+x", true, false, true};
    const SearchHit hit = search::findText(buffer, ax, {0xFFFF, 0}, Direction::Up, {}, &end);
    // Upward narrowing returns the latest start, which is the single 'a' just before the 'x': the
    // last two bytes of the line.
    EXPECT_EQ(hit, (SearchHit{0, static_cast<int>(line.size()) - 2, static_cast<int>(line.size())}));
}

TEST(SearchRegex, TypedPatternsEncodeOrStayLiteral) {
    EXPECT_EQ(search::regexPatternFromText(QStringLiteral("a日")), "a" + sj(u8"日"));
    // Typed forms the code page writes with another code point find what the text decodes to.
    EXPECT_EQ(search::regexPatternFromText(QStringLiteral("\u301C")), std::string("\x81\x60", 2));
    // A character the code page lacks matches itself only, so it finds nothing, and never becomes '?'.
    EXPECT_EQ(search::regexPatternFromText(QStringLiteral("a😀")), "a\\x{1f600}");
    // The escape holds the code point in hex: four digits for U+0100, and five for the emoji
    // above.
    EXPECT_EQ(search::regexPatternFromText(QStringLiteral("\u0100")), "\\x{0100}");
    LineBuffer buffer;
    fillBuffer(buffer, {"a?"});
    const SearchQuery q{search::regexPatternFromText(QStringLiteral("a\u0100")), true, false, true};
    EXPECT_FALSE(search::findText(buffer, q, {0, 0}, Direction::Down).found());
}

}  // namespace
}  // namespace pleko
