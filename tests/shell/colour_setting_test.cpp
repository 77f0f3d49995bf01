/*
 * Checks the r,g,b text form of colours: parseColourSetting accepts one to three decimal digits
 * per field up to 255, with spaces around fields, and gives nullopt for a sign, a fourth digit, a
 * missing, empty or extra field, or letters; formatColourSetting writes three zero-padded digits
 * per field, which parse back unchanged.
 */
#include "shell/colour_setting.h"

#include <gtest/gtest.h>

namespace pleko {
namespace {

TEST(ColourSetting, ReadsPaddedAndUnpaddedFormsAndRefusesTheRest) {
    struct Row {
        const char* text;
        std::optional<uint32_t> colour;
    };
    const Row rows[] = {
        {"010,020,030", colourFromRgb(10, 20, 30)},
        {"10,20,30", colourFromRgb(10, 20, 30)},  // read at fixed positions this would give 10,0,0
        {"255,000,000", colourFromRgb(255, 0, 0)},
        {" 1 , 2 ,3 ", colourFromRgb(1, 2, 3)},
        {"0,0,0", 0u},
        {"256,0,0", std::nullopt},
        {"1,2", std::nullopt},
        {"1,2,3,", std::nullopt},
        {"1,,3", std::nullopt},
        {"-1,2,3", std::nullopt},
        {"+1,2,3", std::nullopt},
        {"0001,2,3", std::nullopt},
        {"a,b,c", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(parseColourSetting(r.text), r.colour) << r.text;
}

TEST(ColourSetting, WritesThreeDigitFieldsThatReadBack) {
    EXPECT_EQ(formatColourSetting(colourFromRgb(10, 20, 30)), "010,020,030");
    EXPECT_EQ(formatColourSetting(colourFromRgb(1, 0, 255)), "001,000,255");
    // Round-trips the lowest and highest colours and two mixed ones.
    for (uint32_t c : {0u, 0xFFFFFFu, 0x0A141Eu, 0x123456u})
        EXPECT_EQ(parseColourSetting(formatColourSetting(c)), c);
}

}  // namespace
}  // namespace pleko
