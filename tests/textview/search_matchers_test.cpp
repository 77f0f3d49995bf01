// The two literal matchers: word boundaries, case folding, double-byte characters, start columns in
// both directions, and a differential run of both against a brute-force reading on random lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "textview/search_support.h"
#include "textview/search/bitap_matcher.h"
#include "textview/search/plain_matcher.h"
#include "textview/search/text_search.h"

namespace pleko {
namespace {

using search::Direction;
using search::SearchHit;
using search::SearchQuery;
using search::SearchStart;
using search::SearchTable;
using testing::fillBuffer;
using testing::printable;

using Matcher = SearchHit (*)(const LineBuffer&, const SearchQuery&, SearchStart, Direction);

struct NamedMatcher {
    const char* name;
    Matcher run;
};
SearchHit bitap(const LineBuffer& b, const SearchQuery& q, SearchStart s, Direction d) {
    return search::searchBitap(b, q, s, d);
}
SearchHit plain(const LineBuffer& b, const SearchQuery& q, SearchStart s, Direction d) {
    return search::searchPlain(b, q, s, d);
}
const NamedMatcher MATCHERS[] = {{"bitap", &bitap}, {"plain", &plain}};

SearchHit runOn(Matcher m, const std::vector<std::string>& lines, const SearchQuery& q, SearchStart start,
                Direction d) {
    LineBuffer buffer;
    fillBuffer(buffer, lines);
    return m(buffer, q, start, d);
}

struct LineCase {
    std::string line;
    std::string pattern;
    bool word;
    bool caseSensitive;
    int expectedStart;  // -1: no hit
};

// One line, searched down from column 0: where the first hit starts.
TEST(SearchMatchers, WordBoundariesCaseAndDoubleByteCharacters) {
    const LineCase cases[] = {
        {"x ab.", "ab", true, true, 2},
        {"\x82\xA0" "ab", "ab", true, true, 2},  // a double-byte character before is a boundary
        {"xab", "ab", true, true, -1},
        {"abc", "ab", true, true, -1},
        {"Bab", "ab", true, true, -1},
        {"Aab", "ab", true, true, -1},
        {"xab", "ab", false, true, 1},
        {"a_b ab", "ab", true, true, 4},    // '_' joins words
        {"`ab`", "ab", true, true, -1},     // so does the grave accent
        {"\tab\x1A", "ab", true, true, 1},  // TAB and 0x1A separate
        {"[ab]", "ab", true, true, 1},
        {"{ab}", "ab", true, true, 1},
        {"@ab:", "ab", true, true, 1},
        {"\x7F" "ab", "ab", true, true, -1},
        {"\xB1" "ab", "ab", true, true, -1},  // a single-byte kana is no boundary
        {"ab", "ab", true, true, 0},
        {"AB", "ab", true, false, 0},
        {"AB", "ab", true, true, -1},
        {"\x82\x60", "\x82\x81", false, false, 0},  // full-width A folds to full-width a
        {"\x82\x60", "\x82\x81", false, true, -1},
        {"\x83\x5C", "\\", false, true, -1},  // the trail byte of a double-byte character is never a hit
        {"\x83\x41", "A", false, true, -1},
        {"\x83\x41", "a", false, false, -1},  // nor does folding touch it
        {"\x83\x41" "A", "A", false, true, 2},
        {"x\x82\xA0y", "\x82\xA0", true, true, 1},  // a pattern of double-byte characters needs no boundary
        {"x\x82\xA0" "ab", "\x82\xA0" "ab", true, true, 1},
        {"x\x82\xA0" "abc", "\x82\xA0" "ab", true, true, -1},
        {"ab\x82", "\x82", false, true, 2},  // a lone lead byte at the end is a character of its own
        {"ab\x82" "A", "\x82", false, true, -1},
        {"a\x82", "a\x82", false, true, 0},
        {"a\x82" "A", "a\x82", false, true, -1},
        {std::string("a\0b", 3), "b", true, true, -1},  // NUL is no boundary
        {"\xFD" "A", "A", false, true, -1},  // 0xFD leads a character for the search
    };
    for (const LineCase& c : cases) {
        for (const NamedMatcher& m : MATCHERS) {
            SearchQuery q{c.pattern, c.caseSensitive, c.word};
            const SearchHit hit = runOn(m.run, {c.line}, q, {0, 0}, Direction::Down);
            SCOPED_TRACE(std::string(m.name) + " \"" + printable(c.line) + "\" / \"" + printable(c.pattern) + "\"");
            EXPECT_EQ(hit.found() ? hit.start : -1, c.expectedStart);
            if (hit.found()) {
                EXPECT_EQ(hit.end - hit.start, static_cast<int>(q.pattern.size()));
            }
        }
    }
}

TEST(SearchMatchers, NulInLineAndPattern) {
    const std::string line("x \0ab", 5);
    for (const NamedMatcher& m : MATCHERS) {
        SearchQuery q{std::string("\0a", 2), true, false};
        EXPECT_EQ(runOn(m.run, {line}, q, {0, 0}, Direction::Down), (SearchHit{0, 2, 4})) << m.name;
    }
}

// Each search starts one character after the previous hit's start: overlapping hits come one by one.
TEST(SearchMatchers, StartColumnsStepThroughOverlappingHits) {
    for (const NamedMatcher& m : MATCHERS) {
        SearchQuery q{"aa", true, false};
        EXPECT_EQ(runOn(m.run, {"aaaa"}, q, {0, 0}, Direction::Down), (SearchHit{0, 0, 2})) << m.name;
        EXPECT_EQ(runOn(m.run, {"aaaa"}, q, {1, 0}, Direction::Down), (SearchHit{0, 1, 3})) << m.name;
        EXPECT_EQ(runOn(m.run, {"aaaa"}, q, {2, 0}, Direction::Down), (SearchHit{0, 2, 4})) << m.name;
        EXPECT_FALSE(runOn(m.run, {"aaaa"}, q, {3, 0}, Direction::Down).found()) << m.name;
        EXPECT_EQ(runOn(m.run, {"aaaa"}, q, {0xFFFF, 0}, Direction::Up), (SearchHit{0, 2, 4})) << m.name;
        EXPECT_EQ(runOn(m.run, {"aaaa"}, q, {3, 0}, Direction::Up), (SearchHit{0, 1, 3})) << m.name;
    }
}

TEST(SearchMatchers, DirectionsAcrossLines) {
    const std::vector<std::string> lines = {"ab x", "nothing", "x ab ab", ""};
    for (const NamedMatcher& m : MATCHERS) {
        SearchQuery q{"ab", true, true};
        SCOPED_TRACE(m.name);
        EXPECT_EQ(runOn(m.run, lines, q, {1, 0}, Direction::Down), (SearchHit{2, 2, 4}));
        EXPECT_EQ(runOn(m.run, lines, q, {5, 2}, Direction::Down), (SearchHit{2, 5, 7}));
        EXPECT_FALSE(runOn(m.run, lines, q, {6, 2}, Direction::Down).found());
        EXPECT_EQ(runOn(m.run, lines, q, {0, 3}, Direction::Up), (SearchHit{2, 5, 7}));
        EXPECT_EQ(runOn(m.run, lines, q, {6, 2}, Direction::Up), (SearchHit{2, 2, 4}));
        EXPECT_EQ(runOn(m.run, lines, q, {0, 2}, Direction::Up), (SearchHit{0, 0, 2}));
        EXPECT_FALSE(runOn(m.run, lines, q, {0, 0}, Direction::Up).found());  // nothing before column 0 of line 0
        EXPECT_FALSE(runOn(m.run, lines, q, {1, 0}, Direction::Up).found());
        // A hit may end at the start column; the boundary after it is read from the line.
        EXPECT_EQ(runOn(m.run, {"ab x"}, q, {2, 0}, Direction::Up), (SearchHit{0, 0, 2}));
        EXPECT_FALSE(runOn(m.run, {"abc"}, q, {2, 0}, Direction::Up).found());
        // A word right at a mid-line start column is found: the character before it is read.
        EXPECT_EQ(runOn(m.run, {"x ab"}, q, {2, 0}, Direction::Down), (SearchHit{0, 2, 4}));
        EXPECT_FALSE(runOn(m.run, {"xab"}, q, {1, 0}, Direction::Down).found());
    }
}

TEST(SearchMatchers, StartColumnInsideADoubleByteCharacter) {
    // "ソ\" : the hit is the lone backslash after the character, never its trail byte.
    for (const NamedMatcher& m : MATCHERS) {
        SearchQuery q{"\\", true, false};
        EXPECT_EQ(runOn(m.run, {"\x83\x5C\\"}, q, {1, 0}, Direction::Down), (SearchHit{0, 2, 3})) << m.name;
        EXPECT_FALSE(runOn(m.run, {"\x83\x5C\\"}, q, {2, 0}, Direction::Up).found()) << m.name;
    }
}

TEST(SearchMatchers, BitapTakesAtMostSixtyBytes) {
    SearchTable table;
    EXPECT_TRUE(search::makeSearchTable(true, std::string(60, 'a'), table));
    EXPECT_EQ(table.characters, 60);
    EXPECT_EQ(table.finalMask, uint64_t{1} << 62);
    EXPECT_FALSE(search::makeSearchTable(true, std::string(61, 'a'), table));
    EXPECT_FALSE(search::makeSearchTable(false, "", table));
    EXPECT_TRUE(search::makeSearchTable(false, "\x82\xA0" "a", table));
    EXPECT_EQ(table.characters, 2);
    EXPECT_EQ(table.finalMask, uint64_t{1} << 2);
}

// Patterns of 60 and 61 bytes: the first goes through either matcher, the second only through the
// plain one; both find what the brute-force reading finds.
TEST(SearchMatchers, LongPatternsAtTheSizeLimit) {
    for (int size : {1, 60, 61, 2000}) {
        const std::string pattern = std::string(size - 1, 'k') + "z";
        const std::vector<std::string> lines = {"k " + pattern + "k", "x " + pattern, pattern + " y"};
        SearchQuery q{pattern, true, true};
        const SearchHit expected = testing::brute::find(lines, q, {0, 0}, Direction::Down);
        ASSERT_EQ(expected, (SearchHit{1, 2, 2 + size}));
        EXPECT_EQ(runOn(&plain, lines, q, {0, 0}, Direction::Down), expected) << size;
        if (size <= 60) {
            EXPECT_EQ(runOn(&bitap, lines, q, {0, 0}, Direction::Down), expected) << size;
        }
        const SearchHit up = testing::brute::find(lines, q, {0xFFFF, 2}, Direction::Up);
        EXPECT_EQ(up, (SearchHit{2, 0, size}));
        EXPECT_EQ(runOn(&plain, lines, q, {0xFFFF, 2}, Direction::Up), up) << size;
        if (size <= 60) {
            EXPECT_EQ(runOn(&bitap, lines, q, {0xFFFF, 2}, Direction::Up), up) << size;
        }
    }
}

TEST(SearchMatchers, FiveMegabyteLineWithoutAHit) {
    const std::string line(5 * 1024 * 1024, 'a');
    for (const NamedMatcher& m : MATCHERS) {
        SearchQuery q{std::string(40, 'a') + "b", true, false};
        EXPECT_FALSE(runOn(m.run, {line}, q, {0, 0}, Direction::Down).found()) << m.name;
        EXPECT_FALSE(runOn(m.run, {line}, q, {0xFFFF, 0}, Direction::Up).found()) << m.name;
    }
}

// Random lines over an alphabet rich in the awkward cases: trail bytes that equal ASCII, letters in
// both cases and widths, boundaries and non-boundaries, lone lead bytes, NUL.
TEST(SearchMatchers, BothMatchersAgreeWithABruteForceReading) {
    const std::vector<std::string> alphabet = {
        "a", "b", "A", "B", " ", "_", "\\", "\t", ".", "`", std::string(1, '\0'),
        "\x83\x5C", "\x83\x41", "\x83\x61", "\x82\xA0", "\x82\x60", "\x82\x81", "\xB1", "\xFD", "\x82",
    };
    std::mt19937 rng(17);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto randomText = [&](int maxChars) {
        std::string s;
        for (int i = pick(maxChars + 1); i > 0; --i) s += alphabet[pick(static_cast<int>(alphabet.size()))];
        return s;
    };
    int hits = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> lines;
        for (int i = 1 + pick(4); i > 0; --i) lines.push_back(randomText(14));
        std::string pattern;
        if (pick(2) == 0 && !lines[0].empty()) {
            const int from = pick(static_cast<int>(lines[0].size()));
            pattern = lines[0].substr(from, 1 + pick(4));
        } else {
            pattern = randomText(3);
        }
        if (pattern.empty()) pattern = "a";
        if (pick(8) == 0) {  // a long pattern, planted, for the plain matcher's word rules
            pattern = std::string(70, 'b') + pattern;
            lines.back() += " " + pattern + (pick(2) ? "a" : " ");
        }
        const SearchQuery q{pattern, pick(2) == 0, pick(2) == 0};
        const Direction d = pick(2) ? Direction::Down : Direction::Up;
        const int line = pick(static_cast<int>(lines.size()));
        const SearchStart start{pick(2) ? pick(18) : (d == Direction::Up ? 0xFFFF : 0), line};
        const SearchHit expected = testing::brute::find(lines, q, start, d);
        hits += expected.found();
        LineBuffer buffer;
        fillBuffer(buffer, lines);
        const std::string trace = "pattern \"" + printable(pattern) + "\" lines " + printable(lines) + " start (" +
                                  std::to_string(start.column) + ", " + std::to_string(start.line) + ") " +
                                  (d == Direction::Up ? "up" : "down") + (q.wordSearch ? " word" : "") +
                                  (q.caseSensitive ? " case" : "");
        ASSERT_EQ(search::searchPlain(buffer, q, start, d), expected) << "plain " << trace;
        if (pattern.size() <= 60) {
            ASSERT_EQ(search::searchBitap(buffer, q, start, d), expected) << "bitap " << trace;
        }
        std::vector<TextPosition> marked;
        std::vector<TextPosition> every;
        search::collectHits(buffer, q, 0, static_cast<int>(lines.size()) - 1, marked);
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            for (auto [s, e] : testing::brute::hitsInLine(lines[static_cast<size_t>(i)], q.pattern, q.caseSensitive,
                                                          q.wordSearch)) {
                every.push_back({s, i});
            }
        }
        ASSERT_EQ(marked, every) << "marking " << trace;
    }
    EXPECT_GT(hits, 500);  // the rounds exercised hits, not only misses
}


TEST(SearchMatchers, UpwardFromTheLineEndOfALineLongerThanTheEndColumn) {
    std::string line(100000, '.');
    line += "zq";
    for (const NamedMatcher& m : MATCHERS) {
        const SearchQuery q{"zq", true, true};
        EXPECT_EQ(runOn(m.run, {line}, q, {search::LINE_END_COLUMN, 0}, Direction::Up), (SearchHit{0, 100000, 100002}))
            << m.name;
    }
}

}  // namespace
}  // namespace pleko
