#pragma once
// The text pane's layout commands as logic: wrapping at the window edge or at a column, line numbers,
// ruler, fold display, newline marks and the tab dialog, with their menu states and the rules of the
// wrap-column / tab-width dialog. Each command changes the document's view options and the layout; the
// pane then marks the layout stale and repaints.
#include <QString>

#include "document/view_options.h"
#include "editor/render_hooks.h"
#include "editor/screen_layout.h"

namespace pleko {

// Menu command ids.
constexpr int CMD_WRAP_AT_EDGE = 32772;      // "右端で折り返す(&R)"
constexpr int CMD_WRAP_AT_COLUMN = 32773;    // "指定桁数で折り返す(&U)"
constexpr int CMD_LINE_NUMBERS = 32774;      // "行番号表示(&L)"
constexpr int CMD_RULER = 32775;             // "ルーラー表示(&K)"
constexpr int CMD_FOLD_DISPLAY = 32777;      // "折り畳み表示(&M)"
constexpr int CMD_NEWLINE_MARKS = 32805;     // "改行表示(&N)"
constexpr int CMD_TAB_SETTINGS = 32806;      // "タブ設定(&I)"

struct CommandState {
    bool enabled = true;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// Menu state of a layout command; accessibility is the application setting "Accessibility".
CommandState layoutCommandState(int command, const ScreenLayout& layout, const ViewOptions& options, bool accessibility);

// Copies the view options into the layout (line numbers, ruler, fold display, tab width) and the render
// options (newline and tab marks, comment colouring is the emphasis code's).
void applyViewOptions(const ViewOptions& options, bool accessibility, ScreenLayout& layout, RenderOptions& render);

void toggleWrapAtEdge(ScreenLayout& layout);
void toggleLineNumbers(ViewOptions& options, ScreenLayout& layout);
// Refused (false) while accessibility is on: the ruler then stays off.
bool toggleRuler(ViewOptions& options, ScreenLayout& layout, bool accessibility);
// Turning fold display on forces no wrapping; turning it off is followed by unfolding every fold (the
// caller's folding code).
void toggleFoldDisplay(ViewOptions& options, ScreenLayout& layout);
void toggleNewlineMarks(ViewOptions& options, RenderOptions& render);

// ---- the wrap-column / tab-width dialog ----
// The number an edit text stands for, as it is converted on every change: optional blanks and sign, then
// the leading digits; anything else gives 0. Saturates instead of overflowing.
int dialogNumber(const QString& text);
// Wrap-column mode: 0 ... 1000 (a larger number is limited to 1000); 0 means no wrapping (1000).
int wrapColumnFromDialog(int entered);
// Tab mode: limited to the spin range 1 ... 100.
int tabWidthFromDialog(int entered);
// OK in wrap-column mode: wrapping at the edge goes off and the column becomes the entered one.
void applyWrapColumnDialog(ScreenLayout& layout, int entered);
// OK in tab mode: the tab marks and the tab width (the caller also gives the width to the line buffer).
void applyTabDialog(ViewOptions& options, ScreenLayout& layout, RenderOptions& render, int entered, bool tabMarks);

}  // namespace pleko
