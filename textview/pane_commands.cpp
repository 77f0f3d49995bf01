// PaneController: the commands of the text pane's menus and their enabling rules.
#include <QString>

#include "platform/core/dialog_requests.h"
#include "platform/core/message_box.h"
#include "platform/core/services.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "textview/pane_controller.h"
#include "textview/wrap_tab_request.h"

namespace pleko {

namespace {

// The commands the pane carries out itself; runCommand has a case for each of them, though
// C_LANGUAGE only reports a checked state and runs nothing.
bool isOwnCommand(int id) {
    switch (id) {
    case cmd::CUT:
    case cmd::COPY:
    case cmd::PASTE:
    case cmd::DELETE_SELECTION:
    case cmd::SELECT_ALL:
    case cmd::UNDO:
    case cmd::REDO:
    case cmd::INDENT:
    case cmd::UNINDENT:
    case cmd::TEXT_TOP:
    case cmd::TEXT_BOTTOM:
    case cmd::WORD_RIGHT:
    case cmd::WORD_LEFT:
    case cmd::TOGGLE_BOOKMARK:
    case cmd::NEXT_BOOKMARK:
    case cmd::PREVIOUS_BOOKMARK:
    case cmd::CLEAR_BOOKMARKS:
    case cmd::WRAP_AT_EDGE:
    case cmd::WRAP_AT_COLUMN:
    case cmd::LINE_NUMBERS:
    case cmd::RULER:
    case cmd::FOLD_DISPLAY:
    case cmd::NEWLINE_MARKS:
    case cmd::TAB_SETTINGS:
    case cmd::FONT:
    case cmd::C_LANGUAGE: return true;
    default: return false;
    }
}

// Commands whose logic belongs to other features (search, macros, input assist, printing, emphasis):
// the pane passes them to its host.
bool isFeatureCommand(int id) {
    switch (id) {
    case cmd::EMPHASIS_SETTINGS:
    case cmd::HIGHLIGHT_HITS:
    case cmd::FIND:
    case cmd::REPLACE:
    case cmd::FIND_UP:
    case cmd::FIND_DOWN:
    case cmd::MACRO_RECORD:
    case cmd::MACRO_RUN_LAST:
    case cmd::MACRO_STORE:
    case cmd::MACRO_MANAGE:
    case cmd::ASSIST_SEARCH:
    case cmd::ASSIST_REGISTER:
    case cmd::ASSIST_REGISTER_LINE:
    case cmd::ASSIST_SINGLE_CHAR:
    case cmd::ASSIST_KEY_REGISTER:
    case cmd::ASSIST_KEY_SEARCH:
    case cmd::FILE_PRINT:
    case cmd::FILE_PRINT_DIRECT:
    case cmd::FILE_PRINT_PREVIEW: return true;
    // Besides the named commands, every id from MACRO_FIRST to MACRO_BUTTON_LAST, both ends
    // included, is passed to the host.
    default: return (id >= cmd::MACRO_FIRST && id <= cmd::MACRO_BUTTON_LAST);
    }
}

// Only the four caret-move commands are passed in; any other id would fall through to WordLeft.
CaretMove moveOf(int id) {
    switch (id) {
    case cmd::TEXT_TOP: return CaretMove::TextTop;
    case cmd::TEXT_BOTTOM: return CaretMove::TextBottom;
    case cmd::WORD_RIGHT: return CaretMove::WordRight;
    default: return CaretMove::WordLeft;
    }
}

}  // namespace

bool PaneController::handles(int id) const { return isOwnCommand(id) || isFeatureCommand(id); }

// Feature commands take their enabled and checked state from the host but are always marked
// handled; ids outside both sets get a default CommandState; own commands are all disabled while
// the model has no engine.
CommandState PaneController::commandState(int id) {
    // Syncing first makes editable() and the engine's flags reflect the host's read-only state and
    // the buffer display before any rule is judged.
    sync();
    if (isFeatureCommand(id)) {
        CommandState state = host_.featureCommandState(id);
        state.handled = true;
        return state;
    }
    if (!isOwnCommand(id)) return {};
    EditEngine* e = model_.engine();
    if (!e) return handledCommand(false);
    const LineBuffer& b = e->buffer();
    // Without an active selection the bits are 0, so cut, delete, indent, unindent and copy are
    // all off; copy alone ignores editability, so it works in read-only mode.
    const uint16_t bits = e->selection().active() ? e->selection().commandBits() : 0;
    const bool edit = editable();
    switch (id) {
    case cmd::CUT:
    case cmd::DELETE_SELECTION:
    case cmd::INDENT:
    case cmd::UNINDENT: return handledCommand(edit && (bits & Selection::CAN_CUT) != 0);
    case cmd::COPY: return handledCommand((bits & Selection::CAN_COPY) != 0);
    // Bit 2 (never cleared) rather than a look at the clipboard, which would copy its whole text on
    // every menu update.
    case cmd::PASTE:
        // Paste reads the bits even without an active selection, and stays off while the
        // input-assist popup is shown.
        return handledCommand(edit && !host_.assistPopupShown() && (e->selection().commandBits() & Selection::CAN_PASTE) != 0);
    case cmd::SELECT_ALL: return handledCommand(b.lineCount() > 0);
    case cmd::UNDO: {
        UndoRing& ring = e->buffer().undoRing();
        // Undo is offered only when the ring can step back and also reports the text as modified.
        return handledCommand(edit && ring.canUndo() && ring.isModified());
    }
    case cmd::REDO: return handledCommand(edit && e->buffer().undoRing().canRedo());
    case cmd::NEXT_BOOKMARK:
    // Stepping is possible when the document's list holds bookmarks anywhere, or when this buffer
    // answers true to the same query that enables clearing its marks.
    case cmd::PREVIOUS_BOOKMARK: return handledCommand(host_.hasBookmarks() || b.isMarked(-1));
    case cmd::CLEAR_BOOKMARKS: return handledCommand(b.isMarked(-1));
    case cmd::WRAP_AT_EDGE:
    case cmd::WRAP_AT_COLUMN:
    case cmd::LINE_NUMBERS:
    case cmd::RULER:
    case cmd::FOLD_DISPLAY:
        // The layout switches get both their enabled and checked state from the shared layout
        // rule, given the document's view options and the accessibility setting.
        return layoutCommandState(id, model_.layout(), host_.viewOptions(), host_.accessibility());
    case cmd::NEWLINE_MARKS: return handledCommand(true, model_.renderOptions().newlineMarks);
    case cmd::C_LANGUAGE: return handledCommand(true, b.cLang() != 0);
    // The caret moves, bookmark toggle, tab settings and font commands are always enabled once an
    // engine exists.
    default: return handledCommand(true);
    }
}

bool PaneController::runCommand(int id) {
    // The enabling rule is evaluated again here, which also syncs, so a stale menu or a key
    // binding cannot run a disabled command.
    if (!commandState(id).enabled) return false;
    if (isFeatureCommand(id)) return host_.runFeatureCommand(id);
    ViewOptions& options = host_.viewOptions();
    switch (id) {
    case cmd::CUT: return editCommand(EditOp::Cut);
    case cmd::COPY: return editCommand(EditOp::Copy);
    case cmd::PASTE: return editCommand(EditOp::Paste);
    case cmd::DELETE_SELECTION: return editCommand(EditOp::Delete);
    case cmd::SELECT_ALL:
        // Select all and the caret moves go through runEdit with modifies = false, so they never
        // mark the document modified.
        return runEdit(
            [](EditEngine& e) {
                e.selectAll();
                return true;
            },
            false);
    case cmd::UNDO: return undoRedo(false);
    case cmd::REDO: return undoRedo(true);
    case cmd::INDENT: return indent(false);
    case cmd::UNINDENT: return indent(true);
    case cmd::TEXT_TOP:
    case cmd::TEXT_BOTTOM:
    case cmd::WORD_RIGHT:
    case cmd::WORD_LEFT: {
        const CaretMove m = moveOf(id);
        return runEdit(
            [m](EditEngine& e) {
                e.move(m);
                return true;
            },
            false);
    }
    case cmd::TOGGLE_BOOKMARK: toggleBookmark(); return true;
    case cmd::NEXT_BOOKMARK: return bookmarkStep(true);
    case cmd::PREVIOUS_BOOKMARK: return bookmarkStep(false);
    case cmd::CLEAR_BOOKMARKS: clearBookmarks(); return true;
    // Cases that break continue to layoutChanged below; the cases that return either refresh by
    // themselves or need no refresh.
    case cmd::WRAP_AT_EDGE: toggleWrapAtEdge(model_.layout()); break;
    case cmd::WRAP_AT_COLUMN: return wrapColumnDialog();
    case cmd::LINE_NUMBERS: toggleLineNumbers(options, model_.layout()); break;
    case cmd::RULER:
        // When toggleRuler refuses the change, the command fails and the layout is not refreshed.
        if (!toggleRuler(options, model_.layout(), host_.accessibility())) return false;
        break;
    case cmd::FOLD_DISPLAY: toggleFoldDisplay(options, model_.layout()); break;
    case cmd::NEWLINE_MARKS: {
        // The render options are changed on a copy and set back, so the model receives the change
        // through setRenderOptions.
        RenderOptions r = model_.renderOptions();
        toggleNewlineMarks(options, r);
        model_.setRenderOptions(r);
        return true;
    }
    case cmd::TAB_SETTINGS: return tabDialog();
    case cmd::FONT: return fontDialog();
    case cmd::C_LANGUAGE: return false;  // shows a state only
    default: return false;
    }
    layoutChanged();
    return true;
}

void PaneController::layoutChanged() { model_.refresh(); }

// Copy is the one operation allowed on a read-only pane, since only modifying operations check
// editable(); a missing engine or an operation that did nothing returns false without recording or
// marking anything.
bool PaneController::editCommand(EditOp op) {
    sync();
    EditEngine* e = model_.engine();
    if (!e) return false;
    const bool modifies = op != EditOp::Copy;
    if (modifies && !editable()) return false;
    bool done = false;
    // While the counter is above 0, mayPaint refuses every paint, so a long edit with its progress
    // dialog does not repaint a half-changed text.
    ++longOperation_;
    UndoHooks* hooks = model_.undoHooks();
    // The result is taken from runEditOp through the captured flag; the model's undo hooks are
    // handed to the operation.
    model_.command([&done, op, hooks](EditEngine& engine) {
        done = runEditOp(engine, op, hooks).done;
        return done;
    });
    --longOperation_;
    if (!done) return false;
    // Cut, copy and paste record their command word; delete, undo and redo record nothing here,
    // and undo and redo are checked by the recorder in undoRedo instead.
    if (host_.macroRecording()) {
        if (op == EditOp::Cut) host_.recordCommand("CUT");
        if (op == EditOp::Copy) host_.recordCommand("COPY");
        if (op == EditOp::Paste) host_.recordCommand("PASTE");
    }
    if (modifies) host_.textModified();
    return true;
}

bool PaneController::toggleFold(int line) {
    sync();
    const bool write = editable();
    // On a read-only pane the model is asked for a display-only toggle, and only a writable pane
    // marks the text modified.
    if (!model_.toggleFold(line, !write)) return false;
    if (write) host_.textModified();
    return true;
}

bool PaneController::expandFold(int line) {
    // Only a collapsed region is toggled, so a double click can never collapse an expanded one.
    if (!model_.folds().isCollapsed(line)) return false;
    return toggleFold(line);
}

bool PaneController::undoRedo(bool redo) {
    if (!editable()) return false;
    // While recording, the macro recorder may refuse the undo or redo step, and then nothing is
    // undone.
    if (host_.macroRecording() && !host_.macroAllowsStep(redo)) return false;
    const bool done = editCommand(redo ? EditOp::Redo : EditOp::Undo);
    // With the accessibility setting, a successful undo or redo beeps and then waits 500 ms on the
    // UI thread.
    if (done && host_.accessibility()) {
        plat::beep(plat::BeepKind::Warning);
        plat::sleepMs(500);
    }
    return done;
}

bool PaneController::indent(bool unindent) {
    if (!editable()) return false;
    // The step is recorded only after it succeeded: INDENT_M for unindent, INDENT_P for indent.
    const bool done = runEdit([unindent](EditEngine& e) { return unindent ? e.unindent() : e.indent(); }, true);
    if (done && host_.macroRecording()) host_.recordCommand(unindent ? "INDENT_M" : "INDENT_P");
    return done;
}

void PaneController::toggleBookmark() {
    EditEngine* e = model_.engine();
    if (!e) return;
    // The mark toggles on the caret's line whether or not the pane is editable.
    e->buffer().toggleMark(e->caret().line);
    model_.refresh();
}

void PaneController::clearBookmarks() {
    EditEngine* e = model_.engine();
    if (!e) return;
    e->buffer().clearMarks();
    model_.refresh();
}

bool PaneController::bookmarkStep(bool forward) {
    EditEngine* e = model_.engine();
    if (!e) return false;
    const LineBuffer& b = e->buffer();
    const int from = e->caret().line;
    const int line = forward ? b.nextMark(from, true) : b.previousMark(from, true);
    if (line >= 0) {
        // The target line is revealed first, with the flag telling the model whether the pane is
        // read-only, and then the caret goes to its column 0.
        model_.revealLine(line, !editable());
        return runEdit(
            [line](EditEngine& engine) {
                engine.cancelSelection();
                engine.setCaret({0, line});
                engine.ensureVisible({0, line}, 4);
                return true;
            },
            false);
    }
    // No further mark in this item: the tree moves on to the next item with marks, and the caret goes to
    // its first (last) mark once that item is loaded.
    if (!host_.moveToItemWithMarks(forward)) return false;
    // The direction is kept for onTimer, which about CONTINUATION_MS (10 ms) later puts the caret
    // on the first or last mark of the item the tree moved to.
    pendingForward_ = forward;
    plat::setTimer(this, CONTINUATION_TIMER, CONTINUATION_MS);
    return true;
}

bool PaneController::wrapColumnDialog() {
    WrapTabRequest request;
    request.tabMode = false;
    const int column = model_.layout().settings().wrapColumn;
    // A wrap column at or above NO_WRAP_COLUMN is shown as 0 in the dialog.
    request.value = column >= NO_WRAP_COLUMN ? 0 : column;
    // A cancelled dialog leaves the wrap setting and the layout as they were.
    if (!plat::runDialog(request)) return false;
    applyWrapColumnDialog(model_.layout(), request.value);
    layoutChanged();
    return true;
}

bool PaneController::tabDialog() {
    WrapTabRequest request;
    request.tabMode = true;
    ViewOptions& options = host_.viewOptions();
    request.value = model_.layout().settings().tabWidth;
    request.tabMarks = options.tabMarks;
    if (!plat::runDialog(request)) return false;
    RenderOptions r = model_.renderOptions();
    applyTabDialog(options, model_.layout(), r, request.value, request.tabMarks);
    // The width is read back from the layout after applyTabDialog, so the buffer and the host get
    // the value the layout holds rather than the raw dialog value.
    const int width = model_.layout().settings().tabWidth;
    if (EditEngine* e = model_.engine()) e->buffer().setTabWidth(width);
    // The host copies this width into every item loaded later, so the change outlives the current
    // buffer.
    host_.tabWidthChanged(width);
    model_.setRenderOptions(r);
    layoutChanged();
    return true;
}

bool PaneController::fontDialog() {
    plat::FontRequest request;
    request.caption = QString::fromUtf8(str::FONT_DIALOG_CAPTION);
    request.label = QString::fromUtf8(str::FONT_DIALOG_TITLE);
    request.sample = QString::fromUtf8(str::FONT_SAMPLE);
    const plat::FontSpec current = model_.textFont();
    request.face = current.face;
    request.pixelHeight = current.pixelHeight;
    // A cancelled dialog, an empty face or a pixel height of 0 or less leaves the font unchanged
    // and shows no message.
    if (!plat::runDialog(request) || request.face.isEmpty() || request.pixelHeight <= 0) return false;
    // The message shows the chosen face and its point size, while the pixel height is what gets
    // applied to the text.
    const QString text = QString::fromUtf8(str::FONT_CHANGED_FORMAT).arg(request.face).arg(request.points);
    plat::messageBoxOwned(nullptr, text, QString::fromUtf8(str::FONT_CHANGED_CAPTION), plat::MB_OK);
    plat::FontSpec font = current;
    font.face = request.face;
    font.pixelHeight = request.pixelHeight;
    model_.setTextFont(font);
    // The choice is also written into the document's view options, with created set to true.
    ViewOptions& options = host_.viewOptions();
    options.textFont.face = request.face;
    options.textFont.height = request.pixelHeight;
    options.textFont.created = true;
    model_.refresh();
    return true;
}

}  // namespace pleko
