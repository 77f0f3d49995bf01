#include "platform/core/cp932.h"

#include <gtest/gtest.h>

#include "platform/core/cp932_literal.h"

namespace plat {
namespace {

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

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
        ASSERT_EQ(text.size(), 1) << row.name;
        EXPECT_EQ(text.at(0).unicode(), row.expected) << row.name;
    }
}

TEST(Cp932Decode, EveryCharacterIsOneUnitWithByteMap) {
    // "日本" 93FA 967B, 'a', a broken pair (lead + LF), 0x80, then a lone lead at the end.
    std::string in = bytes({0x93, 0xFA, 0x96, 0x7B, 'a', 0x85, 0x40, 0x80, 0x81});
    DecodedText d = decodeWithMap(in);
    EXPECT_EQ(d.text, QString::fromUtf8(u8"日本a\u30FB\uFF65\uFF65"));
    EXPECT_EQ(d.unitToByte, (std::vector<int>{0, 2, 4, 5, 7, 8, 9}));
    EXPECT_EQ(toQString(in), d.text);
    EXPECT_EQ(decodeWithMap("").unitToByte, std::vector<int>{0});
}

TEST(Cp932Encode, KnownCodePoints) {
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"\u301C")), bytes({0x81, 0x60}));
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"\u2212")), bytes({0x81, 0x7C}));
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"\u00A5")), bytes({0x5C}));
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"\u7E8A")), bytes({0xFA, 0x5C}));
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"a😀b")), "a?b");  // one '?' per code point
    EXPECT_EQ(fromQString(QString(QChar(0xD800))), "?");          // lone surrogate
    EXPECT_EQ(fromQString(QStringLiteral("plain ascii")), "plain ascii");
    EXPECT_EQ(fromQString(QString::fromUtf8(u8"ｱ日本")), bytes({0xB1, 0x93, 0xFA, 0x96, 0x7B}));
}

TEST(Cp932Encode, DecodableTextRoundTrips) {
    std::string in = bytes({'x', 0x83, 0x5C, 0x95, 0x5C, 0xB1, 0x87, 0x40, 0xF0, 0x40});
    EXPECT_EQ(fromQString(toQString(in)), in);
}

TEST(Cp932LeadBytes, BothTestsAtTheirEdges) {
    struct Row {
        int byte;
        bool platform, search;
    };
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

TEST(Cp932Boundaries, FoundForwardFromTheLineStart) {
    // "aソ表b": 'a' 83 5C 95 5C 'b'; both trail bytes are '\\' and 0x83/0x95 are valid trail bytes too.
    std::string line = bytes({'a', 0x83, 0x5C, 0x95, 0x5C, 'b'});
    EXPECT_EQ(charLength(line, 0), 1);
    EXPECT_EQ(charLength(line, 1), 2);
    EXPECT_EQ(charLength(bytes({'a', 0x82}), 1), 1);
    const size_t before[] = {0, 0, 1, 1, 3, 3, 5};
    const size_t at[] = {0, 1, 1, 3, 3, 5, 6};
    for (size_t off = 0; off <= line.size(); ++off) {
        EXPECT_EQ(charStartBefore(line, off), before[off]) << off;
        EXPECT_EQ(charStartAt(line, off), at[off]) << off;
    }
    // A run of bytes that are both lead and trail: parity comes only from the line start.
    std::string run = bytes({0x95, 0x95, 0x95, 0x95, 0x95});
    EXPECT_EQ(charStartBefore(run, 5), 4u);
    EXPECT_EQ(charStartBefore(run, 4), 2u);
    EXPECT_EQ(charStartBefore("", 3), 0u);
}

TEST(Cp932Literal, ConvertedOnceAndStable) {
    const std::string& arrows = sj(u8"←→↑↓");
    EXPECT_EQ(arrows, bytes({0x81, 0xA9, 0x81, 0xA8, 0x81, 0xAA, 0x81, 0xAB}));
    EXPECT_EQ(&sj(u8"←→↑↓"), &arrows);
    for (int i = 0; i < 100; ++i) sj(std::u8string(u8"x" + std::u8string(i, u8'y')).c_str());
    EXPECT_EQ(arrows, bytes({0x81, 0xA9, 0x81, 0xA8, 0x81, 0xAA, 0x81, 0xAB}));
}

}  // namespace
}  // namespace plat
