#pragma once
// The text pane's layout commands as logic: wrapping at the window edge or at a column, line numbers,
// ruler, fold display, newline marks and the tab dialog, with their menu states and the rules of the
// wrap-column / tab-width dialog. Each command changes the document's view options and the layout; the
// pane then marks the layout stale and repaints.
#include <QString>

#include "document/view_options.h"
#include "editor/display/render_hooks.h"
#include "editor/layout/screen_layout.h"
#include "resources/command_state.h"

namespace pleko {

// Menu state of a layout command (a command id of resources/command_ids.h; any other is not handled);
// accessibility is the application setting "Accessibility".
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
// Tab mode: limited to the spin range 1 ... 20 (ViewOptions::MAX_TAB_WIDTH), the widths a document keeps.
int tabWidthFromDialog(int entered);
// OK in wrap-column mode: wrapping at the edge goes off and the column becomes the entered one.
void applyWrapColumnDialog(ScreenLayout& layout, int entered);
// OK in tab mode: the tab marks and the tab width (the caller also gives the width to the line buffer).
void applyTabDialog(ViewOptions& options, ScreenLayout& layout, RenderOptions& render, int entered, bool tabMarks);

}  // namespace pleko
