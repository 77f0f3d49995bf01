#pragma once
// PaneHost: what the text pane needs from the document and the windows around it. The shell implements
// it for each document window; every member has a quiet default so a pane works alone (tests, tools).
// The pane calls it on the UI thread only.
#include <optional>
#include <string_view>

#include "document/view_options.h"
#include "resources/command_state.h"
#include "storage/text_position.h"

namespace pleko {

class LineBuffer;

class PaneHost {
public:
    virtual ~PaneHost() = default;

    // ---- document state ----
    virtual bool isReadOnly() const { return false; }
    // A search across the tree or a tree rebuild is running: the pane does not paint.
    virtual bool isBusy() const { return false; }
    // The document's window is the active one (set by the frame on activation, and by the pane on focus).
    virtual bool isActiveDocument() const { return active_; }
    virtual void setActiveDocument(bool on) { active_ = on; }
    // The document's paint-in-progress flag (shared by the panes of one document).
    virtual bool paintInProgress() const { return painting_; }
    virtual void setPaintInProgress(bool on) { painting_ = on; }
    // The edit buffer's text changed by a command (the document is marked modified).
    virtual void textModified() {}
    // The document's view options (line numbers, ruler, marks, tab width, fonts).
    virtual ViewOptions& viewOptions() { return options_; }
    // The document's tab width changed (it is copied into every item loaded later).
    virtual void tabWidthChanged(int /*columns*/) {}
    // The application setting "Accessibility".
    virtual bool accessibility() const { return false; }

    // ---- bookmarks across items ----
    // The document's bookmark list is not empty.
    virtual bool hasBookmarks() const { return false; }
    // The tree moves to the next (previous) item that has marks; true when it did (the edit buffer then
    // holds that item).
    virtual bool moveToItemWithMarks(bool /*forward*/) { return false; }

    // ---- read-only buffer display (Ctrl+Shift+Alt+K) ----
    // Steps the document's buffer display (document, edit, transfer buffer) and returns the buffer to
    // show, or null to show the edit buffer again. back = return to the edit buffer at once.
    virtual LineBuffer* stepBufferDisplay(bool /*back*/) { return nullptr; }

    // ---- focus ----
    // The pane got the focus: the menus follow ("テキスト編集(&E)" and "キーマクロ(&M)" on, "ツリー編集(&K)"
    // grey), the search dialog's caption becomes "項目内容 検索,置換", the tree's walk item is reset.
    virtual void paneFocused() {}

    // ---- commands of other features (search, macros, assist, printing, emphasis) ----
    // The state of a command the pane does not carry out itself; disabled until the feature exists.
    virtual CommandState featureCommandState(int /*id*/) { return handledCommand(false); }
    virtual bool runFeatureCommand(int /*id*/) { return false; }

    // ---- keyboard macros ----
    virtual bool macroRecording() const { return false; }
    virtual bool macroReplaying() const { return false; }
    virtual void recordKey(int /*vk*/, bool /*shift*/, bool /*ctrl*/) {}
    virtual void recordText(std::string_view /*cp932*/) {}
    virtual void recordCommand(std::string_view /*word*/) {}
    virtual void stopMacroRecording() {}
    // Called before an undo (redo = false) or redo while recording; false refuses the step.
    virtual bool macroAllowsStep(bool /*redo*/) { return true; }

    // ---- search ----
    // A left press in the text: the pane's search pattern is no longer established.
    virtual void textPressed() {}
    // A left release: the document's current search-hit anchor is cleared.
    virtual void clearHitAnchor() { hitAnchor_.reset(); }
    // The document's current search-hit anchor: the selection's fixed end after the last hit.
    virtual std::optional<TextPosition> hitAnchor() const { return hitAnchor_; }
    virtual void setHitAnchor(std::optional<TextPosition> p) { hitAnchor_ = p; }
    // A search found its pattern (it goes to the top of the search history and its file) or replaced a
    // hit (the replacement goes to the replacement history and its file).
    virtual void patternFound(std::string_view /*cp932*/) {}
    virtual void replacementUsed(std::string_view /*cp932*/) {}

    // ---- input assist ----
    virtual bool assistPopupShown() const { return false; }
    virtual void closeAssistPopup() {}

private:
    bool active_ = true;
    bool painting_ = false;
    std::optional<TextPosition> hitAnchor_;
    ViewOptions options_;
};

}  // namespace pleko
