// The view options a document starts with, and the rules applied to values read back.
#include "document/view_options.h"

#include <gtest/gtest.h>

namespace pleko {
namespace {

// Every field of a default-constructed ViewOptions is checked against the starting values.
TEST(ViewOptionsTest, ANewDocumentUsesTheDefaults) {
    const ViewOptions o;
    EXPECT_TRUE(o.emphasisSetName.isEmpty());
    EXPECT_TRUE(o.ruler && o.lineNumbers && o.foldDisplay && o.newlineMarks && o.tabMarks);
    EXPECT_FALSE(o.cLanguageComments || o.suppressEmphasisInQuotes);
    EXPECT_EQ(o.tabWidth, 4);
    EXPECT_EQ(o.caret, (TextPosition{0, 0}));
    EXPECT_EQ(o.horizontalPosition, 0);
    EXPECT_EQ(o.topLine, 0);
    // -1 here marks that no child line is chosen.
    EXPECT_EQ(o.childLine, -1);
    EXPECT_EQ(o.occurrence, 0);
    EXPECT_EQ(o.textFont.face, QString::fromUtf8("ＭＳ ゴシック"));
    EXPECT_EQ(o.textFont.height, 18);
    EXPECT_EQ(o.treeFont.face, o.textFont.face);
    EXPECT_EQ(o.treeFont.height, 16);
    EXPECT_FALSE(o.textFont.created);
    // With the ruler on, the top margin is 14 pixels.
    EXPECT_EQ(o.topMargin(), 14);
}

TEST(ViewOptionsTest, ReadValuesAreMended) {
    struct {
        int read;
        int used;
    } tabs[] = {{0, 4}, {25, 4}, {-3, 4}, {1, 1}, {20, 20}, {8, 8}};
    for (const auto& t : tabs) EXPECT_EQ(ViewOptions::clampTabWidth(t.read), t.used) << t.read;

    ViewOptions o;
    o.cLanguageComments = true;
    o.suppressEmphasisInQuotes = true;
    // The emphasis switches are cleared while no set name is given, and kept once one is set.
    o.dropEmphasisSwitchesWithoutSet();
    EXPECT_FALSE(o.cLanguageComments || o.suppressEmphasisInQuotes);
    o.emphasisSetName = QStringLiteral("C");
    o.cLanguageComments = true;
    o.dropEmphasisSwitchesWithoutSet();
    EXPECT_TRUE(o.cLanguageComments);
    o.ruler = false;
    // Turning the ruler off drops the margin from 14 to 4.
    EXPECT_EQ(o.topMargin(), 4);
}

}  // namespace
}  // namespace pleko
