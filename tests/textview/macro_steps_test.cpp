// Step lines of keyboard macros: key items, and the file form of character lines both ways.
#include <gtest/gtest.h>

#include "platform/core/virtual_keys.h"
#include "textview/macros/macro_steps.h"

namespace pleko {
namespace {

using Lines = std::vector<std::string>;

TEST(MacroSteps, KeyItemsCarryTheNameAndTheShiftAndCtrlDigits) {
    // The two digits are 1 or 0 for Shift and then for Ctrl, after the two-byte key name.
    EXPECT_EQ(macroKeyItem(plat::VK_LEFT, false, false), "\x81\xa9" "00");
    EXPECT_EQ(macroKeyItem(plat::VK_RIGHT, true, false), "\x81\xa8" "10");
    EXPECT_EQ(macroKeyItem(plat::VK_HOME, false, true), "hm01");
    EXPECT_EQ(macroKeyItem(plat::VK_BACK, true, true), "bk11");
    // Keys outside the named set, such as a letter or Enter, give an empty item, and the recorder
    // ignores those.
    EXPECT_EQ(macroKeyItem('A', false, false), "");
    EXPECT_EQ(macroKeyItem(plat::VK_RETURN, false, false), "");
    // Every named key has a two-byte name that maps back to the same key code.
    for (int vk : {plat::VK_BACK, plat::VK_DELETE, plat::VK_PRIOR, plat::VK_NEXT, plat::VK_HOME, plat::VK_END,
                   plat::VK_LEFT, plat::VK_RIGHT, plat::VK_UP, plat::VK_DOWN}) {
        EXPECT_EQ(macroKeyName(vk).size(), 2u) << vk;
        EXPECT_EQ(macroKeyOfName(macroKeyName(vk)), vk) << vk;
    }
    // An unknown name maps to 0.
    EXPECT_EQ(macroKeyOfName("xx"), 0);
}

TEST(MacroSteps, CharacterLinesSplitAtLineBreaksAndJoinAgain) {
    struct Row {
        const char* what;
        Lines steps;
        Lines file;  // after the name
    };
    // In the file form a character line splits at each newline into one quoted line per piece, so
    // a newline at either end yields a lone quote line.
    const Row rows[] = {
        {"typed a b Enter c", {"'ab\nc"}, {"'ab", "'c"}},
        {"Enter at the end leaves ' alone", {"'ab\n"}, {"'ab", "'"}},
        {"Enter alone", {"'\n"}, {"'", "'"}},
        {"Enter first", {"'\nab"}, {"'", "'ab"}},
        {"two Enters", {"'a\n\nb"}, {"'a", "'", "'b"}},
        {"other kinds pass", {"'x", "\x81\xa9" "00,\x81\xa8" "10", "+COPY", "'y"},
         {"'x", "\x81\xa9" "00,\x81\xa8" "10", "+COPY", "'y"}},
        {"a text line with a break becomes typed lines", {"\"a\nb"}, {"'a", "'b"}},
    };
    for (const Row& r : rows) {
        // The file form starts with the macro's name line.
        Lines expected{"name"};
        expected.insert(expected.end(), r.file.begin(), r.file.end());
        EXPECT_EQ(macroFileLines("name", r.steps), expected) << r.what;
        const Lines back(expected.begin() + 1, expected.end());
        // A text line comes back from the file as a character line, so that row skips the
        // read-back check.
        if (std::string(r.what).find("text line") == std::string::npos)
            EXPECT_EQ(stepLinesOfFile(back), r.steps) << r.what;
    }
}

TEST(MacroSteps, ReadingSkipsEmptyLinesAndReadsALoneQuoteAsEnter) {
    // Empty lines are skipped, and adjacent quote lines join with a newline into one character
    // line.
    EXPECT_EQ(stepLinesOfFile({"'ab", "", "'c", "", "+CUT"}), (Lines{"'ab\nc", "+CUT"}));
    // Files written elsewhere: a single ' line is one Enter.
    EXPECT_EQ(stepLinesOfFile({"+COPY", "'", "hm00"}), (Lines{"+COPY", "'\n", "hm00"}));
}

}  // namespace
}  // namespace pleko
