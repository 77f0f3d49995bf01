/*
 * Tests the code-page 932 helpers in plat, which decode bytes into a QString with a map back to
 * byte offsets, encode with '?' for each unmappable code point, apply two lead-byte tests,
 * lowercase without touching trail bytes, walk a line by characters, and cache converted literals
 * through sj. Most checks are tables of inputs with expected results. The walk functions are
 * checked at every offset against a plain forward walk from the line start, over both hand-made
 * lines and 300 seeded random ones.
 */
#include "platform/core/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/cp932_literal.h"

namespace plat {
namespace {

// Each int is narrowed to char, so bytes above 0x7F can be written without escapes.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// One input with the single UTF-16 unit it must decode to.
struct DecodeRow {
    const char* name;
    std::string in;
    char16_t expected;
};

TEST(Cp932Decode, KnownCodes) {
    const DecodeRow rows[] = {
        {"backslash stays backslash", bytes({0x5C}), u'\\'},
        {"tilde", bytes({0x7E}), u'~'},
        {"half-width katakana first", bytes({0xA1}), u'\uFF61'},
        {"half-width katakana last", bytes({0xDF}), u'\uFF9F'},
        {"full-width backslash", bytes({0x81, 0x5F}), u'\uFF3C'},
        {"wave dash maps to full-width tilde", bytes({0x81, 0x60}), u'\uFF5E'},
        {"circled one (NEC row 13)", bytes({0x87, 0x40}), u'\u2460'},
        {"NEC-selected IBM extension", bytes({0xED, 0x40}), u'\u7E8A'},
        {"IBM extension", bytes({0xFA, 0x5C}), u'\u7E8A'},
        {"user-defined area", bytes({0xF0, 0x40}), u'\uE000'},
        {"unassigned pair", bytes({0x85, 0x40}), PLACEHOLDER_PAIR},
        {"0x7F trail", bytes({0x81, 0x7F}), PLACEHOLDER_PAIR},
        {"0x80 single", bytes({0x80}), PLACEHOLDER_SINGLE},
        {"0xA0 single", bytes({0xA0}), PLACEHOLDER_SINGLE},
        {"0xFD single", bytes({0xFD}), PLACEHOLDER_SINGLE},
        {"0xFF single", bytes({0xFF}), PLACEHOLDER_SINGLE},
        {"lone lead byte at the end", bytes({0x82}), PLACEHOLDER_SINGLE},
    };
    for (const auto& row : rows) {
        QString text = toQString(row.in);
        // Every row, including the invalid ones, must decode to exactly one unit; a placeholder
        // takes the place of bytes that form no character.
        ASSERT_EQ(text.size(), 1) << row.name;
        EXPECT_EQ(text.at(0).unicode(), row.expected) << row.name;
    }
}

TEST(Cp932Decode, EveryCharacterIsOneUnitWithByteMap) {
    // "日本" 93FA 967B, 'a', a broken pair (lead + LF), 0x80, then a lone lead at the end.
    std::string in = bytes({0x93, 0xFA, 0x96, 0x7B, 'a', 0x85, 0x40, 0x80, 0x81});
    DecodedText d = decodeWithMap(in);
    EXPECT_EQ(d.text, QString::fromUtf8(u8"日本a\u30FB\uFF65\uFF65"));
    // Each unit maps to its starting byte, and a last entry holds the total length: the pairs
    // advance the map by 2 and the single bytes by 1, ending at 9.
    EXPECT_EQ(d.unitToByte, (std::vector<int>{0, 2, 4, 5, 7, 8, 9}));
    EXPECT_EQ(toQString(in), d.text);
    // Empty input still maps to one entry, the end at 0.
    EXPECT_EQ(decodeWithMap("").unitToByte, std::vector<int>{0});
}

TEST(Cp932Encode, KnownCodePoints) {
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"\u301C")), bytes({0x81, 0x60}));
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"\u2212")), bytes({0x81, 0x7C}));
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"\u00A5")), bytes({0x5C}));
    // 0xED 0x40 and 0xFA 0x5C both decode to this character in the table above; encoding picks
    // 0xFA 0x5C.
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"\u7E8A")), bytes({0xFA, 0x5C}));
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"a😀b")), "a?b");  // one '?' per code point
    EXPECT_EQ(fromQString(QString(QChar(0xD800))), "?");          // lone surrogate
    EXPECT_EQ(fromQString(QStringLiteral("plain ascii")), "plain ascii");
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"ｱ日本")), bytes({0xB1, 0x93, 0xFA, 0x96, 0x7B}));
}

