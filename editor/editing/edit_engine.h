#pragma once
// EditEngine: the caret, the selection and the editing primitives of the text pane, headless, over one
// line buffer (the edit buffer). The pane's key, mouse and command handlers call it; it changes the
// buffer through its insertText/deleteText (which record undo) and keeps the caret inside the text and
// on screen. Painting and the row table belong to the layout; the engine knows the screen only through
// the Viewport (the first row shown, how many rows and columns fit, the horizontal scroll) and the row
// rules. Shown in a pane, both are the screen layout's own (one viewport, which the engine scrolls and the
// layout lays out); an engine on its own keeps a viewport and rules of its own.
//
// Invariants after every public call: the caret is a valid position (on an existing line, at most at
// the end of its content, never on a trail byte); the selection's ends are valid positions. Positions
// given from outside (a caret or selection beyond the end) are clamped, never trusted. Every command
// (typeCharacter, backspaceKey, deleteKey, cut, paste, indentLines, ...) opens one undo step at the caret
// before changing the text, unless step grouping is switched off (macro replay opens its own step).
// Nothing throws; failures of the buffer (no memory) leave the text as the buffer left it.
//
// Cost: a keystroke costs the buffer edit plus walks of the caret's line up to the caret (row of the
// caret) and of at most `rows` display rows (keeping the caret visible); nothing is proportional to the
// number of lines.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editor/editing/caret_rows.h"
#include "editor/editing/column_piece.h"
#include "editor/layout/row_rules.h"
#include "editor/editing/selection.h"
#include "editor/layout/viewport.h"
#include "storage/line_buffer.h"
#include "storage/text_position.h"

namespace pleko {

// The caret moves of the keyboard.
enum class CaretMove {
    Left,         // one character
    Right,
    Up,           // one display row, keeping the goal column
    Down,
    WordLeft,     // previous word start
    WordRight,    // next word start
    RowStart,     // Home: first character of the display row
    RowEnd,       // End: last character of the display row (the newline on a line's last row)
    TextTop,      // offset 0 of line 0
    TextBottom,   // offset 0 of the last line
    PageUp,
    PageDown,
};

// What the last cut or copy in the application put on the clipboard, shared by every pane: whether it
// was a column selection, its text, and the piece indexes the column paste records for undo.
struct ColumnClipRecord {
    bool fromColumn = false;
    std::string text;
    int pieceCount = 0;
    int firstFilled = -1;
    int lastFilled = -1;
    int bonus = 0;
};
// The application's record (one for all panes).
ColumnClipRecord& applicationColumnClip();

class EditEngine {
public:
    // An engine with a viewport and row rules of its own.
    explicit EditEngine(LineBuffer& buffer);
    // An engine shown through a screen layout: it scrolls the layout's viewport and walks rows by the
    // layout's rules (ScreenLayout::viewport(), rules()); both must outlive the engine.
    EditEngine(LineBuffer& buffer, Viewport& view, const RowRules& rules);
    EditEngine(const EditEngine&) = delete;
    EditEngine& operator=(const EditEngine&) = delete;

    LineBuffer& buffer() noexcept { return buffer_; }
    const LineBuffer& buffer() const noexcept { return buffer_; }

    // ---- settings ----
    // The row rules (tab width, wrap column, font) of an engine with rules of its own; copied.
    void setRules(const RowRules& rules) { ownRules_ = rules; }
    const RowRules& rules() const noexcept { return rules_; }
    Viewport& viewport() noexcept { return view_; }
    const Viewport& viewport() const noexcept { return view_; }
    void setReadOnly(bool on) noexcept { readOnly_ = on; }
    bool readOnly() const noexcept { return readOnly_; }
    bool insertMode() const noexcept { return insertMode_; }
    void setInsertMode(bool on) noexcept { insertMode_ = on; }
    void toggleInsertMode() noexcept { insertMode_ = !insertMode_; }
    // While off, commands do not open undo steps of their own (a replayed macro is one step).
    void setStepPerCommand(bool on) noexcept { stepPerCommand_ = on; }
    void setColumnClip(ColumnClipRecord* record) noexcept { columnClip_ = record ? record : &applicationColumnClip(); }
    // Called after every change of the text.
    void setModifiedHook(std::function<void()> hook) { modified_ = std::move(hook); }

    // ---- caret ----
    // Always a valid position, also right after the text changed behind the engine's back.
    TextPosition caret() const noexcept;
    // Puts the caret at p (clamped into the text); the goal column is reset. Does not scroll.
    void setCaret(TextPosition p);
    // The caret's display column within its row.
    int caretColumn() const;
    // The caret on screen: cell index (bytes from its row start) and row index from the top row; the row
    // is -1 above the screen and `rows` or more below it.
    struct ScreenPlace {
        int cell = 0;
        int row = 0;
    };
    ScreenPlace caretPlace() const;

    // A keyboard move. Left, Right, Up, Down, RowStart and RowEnd select when extend is set (from the
    // former caret, or extending the selection) and otherwise clear the selection; the other moves clear
    // it. Every move but Up and Down resets the goal column. The caret is kept visible.
    void move(CaretMove m, bool extend = false);
    // The primitives behind move(), leaving the selection alone.
    void caretLeft();
    void caretRight();
    void caretRows(int n);  // n rows down (negative: up), clamped to +-4
    void wordMove(bool forward);
    void pageUp();
    void pageDown();

