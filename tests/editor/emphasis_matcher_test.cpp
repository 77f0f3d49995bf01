// The emphasis matcher through the cell pass: which bytes each text gets marked, as one string per
// painted row ('.' unmarked, else the priority digit of the rule that coloured the cell).
#include "editor/emphasis/emphasis_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/display/cell_pass.h"
#include "editor/layout/screen_layout.h"
#include "lines_text.h"
#include "platform/core/font_metrics.h"

namespace pleko {
namespace {

// Builds a rule with the fields the tests vary. The cases pass word as 0 for a string rule and 1
// for a word rule.
EmphasisRule rule(std::string text, int word, int priority = 1, uint32_t color = 0x0000FF) {
    EmphasisRule r;
    r.text = std::move(text);
    r.word = word;
    r.priority = priority;
    r.color = color;
    return r;
}

// Lays out one text with a fixed 9 by 18 font, then fills the cells with the matcher as the
// emphasis hook. The cell roles and priorities are then read back as marks.
struct Painted {
    test::LinesText text;
    plat::FixedFontMetrics metrics{9, 18};
    ScreenLayout layout;
    EmphasisRuleMatcher matcher;

    explicit Painted(std::string_view content, int wrap = 0) : text(content) {
        layout.setFontMetrics(metrics);
        layout.setText(&text);
        layout.setClientSize(40 + 5 + 9 * 60, 14 + 20 * 6);
        if (wrap) layout.setWrapColumn(wrap);
    }
    std::string marks() {
        layout.layout();
        RenderHooks hooks;
        hooks.emphasis = &matcher;
        fillCells(layout, hooks, RenderOptions{});
        std::string out;
        for (int r = 0; r < paintedRowCount(layout); ++r) {
            for (const ScreenCell& c : layout.rows()[r].cells)
                out += c.role == CellRole::Text || c.role == CellRole::Trail ? (c.prio ? static_cast<char>('0' + c.prio) : '.') : '|';
            out += '\n';
        }
        return out;
    }
};

TEST(EmphasisMatcher, MarksStringsAndWords) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<EmphasisRule> rules;
        bool quotes;
        const char* expected;
    };
    const std::string HYO = "\x95\x5c";  // its trail byte is a backslash
    const Case cases[] = {
        {"a string rule inside a word", "xaby", {rule("ab", 0)}, false, ".11.|\n"},
        {"a mismatch does not test the byte again", "aab", {rule("ab", 0)}, false, "...|\n"},
        {"a word rule between blanks", "x int y", {rule("int", 1)}, false, "..111..|\n"},
        {"a word rule is no part of a longer word", "print int_x", {rule("int", 1)}, false, "...........|\n"},
        {"a word rule does not start inside a word", "inti nti", {rule("nti", 1)}, false, ".....111|\n"},
        {"a word at the end of the line is marked by its newline", "a int\nb", {rule("int", 1)}, false, "..111|\n.|\n"},
        {"a one-byte word", "a b ab", {rule("a", 1)}, false, "1.....|\n"},
        {"a string rule never starts on a trail byte", HYO + "\\", {rule("\\", 0)}, false, "..1|\n"},
        {"the higher priority wins whatever the order", "abc", {rule("abc", 0, 1), rule("b", 0, 3)}, false, "111|\n"},
        {"equal priorities: the later match wins", "abc", {rule("ab", 0, 2, 1), rule("bc", 0, 2, 2)}, false, "222|\n"},
        {"quotes suppress matching", "ab \"ab\" ab", {rule("ab", 0)}, true, "11......11|\n"},
        {"an escaped quote does not end the quoted part", "\"a\\\"ab\" ab", {rule("ab", 0)}, true, "........11|\n"},
        {"without suppression quotes are text", "\"ab\"", {rule("ab", 0)}, false, ".11.|\n"},
        {"quote state starts afresh on every line", "\"ab\nab", {rule("ab", 0)}, true, "...|\n11|\n"},
        {"a comment record is not matched", "// ab", {EmphasisRule::commentRecord(), rule("ab", 0)}, false, "...11|\n"},
    };
    for (const Case& c : cases) {
        // Each case builds a fresh Painted, so no matcher state carries over from the previous
        // case.
        Painted p(c.text);
        p.matcher.setRules(c.rules);
        p.matcher.setSuppressInQuotes(c.quotes);
        std::string got = p.marks();
        // Only the rows of the text itself.
        EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected) << c.name;
    }
}

TEST(EmphasisMatcher, AMatchOverAWrappedRowIsMarkedOnBothRows) {
    // Wrap column 4 splits "abcdefgh" into the rows "abcd" and "efgh". "defg" starts at 'd' on the
    // first row and ends at 'g' on the second, so both rows show marks.
    Painted p("abcdefgh", 4);
    p.matcher.setRules({rule("defg", 0)});
    EXPECT_EQ(p.marks().substr(0, 12), "...1\n111.\n|\n");
}

TEST(EmphasisMatcher, NoProgressLeaksFromOnePaintToTheNext) {
    // Something fed "a" before this paint; its first byte must not finish "ab", and a word may start.
    Painted p("bint");
    p.matcher.setRules({rule("ab", 0), rule("bint", 1)});
    std::vector<ScreenRow> before(1);
    // feed() is called directly, leaving the matcher partway through "ab". The paint that follows
    // must start from scratch, so "bint" is marked as a word and its 'b' does not complete "ab".
    p.matcher.feed('x', false, -1, 0, before);
    p.matcher.feed('a', false, -1, 0, before);
    EXPECT_EQ(p.marks().substr(0, 6), "1111|\n");
}

}  // namespace
}  // namespace pleko
