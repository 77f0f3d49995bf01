// The status-bar values of the caret, and the engine and the screen layout sharing one viewport.
#include <gtest/gtest.h>

#include "editor/layout/line_buffer_text.h"
#include "editor/layout/screen_layout.h"
#include "editor/editing/status_values.h"
#include "edit_fixture.h"
#include "platform/core/font_metrics.h"

namespace pleko::test {
namespace {

TEST(StatusValuesTest, CodeLinesAndPosition) {
    LineBuffer buffer;
    loadText(buffer, "A" + HIRA_A + "\t\x82 \xa1" + std::string("\n\x82", 2) + "\nxyz");
    const RowRules rules(4, 1000, nullptr, false);
    struct Case {
        TextPosition caret;
        const char* code;
        const char* position;
    } const cases[] = {
        {{0, 0}, "41", "     1行     1桁"},
        {{1, 0}, "82A0", "     1行     2桁"},
        {{2, 0}, "82A0", "     1行     2桁"},  // a trail byte is never the caret's place
        {{3, 0}, "09", "     1行     4桁"},
        {{4, 0}, "82", "     1行     5桁"},    // a lead byte before a byte that is no trail byte
        {{6, 0}, "A1", "     1行     7桁"},
        {{7, 0}, "0A", "     1行     8桁"},
        {{0, 1}, "82", "     2行     1桁"},    // a lone lead byte at the end of its line
        {{3, 2}, "1A", "     3行     4桁"},    // the end of the text
        {{9, 9}, "1A", "     3行     4桁"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caret " << c.caret);
        const StatusValues v = statusValues(buffer, c.caret, rules);
        EXPECT_TRUE(v.hasCode);
        EXPECT_EQ(v.code.toStdString(), c.code);
        EXPECT_EQ(v.position, QString::fromUtf8(c.position));
        EXPECT_EQ(v.lineCount, QString::fromUtf8("     3 行"));
    }
}

TEST(StatusValuesTest, ColumnCountsFromTheRowAndNoTextHasNoCode) {
    LineBuffer buffer;
    loadText(buffer, "abcdefgh");
    const StatusValues v = statusValues(buffer, {5, 0}, RowRules(4, 4, nullptr, false));
    EXPECT_EQ(v.column, 2);
    buffer.reset(false);
    const StatusValues none = statusValues(buffer, {0, 0}, RowRules(4, 4, nullptr, false));
    EXPECT_FALSE(none.hasCode);
    EXPECT_EQ(none.lineCount, QString::fromUtf8("     0 行"));
}

TEST_F(EditFixture, EngineAndLayoutShareOneViewport) {
    std::string t;
    for (int i = 0; i < 50; ++i) t += "row " + std::to_string(i) + "\n";
    load(t + "last");
    LineBufferText source(buffer);
    plat::FixedFontMetrics metrics(9, 18);
    ScreenLayout layout;
    layout.setFontMetrics(metrics);
    layout.setText(&source);
    layout.setClientSize(40 + 5 + 9 * 10, 14 + 20 * 5);  // 10 columns, 5 rows
    EditEngine shown(buffer, layout.viewport(), layout.rules());
    ASSERT_TRUE(layout.layout());
    EXPECT_EQ(shown.viewport().rows, 5);
    EXPECT_EQ(shown.viewport().columns, 10);
    EXPECT_EQ(&shown.rules(), &layout.rules());
    // The engine scrolls the layout's viewport; the next layout lays the rows out from there.
    shown.move(CaretMove::TextBottom);
    EXPECT_EQ(layout.top(), shown.viewport().top);
    ASSERT_TRUE(layout.layout());
    EXPECT_EQ(layout.screenRowOf(50, 0), 2);
    EXPECT_EQ(layout.topRow(), 48);
    // The layout scrolls by itself (the wheel): the engine sees the new top at once.
    layout.scrollUp(3);
    EXPECT_EQ(shown.viewport().top, (TextPosition{0, 45}));
    shown.move(CaretMove::Up);
    ASSERT_TRUE(layout.layout());
    EXPECT_GE(layout.screenRowOf(shown.caret().line, shown.caret().offset), 0);
    // A top the engine put inside a line that wraps is snapped to a row start by the layout.
    layout.setWrapColumn(2);
    shown.viewport().top = {3, 10};
    const int64_t row = layout.topRow();
    ASSERT_TRUE(layout.layout());
    EXPECT_EQ(layout.top(), (TextPosition{2, 10}));
    EXPECT_EQ(layout.topRow(), row);
}

}  // namespace
}  // namespace pleko::test
