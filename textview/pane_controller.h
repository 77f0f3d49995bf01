#pragma once
// PaneController: the text pane's input and command logic, without widgets. Keys (after the accelerators),
// typed characters, the commands of the pane's menus with their enabling rules, bookmarks within the
// item, the layout switches and dialogs, the font choice, focus duties and the paint gate. It drives the
// pane's model (editor/text_view_model.h) directly; the widget (textview/ui/text_pane.h) owns that model,
// shows it and feeds the controller its events; the shell implements PaneHost.
//
// Read-only mode: keys and characters change nothing; only Ctrl+Shift+Alt+K steps the buffer display
// (document, edit, transfer buffer). While another buffer is shown nothing can be edited, and any other
// key returns to the edit buffer.
//
// Typed text goes through the typed-input filter (editor/editing/typed_text.h) one whole character at a time (one
// or two bytes); each character is one undo step and one macro record.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/layout_commands.h"
#include "editor/text_view_model.h"
#include "platform/core/timers.h"
#include "textview/edit_command.h"
#include "textview/pane_host.h"

namespace pleko {

class PaneController : public plat::TimerOwner {
public:
    // Timer 3: the one-shot continuation after a bookmark step moved to another item.
    static constexpr int CONTINUATION_TIMER = 3;
    static constexpr int CONTINUATION_MS = 10;

    // model and host must outlive the controller.
    PaneController(TextViewModel& model, PaneHost& host);
    ~PaneController();
    PaneController(const PaneController&) = delete;
    PaneController& operator=(const PaneController&) = delete;

    PaneHost& host() noexcept { return host_; }
    TextViewModel& model() noexcept { return model_; }

    // ---- keys and characters ----
    // A key-down that no accelerator took. True when the pane used it.
    bool keyDown(int vk, bool ctrl, bool shift, bool alt);
    // Typed text in code page 932 (a key's text or an input-method commit, whole).
    void typeText(std::string_view cp932);
    bool insertMode() const noexcept { return insertMode_; }
    // Ctrl+Space's display flag (accessibility).
    bool hideText() const noexcept { return hideText_; }

    // ---- commands ----
    // Whether the pane carries out command id itself or through its host.
    bool handles(int id) const;
    CommandState commandState(int id);
    // Runs a command; false when it is disabled or did nothing. Disabled commands do nothing.
    bool runCommand(int id);
    // The long edit commands (textview/edit_command.h): delete, cut, copy, paste, undo, redo; false when
    // nothing was done.
    bool editCommand(EditOp op);

    // ---- folds ----
    // A press on the fold strip beside the first row of `line`: the region starting there collapses or
    // expands (one undo step; on a read-only text the display only). False when no region starts there.
    bool toggleFold(int line);
    // Expands the collapsed region headed by `line` (a double click on its mark).
    bool expandFold(int line);

    // ---- state the widget shows ----
    // Editing is possible now (not read-only, the edit buffer shown).
    bool editable() const;
    bool showingOtherBuffer() const noexcept { return otherBuffer_; }
    // Brings the engine's read-only and insert flags in line with the host (call before each event).
    void sync();

    // ---- focus ----
    // focusOut ignores losses to a menu or popup (popup = true): the pane keeps its duties then.
    void focusIn();
    void focusOut(bool popup);

    // ---- painting ----
    // Whether a paint request may draw now: not while the document is busy, a paint of the same document
    // runs, the document's window is not the active one, or a long edit of the pane runs (progress dialog).
    bool mayPaint() const;
    // Brackets a paint that was allowed.
    void paintStarted();
    void paintFinished();

    void onTimer(int id) override;

private:
    bool handleKey(int vk, bool ctrl, bool shift);
    bool typeCharacter(std::string_view ch);
    bool runEdit(const std::function<bool(EditEngine&)>& run, bool modifies);
    bool undoRedo(bool redo);
    bool indent(bool unindent);
    bool bookmarkStep(bool forward);
    void toggleBookmark();
    void clearBookmarks();
    bool wrapColumnDialog();
    bool tabDialog();
    bool fontDialog();
    void layoutChanged();
    void showBufferStep(bool back);
    LineBuffer* editBufferShown() const;

    TextViewModel& model_;
    PaneHost& host_;
    bool insertMode_ = true;
    bool hideText_ = false;
    bool otherBuffer_ = false;
    LineBuffer* editBuffer_ = nullptr;
    int longOperation_ = 0;
    bool pendingForward_ = true;
};

}  // namespace pleko
