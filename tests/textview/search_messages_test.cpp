// The search's message texts and the walk's blinking banner.
#include "textview/search/search_messages.h"

#include <gtest/gtest.h>

namespace pleko {
namespace {

// The pattern bytes are shown decoded inside fixed text. A "%1" in the pattern comes out
// unchanged, so the pattern is never treated as a format argument.
TEST(SearchMessages, NotFoundNamesThePatternDecoded) {
    EXPECT_EQ(search::notFoundMessage("ab"), QStringLiteral(" ab  \n\n は見つかりませんでした !"));
    EXPECT_EQ(search::notFoundMessage("\x83\x5C%1"), QStringLiteral(" ソ%1  \n\n は見つかりませんでした !"));
    EXPECT_EQ(search::searchCaption(true), QStringLiteral("項目タイトル名検索"));
    EXPECT_EQ(search::searchCaption(false), QStringLiteral("項目内容検索"));
}

// The banner starts at time 1000. tick returns an empty string until more than 500 ms have passed,
// then alternates between the dotted and starred texts. The constructor's flag selects a different
// set of texts.
TEST(SearchMessages, TheBannerShowsTheDottedTextFirstThenAlternates) {
    search::SearchBanner banner(false, 1000);
    EXPECT_TRUE(banner.tick(1500).isEmpty());  // not more than 500 ms yet
    EXPECT_EQ(banner.tick(1501), search::SearchBanner::dottedText(false));
    EXPECT_TRUE(banner.tick(1900).isEmpty());
    EXPECT_EQ(banner.tick(2100), search::SearchBanner::starredText(false));
    EXPECT_EQ(banner.tick(2700), search::SearchBanner::dottedText(false));
    EXPECT_NE(search::SearchBanner::dottedText(true), search::SearchBanner::dottedText(false));
}

}  // namespace
}  // namespace pleko
