// The layout commands, their menu states and the wrap-column / tab dialog rules.
#include "editor/layout_commands.h"

#include <gtest/gtest.h>

#include "resources/command_ids.h"

namespace pleko {
namespace {

}  // namespace

// PrintTo is declared in namespace pleko, beside CommandState, so googletest finds it by
// argument-dependent lookup and prints failed CommandState comparisons readably. "not handled" is
// shown only when handled is false.
void PrintTo(const CommandState& s, std::ostream* out) {
    *out << (s.handled ? "" : "not handled, ") << (s.enabled ? "enabled" : "disabled") << (s.checked ? " checked" : "");
}

namespace {

TEST(LayoutCommandsTest, DialogNumbers) {
    struct {
        const char* text;
        int number;
    } cases[] = {{"", 0}, {"abc", 0}, {"12", 12}, {" 12abc", 12}, {"+7", 7}, {"-3", -3}, {"99999999999999", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(dialogNumber(QString::fromUtf8(c.text)), c.number) << c.text;
    struct {
        int entered;
        int column;
    } wraps[] = {{0, 1000}, {1, 1}, {80, 80}, {1000, 1000}, {1001, 1000}, {50000, 1000}, {-3, 1000}};
    for (const auto& w : wraps) EXPECT_EQ(wrapColumnFromDialog(w.entered), w.column) << w.entered;
    // A tab width below 1 becomes 1, and the upper limit is 20.
    EXPECT_EQ(tabWidthFromDialog(0), 1);
    EXPECT_EQ(tabWidthFromDialog(8), 8);
    // A width beyond 20 would read back from the profile as 4: the dialog keeps to 20.
    EXPECT_EQ(tabWidthFromDialog(32), 20);
    EXPECT_EQ(tabWidthFromDialog(500), 20);
}

TEST(LayoutCommandsTest, WrapCommandsAndTheirMenuStates) {
    ScreenLayout layout;
    ViewOptions options;
    options.foldDisplay = false;
    RenderOptions render;
    applyViewOptions(options, false, layout, render);
    // A CommandState is {handled, enabled, checked}. Both wrap commands start enabled and
    // unchecked with fold display off.
    EXPECT_EQ(layoutCommandState(cmd::WRAP_AT_EDGE, layout, options, false), (CommandState{true, true, false}));
    EXPECT_EQ(layoutCommandState(cmd::WRAP_AT_COLUMN, layout, options, false), (CommandState{true, true, false}));
    toggleWrapAtEdge(layout);
    EXPECT_EQ(layoutCommandState(cmd::WRAP_AT_EDGE, layout, options, false), (CommandState{true, true, true}));
    // Setting a column through the dialog turns wrapping at the edge off. The column command is
    // checked for 72 but not for 1000, which the dialog also gives for 0.
    applyWrapColumnDialog(layout, 72);
    EXPECT_FALSE(layout.settings().wrapAtEdge);
    EXPECT_EQ(layout.settings().wrapColumn, 72);
    EXPECT_EQ(layoutCommandState(cmd::WRAP_AT_COLUMN, layout, options, false), (CommandState{true, true, true}));
    applyWrapColumnDialog(layout, 0);
    EXPECT_EQ(layout.settings().wrapColumn, 1000);
    EXPECT_EQ(layoutCommandState(cmd::WRAP_AT_COLUMN, layout, options, false), (CommandState{true, true, false}));
    // Fold display forces no wrapping and disables both wrap commands.
    applyWrapColumnDialog(layout, 40);
    // Turning fold display on resets the wrap column to 1000, even after 40 was set, and clears
    // wrapping at the edge.
    toggleFoldDisplay(options, layout);
    EXPECT_EQ(layout.settings().wrapColumn, 1000);
    EXPECT_FALSE(layout.settings().wrapAtEdge);
    EXPECT_EQ(layoutCommandState(cmd::WRAP_AT_EDGE, layout, options, false), (CommandState{true, false, false}));
    EXPECT_EQ(layoutCommandState(cmd::WRAP_AT_COLUMN, layout, options, false), (CommandState{true, false, false}));
}

TEST(LayoutCommandsTest, DisplayToggles) {
    ScreenLayout layout;
    ViewOptions options;
    RenderOptions render;
    applyViewOptions(options, false, layout, render);
    // After applyViewOptions with default options, line numbers and the ruler are on, since one
    // toggle turns each of them off.
    toggleLineNumbers(options, layout);
    EXPECT_FALSE(layout.settings().lineNumbers);
    EXPECT_TRUE(toggleRuler(options, layout, false));
    EXPECT_FALSE(layout.settings().ruler);
    // With the ruler off, the top margin is 4.
    EXPECT_EQ(options.topMargin(), 4);
    toggleRuler(options, layout, false);
    // Accessibility forces the ruler off and disables the command.
    EXPECT_FALSE(toggleRuler(options, layout, true));
    EXPECT_FALSE(layout.settings().ruler);
    EXPECT_EQ(layoutCommandState(cmd::RULER, layout, options, true), (CommandState{true, false, false}));
    toggleNewlineMarks(options, render);
    EXPECT_FALSE(render.newlineMarks);
    EXPECT_EQ(layoutCommandState(cmd::NEWLINE_MARKS, layout, options, false), (CommandState{true, true, false}));
    // A command that is no layout command is not answered here.
    EXPECT_FALSE(layoutCommandState(cmd::FONT, layout, options, false).handled);
    // The tab dialog sets the width in both the layout and the options, and with false the tab
    // marks end up off.
    applyTabDialog(options, layout, render, 8, false);
    EXPECT_EQ(layout.settings().tabWidth, 8);
    EXPECT_EQ(options.tabWidth, 8);
    EXPECT_FALSE(render.tabMarks);
}

}  // namespace
}  // namespace pleko
