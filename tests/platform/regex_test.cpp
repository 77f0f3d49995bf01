#include "platform/core/regex.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/cp932_literal.h"

namespace plat {

void PrintTo(const RegexMatch& m, std::ostream* os) {
    *os << "{chars " << m.firstIndex << "+" << m.length << ", bytes " << m.byteStart << "+" << m.byteLength
        << ", \"" << m.value << "\"}";
}

namespace {

RegexMatch match(int first, int len, size_t byteStart, std::string value) {
    return RegexMatch{first, len, byteStart, value.size(), std::move(value)};
}

TEST(Regex, ColumnsAreBytesAndCharacterCountsInDoubleByteText) {
    const std::string nihon = sj(u8"日本");  // 93 FA 96 7B
    EXPECT_EQ(RegExp("a+").execute(nihon + "aaa"), std::vector{match(2, 3, 4, "aaa")});
    EXPECT_EQ(RegExp(sj(u8"本a")).execute(nihon + "aaa"), std::vector{match(1, 2, 2, sj(u8"本a"))});
    // "ソ表\": both double-byte characters end in 0x5C; only the real backslash may match.
    const std::string text = sj(u8"ソ表") + "\\";
    EXPECT_EQ(RegExp("\\\\").execute(text), std::vector{match(2, 1, 4, "\\")});
    EXPECT_EQ(RegExp(".").execute(std::string("\x85\x40z", 3)),
              (std::vector{match(0, 1, 0, std::string("\x85\x40", 2)), match(1, 1, 2, "z")}));
}

TEST(Regex, CaseFoldingAndAsciiClasses) {
    EXPECT_TRUE(RegExp("ABC", true).test("xabcx"));
    EXPECT_FALSE(RegExp("ABC", false).test("xabcx"));
    EXPECT_TRUE(RegExp(sj(u8"ａ"), true).test(sj(u8"Ａ")));
    EXPECT_EQ(RegExp("\\w+").execute(sj(u8"日本") + "ab_1"), std::vector{match(2, 4, 4, "ab_1")});
    EXPECT_FALSE(RegExp("\\d").test(sj(u8"１２")));
    EXPECT_TRUE(RegExp("^b").test(std::string_view("abc").substr(1)));  // anchors at the tested part
    EXPECT_TRUE(RegExp("b$").test(std::string_view("abc").substr(0, 2)));
}

TEST(Regex, GlobalOrFirst) {
    RegExp re("\\d+");
    EXPECT_EQ(re.execute("a1b22c333").size(), 3u);
    re.setGlobal(false);
    EXPECT_EQ(re.execute("a1b22c333"), std::vector{match(1, 1, 1, "1")});
    EXPECT_EQ(re.replace("a1b22", "#"), "a#b22");
}

TEST(Regex, ReplacementExpansion) {
    struct Row {
        const char* pattern;
        std::string text, replacement, expected;
    };
    const std::vector<Row> rows = {
        {"(b)(c)", "abcd", "[$2$1]", "a[cb]d"},
        {"b", "abc", "<$&>", "a<b>c"},
        {"b", "abc", "$$", "a$c"},
        {"b", "abc", "$`|$'", "aa|cc"},
        {"(b)", "abc", "$10", "ab0c"},   // no group 10: group 1 then '0'
        {"(b)", "abc", "$0$2$", "a$0$2$c"},  // missing groups stay literal
        {"(x)?b", "abc", "[$1]", "a[]c"},    // a group that did not take part is empty
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", "abcdefghijk", "$11$10$1", "kja"},
        {"a", "aXa", "-", "-X-"},
        {"x*", "ab", "-", "-a-b-"},
        {"b", "abc", "$q", "a$qc"},
    };
    for (const auto& r : rows) EXPECT_EQ(RegExp(r.pattern).replace(r.text, r.replacement), r.expected) << r.pattern;

    // Double-byte text and undecodable bytes around the match come back byte for byte.
    const std::string kept("\xED\x40\x85\x40", 4);
    EXPECT_EQ(RegExp("(a+)").replace(kept + "aa" + kept, sj(u8"＜$1＞")), kept + sj(u8"＜aa＞") + kept);
}

TEST(Regex, UpwardSearchNarrowsToTheShortestTail) {
    RegExp re("a+");
    auto all = re.execute("xaaay");
    ASSERT_EQ(all, std::vector{match(1, 3, 1, "aaa")});
    EXPECT_EQ(re.narrowToTail("xaaay", all.back()), match(3, 1, 3, "a"));

    // In double-byte text, starts are character starts only.
    RegExp kana(sj(u8"ア+"));
    const std::string text = "x" + sj(u8"アアア");
    auto m = kana.execute(text);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(kana.narrowToTail(text, m[0]), match(3, 1, 5, sj(u8"ア")));

    RegExp word("ab+");
    auto w = word.execute("abbb");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(word.narrowToTail("abbb", w[0], [](size_t start) { return start == 0; }), match(0, 4, 0, "abbb"));
    EXPECT_EQ(word.narrowToTail("abbb", w[0], [](size_t) { return false; }), std::nullopt);
}

TEST(Regex, InvalidPatternNeverMatches) {
    for (const char* p : {"(", "a{2,1}", "[z-a]", "\\"}) {
        RegExp re(p);
        EXPECT_FALSE(re.isValid()) << p;
        EXPECT_FALSE(re.test("a(b")) << p;
        EXPECT_TRUE(re.execute("a(b").empty()) << p;
        EXPECT_EQ(re.replace("a(b", "x"), "a(b") << p;
    }
    RegExp re("(");
    re.setPattern("b");
    EXPECT_TRUE(re.test("abc"));
}


std::string bytes(const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); }

TEST(Regex, TextDecodesOneCodePointPerCharacterAndMapsBack) {
    // "日x" then an undecodable pair (0xFD 0x40) and a lone lead byte at the end.
    const std::string line = sj(u8"日") + "x" + std::string("\xFD\x40\x81", 3);
    const RegexText t(line);
    EXPECT_EQ(t.utf8(), bytes(u8"日x\uFFFD\uFFFD"));
    EXPECT_EQ(t.characterCount(), 4u);
    EXPECT_EQ(t.byteColumn(3), 2u);  // after "日" (3 UTF-8 bytes) is byte column 2
    EXPECT_EQ(t.characterIndex(4), 2u);
    EXPECT_EQ(t.byteColumn(t.utf8().size()), line.size());
    EXPECT_EQ(t.utf8Offset(2), 3u);
    EXPECT_EQ(t.utf8Offset(1), 0u);  // inside a character: its start
    // The two real characters that share the decoder's placeholders stay themselves.
    EXPECT_EQ(RegexText(sj(u8"・")).utf8(), bytes(u8"・"));
    EXPECT_EQ(RegexText(std::string("\xA5", 1)).utf8(), bytes(u8"･"));
    // Undecodable bytes never match a real character, only each other.
    EXPECT_FALSE(RegExp(sj(u8"・")).test(std::string("\xFD\x40", 2)));
    EXPECT_TRUE(RegExp("\\x{FFFD}").test(std::string("\xFD\x40", 2)));
}

TEST(Regex, PatternEscapesAndWideCharacters) {
    EXPECT_EQ(regexPatternToUtf8("\\u65E5+"), "\\x{65E5}+");
    EXPECT_EQ(regexPatternToUtf8("\\\\u65E5"), "\\\\u65E5");  // an escaped backslash, then 'u'
    EXPECT_TRUE(RegExp("\\u65E5").test(sj(u8"日本")));
    // A trail byte 0x5C inside the pattern is no escape.
    EXPECT_TRUE(RegExp(sj(u8"ソ") + "u").test(sj(u8"ソ") + "u"));
}

TEST(Regex, BackReferencesAndLookAroundRunOnTheBacktrackingEngine) {
    RegExp back("(a)\\1");
    EXPECT_TRUE(back.isValid());
    EXPECT_TRUE(back.backtracks());
    EXPECT_EQ(back.execute("xaay"), std::vector{match(1, 2, 1, "aa")});
    RegExp ahead("a(?=b)");
    EXPECT_TRUE(ahead.backtracks());
    EXPECT_EQ(ahead.execute("acab"), std::vector{match(2, 1, 2, "a")});
    EXPECT_FALSE(RegExp("a+").backtracks());

    // A pattern that would backtrack for ever gives TooComplex, never "no match".
    RegExp slow("(x+x+)+y(?=z)");
    const std::string xs = std::string(5000, 'x') + "y";
    const RegexText text(xs);
    EXPECT_EQ(slow.find(text, 0, nullptr), RegexOutcome::TooComplex);
    // The automaton engine answers the same shape quickly and truly.
    EXPECT_EQ(RegExp("(x+x+)+y(z)").find(text, 0, nullptr), RegexOutcome::NoMatch);
}

TEST(Regex, InvalidPatternsSayWhy) {
    RegExp re("(");
    EXPECT_FALSE(re.isValid());
    EXPECT_NE(re.errorText(), "");
    EXPECT_EQ(RegExp("a").errorText(), "");
}

TEST(Regex, LatestStartNarrowsInOneCall) {
    const RegexText t("xaaay");
    size_t q = 0;
    std::vector<RegexSpan> groups;
    RegExp re("(a+)");
    ASSERT_EQ(re.latestStart(t, 1, 4, q, &groups), RegexOutcome::Match);
    EXPECT_EQ(q, 3u);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].start, 3u);
    EXPECT_EQ(groups[1].end, 4u);
    EXPECT_FALSE(re.narrowsTailByTail());
    for (const char* p : {"^a", "\\ba", "[^b]\\Ba", "\\Aa"}) EXPECT_TRUE(RegExp(p).narrowsTailByTail()) << p;
    EXPECT_FALSE(RegExp("[^a]b").narrowsTailByTail());
    // Back-references narrow on the backtracking engine with their groups unchanged.
    RegExp back("(a)\\1");
    ASSERT_EQ(back.latestStart(RegexText("aaaa"), 0, 4, q, &groups), RegexOutcome::Match);
    EXPECT_EQ(q, 2u);
}

TEST(Regex, ExpansionFromTheMatchsOwnGroups) {
    RegExp re("a*");
    const RegexText t("aaa");
    std::vector<RegexSpan> groups;
    ASSERT_EQ(re.find(t, 0, &groups), RegexOutcome::Match);
    EXPECT_EQ(re.expand("X", t, groups), "X");
    RegExp kana(sj(u8"(ア)(イ)?"));
    const RegexText k("z" + sj(u8"アウ"));
    ASSERT_EQ(kana.find(k, 0, &groups), RegexOutcome::Match);
    EXPECT_EQ(kana.expand("<$1|$2|$`|$'>", k, groups), "<" + sj(u8"ア") + "||z|" + sj(u8"ウ") + ">");
}

}  // namespace
}  // namespace plat