TEST(Cp932Encode, DecodableTextRoundTrips) {
    std::string in = bytes({'x', 0x83, 0x5C, 0x95, 0x5C, 0xB1, 0x87, 0x40, 0xF0, 0x40});
    // Every sequence here decodes to a real character, so encoding returns the same bytes.
    EXPECT_EQ(fromQString(toQString(in)), in);
}

TEST(Cp932LeadBytes, BothTestsAtTheirEdges) {
    struct Row {
        int byte;
        bool platform, search;
    };
    // isLeadByte accepts 0x81 to 0x9F and 0xE0 to 0xFC; isSearchLeadByte also accepts 0xFD to
    // 0xFF; neither accepts 0x80, 0xA0 to 0xDF or ASCII.
    const Row rows[] = {{0x80, false, false}, {0x81, true, true},  {0x9F, true, true},  {0xA0, false, false},
                        {0xDF, false, false}, {0xE0, true, true},  {0xFC, true, true},  {0xFD, false, true},
                        {0xFF, false, true},  {0x5C, false, false}};
    for (const auto& r : rows) {
        EXPECT_EQ(isLeadByte(static_cast<uint8_t>(r.byte)), r.platform) << std::hex << r.byte;
        EXPECT_EQ(isSearchLeadByte(static_cast<uint8_t>(r.byte)), r.search) << std::hex << r.byte;
    }
}

TEST(Cp932Lower, AsciiAndDoubleByteLettersButNeverTrailBytes) {
    struct Row {
        const char* name;
        std::string in, out;
    };
    // The katakana row's trail byte equals 'A' and must stay as it is; the last row's lone lead
    // byte is left as it is too.
    const Row rows[] = {
        {"ASCII", "ABC xyZ", "abc xyz"},
        {"full-width A", bytes({0x82, 0x60}), bytes({0x82, 0x81})},
        {"Greek Alpha", bytes({0x83, 0x9F}), bytes({0x83, 0xBF})},
        {"Cyrillic A", bytes({0x84, 0x40}), bytes({0x84, 0x70})},
        {"katakana a (trail 'A')", bytes({0x83, 0x41}), bytes({0x83, 0x41})},
        {"so (trail backslash)", bytes({0x83, 0x5C, 'Q'}), bytes({0x83, 0x5C, 'q'})},
        {"half-width katakana untouched", bytes({0xC1, 'A'}), bytes({0xC1, 'a'})},
        {"lone lead at the end", bytes({'A', 0x82}), bytes({'a', 0x82})},
    };
    for (const auto& r : rows) {
        std::string s = r.in;
        toLowerCp932(s);
        EXPECT_EQ(s, r.out) << r.name;
    }
}

// The character walk, stated the slow way: every character start found by walking from the line start.
std::vector<size_t> startsFromTheLineStart(std::string_view line) {
    std::vector<size_t> starts;
    // Steps two bytes at a lead byte that has a byte after it, and one otherwise, so a lead byte
    // at the end counts as one character.
    for (size_t pos = 0; pos < line.size(); pos += (isLeadByte(static_cast<uint8_t>(line[pos])) && pos + 1 < line.size()) ? 2 : 1)
        starts.push_back(pos);
    return starts;
}

// Checks charLength, charStartBefore and charStartAt at every offset of the line (and one beyond its end)
// against the given character starts.
void expectWalk(std::string_view line, const std::vector<size_t>& starts, const std::string& name) {
    for (size_t k = 0; k < starts.size(); ++k) {
        // A character ends where the next one starts, and the last one ends at the line's end.
        const size_t end = k + 1 < starts.size() ? starts[k + 1] : line.size();
        EXPECT_EQ(charLength(line, starts[k]), static_cast<int>(end - starts[k])) << name << " at " << starts[k];
    }
    // The offsets run one past the end to cover positions beyond the line.
    for (size_t off = 0; off <= line.size() + 1; ++off) {
        size_t before = 0;
        size_t at = line.size();
        for (size_t s : starts) {
            // Before is the last start strictly below the offset, clamped to the line size, and 0
            // if there is none; with starts {0, 1, 3, 5}, offset 2 gives 1.
            if (s < std::min(off, line.size())) before = s;
            // At is the start of the character holding the offset, or the line size when the
            // offset is at or past the end.
            if (s <= off && off < line.size()) at = s;
        }
        EXPECT_EQ(charStartBefore(line, off), before) << name << " offset " << off;
        EXPECT_EQ(charStartAt(line, off), at) << name << " offset " << off;
    }
}