    // ---- screen ----
    // Scrolls so that p is visible with margin columns to spare (4 for caret moves, the hit's length for
    // search hits); a line off screen is centred. True when the view changed.
    bool ensureVisible(TextPosition p, int margin);
    // Keeps the caret on screen after a step: a caret one row off screen scrolls by that row, one further
    // away is centred; the horizontal scroll follows the caret's column.
    void keepCaretVisible();
    // The view scrolled by n rows (wheel, scroll-bar arrows and pages): the caret keeps its text position
    // while it stays on screen, else it goes to the nearest screen row at the goal column.
    void scrollView(int n);
    // The view jumped so that top is the first row (scroll-bar thumb): the caret takes the row at its
    // former screen row; at the goal column, or, while wrapping at the window edge, at its old offset
    // clamped into that row's line on a character boundary.
    void viewMovedTo(RowStart top);

    // ---- selection ----
    // The selection as last set; its ends are brought into the text again by the next command (use
    // SelectionSource or clampToText when the text may have changed since).
    const Selection& selection() const noexcept { return selection_; }
    bool hasSelection() const noexcept { return selection_.active(); }
    void selectFrom(TextPosition anchor);
    // Extends to p; column is p's display column in its row, or -1 to compute it (a mouse beyond the end
    // of a short line passes its own column in column mode).
    void selectTo(TextPosition p, int column = -1);
    void setColumnMode(bool on);
    // A press in the line-number gutter: selects line `line` whole and puts the caret at its end.
    void selectLine(int line);
    void cancelSelection();
    // Selects the whole text (the caret to its end), or clears the selection when all is selected.
    void selectAll();
    // Double click: selects the run of characters of p's class; nothing for class 0. True when selected.
    bool selectWordAt(TextPosition p);
    // The pieces of the column selection (empty unless in column mode).
    ColumnPieces columnPieces() const;
    // Whether p (at display column `column` of its row) lies inside the selection.
    bool selectionContains(TextPosition p, int column = -1) const;

    // ---- editing primitives (no undo step of their own; false when nothing changed) ----
    // One typed character (1 or 2 bytes, or "\n") at the caret, in insert or overwrite mode; a typed
    // newline copies the leading blanks of its line (when the line is not empty and the caret not at its
    // start).
    bool typeChar(std::string_view ch);
    // Inserts text at the caret (CR LF, CR and LF each break the line) and moves the caret after it;
    // asColumn pastes its lines as a column at the caret's column counted from its line start.
    bool insertText(std::string_view text, int undoKind, bool asColumn = false);
    // Deletes the character before the caret (the line break at offset 0); beeps at the start of the
    // text; nothing while a selection exists (the caller deletes it).
    bool backspaceChar();
    // Deletes the character under the caret (joining the next line on a newline); beeps at the end.
    bool deleteChar();
    // Deletes the selected text (stream or column) and cancels the selection; the caret goes to its start.
    bool deleteSelection(int undoKind);
    // A copy of the selected text; a column selection gives each piece followed by CR LF.
    std::string selectedText();
    // Indents (a tab at the start of each line) or unindents (one leading tab removed) the selected lines;
    // afterwards those lines are selected whole.
    bool indentLines(bool unindent);

    // ---- commands (one undo step each) ----
    // A typed character (one that passed the typed-input filter, editor/editing/typed_text.h): deletes the
    // selection, then typeChar. Refused in read-only mode.
    bool typeCharacter(std::string_view ch);
    bool backspaceKey();
    bool deleteKey();
    // Copy puts the selected text on the clipboard and clears the selection; cut also deletes it, but only
    // when the clipboard took the text. Paste inserts the clipboard text at the caret, replacing the
    // selection, as a column when the clipboard still holds the column selection this application cut or
    // copied last.
    bool copy();
    bool cut();
    bool paste();
    // Replaces the selection (or inserts at the caret) with text as one undo step, the way paste does
    // with the clipboard's text (a search's replacement). Refused in read-only mode.
    bool replaceSelection(std::string_view text, bool asColumn = false);
    bool indent() { return indentLines(false); }
    bool unindent() { return indentLines(true); }

private:
    void normalize();
    void openStep();
    void changed();
    RowWalker walker() const { return RowWalker(buffer_, rules_); }
    TextPosition settle(TextPosition p, bool forward) const;
    int columnOf(TextPosition p) const;
    void centerOn(RowStart row);
    void followHorizontally(int column);
    void placeOnRow(RowStart row, int column);
    std::string autoIndentFor(TextPosition p) const;
    bool insertColumn(std::string_view text, int undoKind);
    bool deleteColumn(int undoKind);
    void rememberClip(const std::string& text, const ColumnPieces* pieces);
    // Copy and cut: the selection's text (its column pieces in column mode) onto the clipboard and
    // remembered for a later paste. False when the selection is empty (it is cancelled) or the clipboard
    // refused the text.
    bool selectionToClipboard();

    LineBuffer& buffer_;
    Viewport ownView_;
    RowRules ownRules_{LineBuffer::DEFAULT_TAB_WIDTH, 1000, nullptr, false};
    Viewport& view_;
    const RowRules& rules_;
    Selection selection_;
    TextPosition caret_;
    int goalColumn_ = -1;
    bool insertMode_ = true;
    bool readOnly_ = false;
    bool stepPerCommand_ = true;
    ColumnClipRecord* columnClip_;
    std::function<void()> modified_;
};

}  // namespace pleko
