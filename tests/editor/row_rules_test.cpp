// The row-break rule and the walks over one row, for fixed-pitch and proportional fonts.
#include "editor/layout/row_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fake_metrics.h"
#include "platform/core/cp932.h"

namespace pleko {
namespace {

// One line broken into rows, written compactly: rows separated by '|', a tab as '>', a double-byte
// character as 'W', the newline as '$' and the end of the text as '%'.
std::string rowsOf(const RowRules& rules, std::string_view line, bool lastLine) {
    std::string out;
    int start = 0;
    for (int guard = 0; guard < 10000; ++guard) {
        const RowEnd e = rules.rowEnd(line, lastLine, start);
        const int end = e.wrapped ? e.next : static_cast<int>(line.size());
        for (int i = start; i < end;) {
            const int n = plat::charLength(line, i);
            const auto b = static_cast<uint8_t>(line[i]);
            out += n == 2 ? 'W' : b == '\t' ? '>' : b < 0x20 || b >= 0x80 ? '?' : line[i];
            i += n;
        }
        if (e.wrapped) {
            EXPECT_EQ(e.last < e.next, true);
            out += '|';
            start = e.next;
            continue;
        }
        out += e.endOfText ? '%' : '$';
        EXPECT_EQ(e.last, static_cast<int>(line.size()));
        break;
    }
    return out;
}

const std::string A = "\x82\xa0";  // a double-byte character (hiragana a)

struct BreakCase {
    const char* name;
    std::string line;
    int wrap;
    int tab;
    const char* rows;
};

TEST(RowRulesTest, FixedPitchBreaks) {
    const BreakCase cases[] = {
        {"short line", "abc", 80, 4, "abc$"},
        {"exact fit leaves a newline row", "abcd", 4, 4, "abcd|$"},
        {"one over", "abcde", 4, 4, "abcd|e$"},
        {"double byte straddling the end moves", "abc" + A + "d", 4, 4, "abc|Wd$"},
        {"double byte fitting exactly stays", "ab" + A + "c", 4, 4, "abW|c$"},
        {"tab overshooting is cut, not moved", "abcde\tx", 7, 4, "abcde>|x$"},
        {"tab at column 0 is a full stop", "\tx", 80, 4, ">x$"},
        {"wrap column 1: one character per row", "ab" + A + "c", 1, 4, "a|b|W|c|$"},
        {"wrap column 1 with a tab", "\t\t", 1, 4, ">|>|$"},
        {"lone lead byte at the line end stands alone", "ab\x82", 80, 4, "ab?$"},
        {"only tabs", "\t\t\t\t", 6, 4, ">>|>>|$"},
        {"empty line", "", 1, 4, "$"},
        {"no wrap still breaks at 1000", std::string(1001, 'x'), 1000, 4,
         nullptr},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RowRules rules(c.tab, c.wrap, nullptr, false);
        const std::string got = rowsOf(rules, c.line, false);
        if (c.rows) EXPECT_EQ(got, c.rows);
        else EXPECT_EQ(got, std::string(1000, 'x') + "|x$");
    }
}

TEST(RowRulesTest, LastLineEndsWithTheEndOfText) {
    const RowRules rules(4, 3, nullptr, false);
    EXPECT_EQ(rowsOf(rules, "abcd", true), "abc|d%");
    EXPECT_EQ(rowsOf(rules, "", true), "%");
}

TEST(RowRulesTest, TabWidthsFollowTheStops) {
    // Tab width 4: a tab at column 0 is 4 wide, at column 3 one, at column 4 four.
    const RowRules rules(4, 1000, nullptr, false);
    EXPECT_EQ(rules.lineWidth("\t"), 4);
    EXPECT_EQ(rules.lineWidth("abc\t"), 4);
    EXPECT_EQ(rules.lineWidth("abcd\t"), 8);
    EXPECT_EQ(rules.lineWidth("a" + A), 3);
}

TEST(RowRulesTest, LineWidthAgreesWithAWalkOverTheCharacters) {
    // Random bytes, tabs and lead bytes (a lead byte before a tab takes the tab as its second byte).
    std::mt19937 rng(5);
    const char pool[] = {'a', ' ', '\t', '\x82', '\xa0', '\x81', '\xe0', '\x40', '\x09', '\xfd'};
    for (int tab : {1, 3, 4, 8}) {
        const RowRules rules(tab, 1000, nullptr, false);
        for (int n = 0; n < 300; ++n) {
            std::string line(rng() % 60, 'a');
            for (char& c : line) c = pool[rng() % sizeof pool];
            EXPECT_EQ(rules.lineWidth(line), rules.displayColumn(line, 0, static_cast<int>(line.size()))) << line;
        }
    }
    EXPECT_EQ(RowRules(4, 1000, nullptr, false).lineWidth("\x81\tab"), 4);
}

TEST(RowRulesTest, TabAtColumn78StaysAndIsCut) {
    const RowRules rules(8, 80, nullptr, false);
    const std::string line = std::string(78, 'a') + "\tb";
    const RowEnd e = rules.rowEnd(line, false, 0);
    EXPECT_TRUE(e.wrapped);
    EXPECT_EQ(e.last, 78);
    EXPECT_EQ(e.next, 79);
}

TEST(RowRulesTest, Column79DoubleByteStartsTheNextRow) {
    const RowRules rules(4, 80, nullptr, false);
    const std::string line = std::string(79, 'a') + A;
    const RowEnd e = rules.rowEnd(line, false, 0);
    EXPECT_EQ(e.next, 79);
    EXPECT_EQ(e.last, 78);
}

TEST(RowRulesTest, WalksOverARow) {
    const RowRules rules(4, 6, nullptr, false);
    const std::string line = "a\t" + A + "bcdef";  // rows: "a>W" "bcdef$"
    EXPECT_EQ(rules.displayColumn(line, 0, 1), 1);
    EXPECT_EQ(rules.displayColumn(line, 0, 2), 4);
    EXPECT_EQ(rules.displayColumn(line, 0, 4), 0);   // the second row starts at offset 4
    EXPECT_EQ(rules.displayColumn(line, 0, 6), 2);
    EXPECT_EQ(rules.displayColumn(line, -5, 6), 2);
    EXPECT_EQ(rules.displayColumn(line, 4, 6), 2);
    EXPECT_EQ(rules.offsetAtColumn(line, false, 0, 0), 0);
    EXPECT_EQ(rules.offsetAtColumn(line, false, 0, 2), 1);    // inside the tab
    EXPECT_EQ(rules.offsetAtColumn(line, false, 0, 4), 2);    // first half of the double byte
    EXPECT_EQ(rules.offsetAtColumn(line, false, 0, 5), 2);    // its second half: never the trail byte
    EXPECT_EQ(rules.offsetAtColumn(line, false, 0, 50), 2);   // past the row: its last character
    EXPECT_EQ(rules.offsetAtColumn(line, false, 4, 50), 9);   // past the last row: the newline
    EXPECT_EQ(rules.offsetAtGoal(line, false, 4, 0), 4);
    EXPECT_EQ(rules.offsetAtGoal(line, false, 4, 2), 6);
    EXPECT_EQ(rules.offsetAtGoal(line, false, 4, 99), 9);
    EXPECT_EQ(rules.pixelX(line, 0, 2), 4);  // fixed pitch without a font: 1 pixel per column
    int row = -1;
    EXPECT_EQ(rules.rowStartOf(line, false, 7, &row), 4);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(rules.rowStartOf(line, false, 3, &row), 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(rules.rowStartAt(line, false, 5, &row), 4);
    EXPECT_EQ(row, 1);
}

TEST(RowRulesTest, ProportionalBreaksInPixels) {
    const test::ProportionalMetrics metrics({{u'x', 10}, {u'i', 3}, {u'W', 14}, {u'\u3042', 20}}, 10);
    FontMeasure font;
    font.measure(metrics);
    ASSERT_TRUE(font.proportional());
    ASSERT_EQ(font.cw(), 10);
    const RowRules rules(4, 3, &font, true);  // 30 pixels per row, tab stops every 40 pixels
    EXPECT_EQ(rules.wrapUnits(), 30);
    EXPECT_EQ(rowsOf(rules, "iiiiiiiiiiii", false), "iiiiiiiiii|ii$");
    EXPECT_EQ(rowsOf(rules, "WW" + A, false), "WW|W$");
    EXPECT_EQ(rowsOf(rules, "x" + A + "x", false), "xW|x$");  // 10 + 20 fits exactly
    EXPECT_EQ(rules.lineWidth("i\tW"), 54);
    EXPECT_EQ(rules.pixelX("iiW", 0, 2), 6);
    EXPECT_EQ(rules.offsetAtGoal("iiiiiiiii", false, 0, 1), 4);  // 12 pixels reach 10
}

TEST(RowRulesTest, PitchTestUsesMeasuredAdvances) {
    FontMeasure font;
    const plat::FixedFontMetrics fixed(9, 18);
    font.measure(fixed);
    EXPECT_FALSE(font.proportional());
    EXPECT_EQ(font.cw(), 9);
    EXPECT_EQ(font.rowHeight(), 20);
    const plat::FixedFontMetrics zero(0, 0);
    font.measure(zero);
    EXPECT_EQ(font.cw(), 1);
    EXPECT_EQ(font.rowHeight(), 2);
}

}  // namespace
}  // namespace pleko