TEST(Cp932Walk, TableOfLines) {
    struct Row {
        const char* name;
        std::string line;
        std::vector<size_t> starts;
    };
    const Row rows[] = {
        {"empty", "", {}},
        {"ASCII", "ab c", {0, 1, 2, 3}},
        {"first lead of the low range", bytes({0x81, 0x40, 'a'}), {0, 2}},
        {"last lead of the low range", bytes({0x9F, 0xFC, 'b'}), {0, 2}},
        {"first lead of the high range", bytes({'x', 0xE0, 0x40}), {0, 1}},
        {"last lead of the high range", bytes({0xFC, 0x80, 'x'}), {0, 2}},
        {"0x80 and 0xA0 are single bytes", bytes({0x80, 0xA0, 'a'}), {0, 1, 2}},
        {"0xFD to 0xFF are single bytes", bytes({0xFD, 0xFE, 0xFF, 0x40}), {0, 1, 2, 3}},
        {"half-width katakana are single bytes", bytes({0xA1, 0xB1, 0xDF, 'a'}), {0, 1, 2, 3}},
        {"lead byte at the end of the line stands alone", bytes({'a', 0x82}), {0, 1}},
        {"trail byte 0x5C looks like a backslash", bytes({'a', 0x83, 0x5C, 0x95, 0x5C, 'b'}), {0, 1, 3, 5}},
        {"trail byte 0x7E looks like a tilde", bytes({0x83, 0x7E, '~'}), {0, 2}},
        {"trail bytes that are lead bytes too", bytes({0x95, 0x95, 0x95, 0x95, 0x95}), {0, 2, 4}},
        {"a lead byte takes any next byte", bytes({0x82, 0x01, 0x88, 0xFF, 'a'}), {0, 2, 4}},
        {"pairs after single bytes that are trail values", bytes({0x40, 0x5C, 0x82, 0xA0, 0xB1, 0x82}), {0, 1, 2, 4, 5}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(startsFromTheLineStart(r.line), r.starts) << r.name;
        expectWalk(r.line, r.starts, r.name);
    }
}

TEST(Cp932Walk, AgreesWithTheWalkFromTheLineStartOnRandomLines) {
    // Lead-byte values that are also trail values make the search back for a boundary hard; every offset
    // of random lines rich in them is checked against the plain walk from the line start.
    std::mt19937 rng(12345);
    // Mixes ASCII, lead bytes, trail-only values and single-byte values so that pairs overlap in
    // many ways.
    const uint8_t alphabet[] = {'a', ' ', '\\', 0x41, 0x5C, 0x81, 0x82, 0x88, 0x9F, 0xA0, 0xE0, 0xFC, 0xFD, 0x7F, 0x40};
    for (int round = 0; round < 300; ++round) {
        std::string line;
        const int len = static_cast<int>(rng() % 40);
        for (int i = 0; i < len; ++i) line += static_cast<char>(alphabet[rng() % std::size(alphabet)]);
        expectWalk(line, startsFromTheLineStart(line), "round " + std::to_string(round));
    }
}

TEST(Cp932Literal, ConvertedOnceAndStable) {
    const std::string& arrows = sj(u8"←→↑↓");
    EXPECT_EQ(arrows, bytes({0x81, 0xA9, 0x81, 0xA8, 0x81, 0xAA, 0x81, 0xAB}));
    // The same literal returns the same stored string, not a new conversion.
    EXPECT_EQ(&sj(u8"←→↑↓"), &arrows);
    for (int i = 0; i < 100; ++i) sj(std::u8string(u8"x" + std::u8string(i, u8'y')).c_str());
    // After 100 other literals are added, the earlier reference still holds the same bytes.
    EXPECT_EQ(arrows, bytes({0x81, 0xA9, 0x81, 0xA8, 0x81, 0xAA, 0x81, 0xAB}));
}

}  // namespace
}  // namespace plat
