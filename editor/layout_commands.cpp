/*
 * Gives the menu states of the layout commands and applies them to the stored view options, the
 * layout and the render options. A toggle first flips the option and then passes the same value
 * on, so the option and the layout or render settings agree. Accessibility keeps the ruler off in
 * both the state and the layout, but leaves the stored ruler option as it is. The dialog helpers
 * turn edit text into numbers and clamp them to the ranges the layout accepts.
 */
#include "editor/layout_commands.h"

#include <algorithm>
#include <climits>

#include "resources/command_ids.h"

namespace pleko {

// Both wrap commands are disabled while fold display is on. Wrap at column is checked only when
// not wrapping at the edge and the column is below NO_WRAP_COLUMN. A command id not listed gets a
// default CommandState.
CommandState layoutCommandState(int command, const ScreenLayout& layout, const ViewOptions& options, bool accessibility) {
    const LayoutSettings& s = layout.settings();
    switch (command) {
    case cmd::WRAP_AT_EDGE: return handledCommand(!options.foldDisplay, s.wrapAtEdge);
    case cmd::WRAP_AT_COLUMN: return handledCommand(!options.foldDisplay, !s.wrapAtEdge && s.wrapColumn < NO_WRAP_COLUMN);
    case cmd::LINE_NUMBERS: return handledCommand(true, options.lineNumbers);
    case cmd::RULER: return handledCommand(!accessibility, options.ruler && !accessibility);
    case cmd::FOLD_DISPLAY: return handledCommand(true, options.foldDisplay);
    case cmd::NEWLINE_MARKS: return handledCommand(true, options.newlineMarks);
    default: return {};
    }
}

// The ruler reaches the layout as off while accessibility is on, but options.ruler keeps its
// value, so it returns once accessibility is off.
void applyViewOptions(const ViewOptions& options, bool accessibility, ScreenLayout& layout, RenderOptions& render) {
    layout.setLineNumbers(options.lineNumbers);
    layout.setRuler(options.ruler && !accessibility);
    layout.setTabWidth(options.tabWidth);
    layout.setFoldDisplay(options.foldDisplay);
    render.newlineMarks = options.newlineMarks;
    render.tabMarks = options.tabMarks;
}

// No view option holds this setting; it is read from and written to the layout only.
void toggleWrapAtEdge(ScreenLayout& layout) { layout.setWrapAtEdge(!layout.settings().wrapAtEdge); }

void toggleLineNumbers(ViewOptions& options, ScreenLayout& layout) {
    options.lineNumbers = !options.lineNumbers;
    layout.setLineNumbers(options.lineNumbers);
}

// Under accessibility the option is left unchanged, the ruler is forced off, and false reports the
// refusal.
bool toggleRuler(ViewOptions& options, ScreenLayout& layout, bool accessibility) {
    if (accessibility) {
        layout.setRuler(false);
        return false;
    }
    options.ruler = !options.ruler;
    layout.setRuler(options.ruler);
    return true;
}

void toggleFoldDisplay(ViewOptions& options, ScreenLayout& layout) {
    options.foldDisplay = !options.foldDisplay;
    layout.setFoldDisplay(options.foldDisplay);
}

void toggleNewlineMarks(ViewOptions& options, RenderOptions& render) {
    options.newlineMarks = !options.newlineMarks;
    render.newlineMarks = options.newlineMarks;
}

// Skips blanks and tabs, takes at most one sign and then the leading digits. "12ab" gives 12, and
// text without digits gives 0.
int dialogNumber(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    long long value = 0;
    // Each step is clamped to INT_MAX, so value * 10 + 9 always fits in long long. A long run of
    // digits stops at INT_MAX, or at -INT_MAX with a minus sign.
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) value = std::min<long long>(value * 10 + (text[i].unicode() - u'0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

// -5 clamps to 0, which becomes 1000; 1500 clamps to 1000; 80 stays 80.
int wrapColumnFromDialog(int entered) {
    const int column = std::clamp(entered, 0, NO_WRAP_COLUMN);
    return column == 0 ? NO_WRAP_COLUMN : column;
}

// 0 gives 1, and a number above ViewOptions::MAX_TAB_WIDTH gives that maximum.
int tabWidthFromDialog(int entered) { return std::clamp(entered, 1, ViewOptions::MAX_TAB_WIDTH); }

void applyWrapColumnDialog(ScreenLayout& layout, int entered) { layout.setWrapColumn(wrapColumnFromDialog(entered)); }

void applyTabDialog(ViewOptions& options, ScreenLayout& layout, RenderOptions& render, int entered, bool tabMarks) {
    options.tabWidth = tabWidthFromDialog(entered);
    options.tabMarks = tabMarks;
    layout.setTabWidth(options.tabWidth);
    render.tabMarks = tabMarks;
}

}  // namespace pleko
