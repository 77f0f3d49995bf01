#pragma once
// DocumentSession: one open document with its window's logic. Owns the Document (which owns its outline
// state), its tree control and OutlineTree, and is the text pane's PaneHost; it puts the real tree and text panes
// into the DocumentWindow it is given. Selecting a tree item loads that item into the text pane.
//
// Lifetime: the panes point into the session, so the window (and its panes) must be destroyed before
// the session; EditorWorkspace does that. Nothing here throws; failures show their message and return
// false / SaveOutcome::Failed.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "document/document.h"
#include "document/files/document_file.h"
#include "document/files/file_identity.h"
#include "document/subtree/subtree_context.h"
#include "platform/core/tree_ctrl.h"
#include "textview/pane_host.h"
#include "textview/pane_search.h"
#include "tree/outline_tree.h"

class QStatusBar;

namespace pleko {

namespace journal {
struct Header;
struct Replay;
}  // namespace journal
class SessionJournal;

class AppState;
class DocumentWindow;
class MacroCommands;
class SearchCommands;
class SearchHitMarks;
class PaneMacros;
class TextPane;
class TreePane;

class DocumentSession : public QObject, public PaneHost {
    Q_OBJECT
public:
    // The title of a document never saved.
    static constexpr char16_t UNTITLED[] = u"無題";

    DocumentSession(AppState& state, DocumentWindow& window);
    ~DocumentSession() override;

    Document& document() noexcept { return *doc_; }
    OutlineTree& outline() noexcept { return *outlineTree_; }
    DocumentWindow& window() const noexcept { return window_; }
    TreePane* treePane() const noexcept { return treePane_; }
    TextPane* textPane() const noexcept { return textPane_; }

    // A new document: one item "Untitled", unmodified.
    void newDocument();
    // Reads path and builds its tree (plain text for ".txt"), with the document's view state read from
    // its profile section first unless keepViewState (a reload keeps what the window shows); false when
    // the file could not be read (the message was shown, the document is as it was).
    bool open(const QString& path, bool keepViewState = false);
    // Save: stores the current item first; a document never saved asks for its name. A file the process
    // may not write is not written: the message says why and offers Save As. A file another program
    // changed since it was read or written asks before it is overwritten (No: Cancelled, the file and
    // the document stay as they are); a file another program deleted is written anew.
    SaveOutcome save();
    // Save As: stores the current item, asks for the name, writes without backup copies.
    SaveOutcome saveAs();
    // Before closing: a modified document asks "Yes/No/Cancel"; false when it must stay open.
    bool confirmClose();
    // Stores the current item back; true when the document then has changes to save.
    bool storeAndCheckModified();

    // ---- the recovery journal ----
    // Between two user actions (never inside a command or a box's event loop): the changes since the
    // last call become one group of the journal. A failure to write the journal shows in the status
    // bar, once per document.
    void endJournalGroup();
    // A restored document: the replayed buffers become this (pristine) document's, unsaved, with the
    // logged item current and its edit text in the text pane; keepPath: the file is unchanged since the
    // clean point, so the document keeps its path. The journal starts again from the restored state.
    void restore(const journal::Replay& replay, const journal::Header& header, bool keepPath);
    SessionJournal* journal() const noexcept { return journal_.get(); }

    // ---- the file on disk ----
    // The file was opened or last saved where the process may not write it ("読み取り専用").
    bool fileReadOnly() const noexcept { return writeRefusal_ != 0; }
    // A change of the file by another program that the user was not told about yet (once per change).
    DiskChange takeDiskChange() { return disk_.takeUnreportedChange(); }
    // How the file differs now from what the document read or wrote.
    DiskChange diskChange() const { return disk_.change(); }
    // The user was told another program deleted the file (Save then writes it anew).
    bool fileDeletedOnDisk() const noexcept { return disk_.reportedDeleted(); }
    // Reads the file again (an unmodified document whose file changed); the selected item stays selected
    // when an item of the same title is still there. False when the file could not be read (the message
    // was shown).
    bool reload();

    // Which pane had the focus last: the tree pane until the text pane takes it. Commands and menu
    // states go to that pane (a menu being open does not move the focus record).
    bool treeHadFocus() const { return treeHadFocus_; }
    void setTreeHadFocus(bool tree) { treeHadFocus_ = tree; }

    // Never saved, never edited: an open may reuse this document.
    bool isPristine() const;
    // The tab label: the document's title, "無題" while it has none, with " (読み取り専用)" after it for a
    // file the process may not write.
    QString tabTitle() const;
    // The file's path, empty when never saved.
    QString path() const { return doc_->pathName(); }
    // Puts the current item's title and the modified state on the tab (after a click in the pane).
    void refreshTitle();
    // The document's window is closing: a transfer buffer filled from this document no longer counts as
    // coming from an open document (its absolute links name lines of a closed file).
    void closing();

    // ---- view state and read-only mode ----
    // The document's window closes: the edit buffer's marks go to the bookmark list and the view state
    // to the document's section of the profile (nothing for a document never saved). False when the
    // profile could not be written.
    bool writeViewState();
    // 変更禁止: switched on or off; off brings the current item back into the text pane. The modified
    // state stays as it is.
    void toggleReadOnly();

    // The bookmark commands while the tree pane has the focus: 32840 marks or unmarks the current item's
    // title line, 32841 and 32842 run the text pane's mark step (enabled while there are bookmarks),
    // 32843 asks, then clears every bookmark. handled false for other commands.
    CommandState treeBookmarkCommandState(int id) const;
    bool runTreeBookmarkCommand(int id);

    // PaneHost
    bool isReadOnly() const override { return doc_->isReadOnly(); }
    bool hasBookmarks() const override { return outlineTree_->hasBookmarks(); }
    bool moveToItemWithMarks(bool forward) override { return outlineTree_->moveToItemWithMarks(forward); }
    LineBuffer* stepBufferDisplay(bool back) override;
    bool isBusy() const override;
    void textModified() override;
    ViewOptions& viewOptions() override { return options_; }
    void tabWidthChanged(int columns) override { doc_->setTabWidth(columns); }
    bool accessibility() const override;
    void paneFocused() override { emit textFocused(); }
    void textPressed() override {
        pressed_ = true;
        searchMemory_.patternEstablished = false;
    }
    void clearHitAnchor() override;
    // Printing the item's text (57607, 57608, 57609) and the keyboard macro commands.
    CommandState featureCommandState(int id) override;
    bool runFeatureCommand(int id) override;
    bool macroRecording() const override;
    bool macroReplaying() const override;
    void recordKey(int vk, bool shift, bool ctrl) override;
    void recordText(std::string_view cp932) override;
    void recordCommand(std::string_view word) override;
    void stopMacroRecording() override;
    bool macroAllowsStep(bool redo) override;

    // The application's macro commands (set once by the workspace) and this pane's macro state.
    void setMacroCommands(MacroCommands* commands) { macroCommands_ = commands; }
    PaneMacros& macros() noexcept { return *macros_; }
    std::optional<TextPosition> hitAnchor() const override;
    void setHitAnchor(std::optional<TextPosition> p) override;
    // The application's search commands (set once by the workspace); hits and replacements go to its
    // histories.
    void setSearchCommands(SearchCommands* commands);
    // One search with the application's current pattern in this document's text pane (direction ±1,
    // replace mode); what the item lacks goes on through the commands' hand-over. True on a hit.
    bool searchText(int direction, bool replace);
    // The search goes on in the other items (the current item is stored first): the item found is selected
    // and loaded, and the hit selected (replaced in replace mode); else the box saying why. The busy flag
    // is set for the walk and cleared on every exit. True on a hit.
    bool searchOtherItems(int direction, bool replace);
    // The search dialog closed while this document was active: Ctrl+A searches for its pattern.
    void establishPattern() { searchMemory_.patternEstablished = true; }
    void patternFound(std::string_view cp932) override;
    void replacementUsed(std::string_view cp932) override;

signals:
    // The tab label or the modified state changed.
    void stateChanged();
    // A save wrote the file at path.
    void fileSaved(const QString& path);
    // The text pane got the focus.
    void textFocused();
    // A command chosen in the tree pane's context menu that the pane does not carry out itself.
    void commandRequested(int id);

private:
    void loadCurrentIntoPane();
    // The view options into both panes: fonts, display marks, ruler, line numbers, folds, tab width.
    void applyViewOptions();
    // After a reload: the item titled title nearest to item number `near` becomes current.
    void reselect(int near, const std::string& title);
    QStatusBar* statusBar() const;
    // Stores the current item back into the document (which loads it again), keeping the caret and the
    // scroll position of the text pane.
    void storeCurrentItem();
    AfterSaveHook afterSave();

    AppState& state_;
    DocumentWindow& window_;
    std::unique_ptr<Document> doc_;
    std::unique_ptr<plat::TreeCtrl> tree_;
    std::unique_ptr<OutlineTree> outlineTree_;
    ViewOptions options_;
    TreePane* treePane_ = nullptr;
    TextPane* textPane_ = nullptr;
    std::unique_ptr<PaneMacros> macros_;
    MacroCommands* macroCommands_ = nullptr;
    SearchCommands* searchCommands_ = nullptr;
    PaneSearchMemory searchMemory_;
    std::unique_ptr<SearchHitMarks> hitMarks_;
    struct KeptPlace {
        TextPosition caret;
        int64_t topRow = 0;
    };
    std::optional<KeptPlace> keptPlace_;  // set while a store reloads the item
    DiskFileWatch disk_;
    int bufferDisplayStep_ = -1;  // read-only display: -1 the current item, 0 document, 1 edit, 2 transfer
    int writeRefusal_ = 0;  // why the file cannot be written (errno), 0 when it can
    std::unique_ptr<SessionJournal> journal_;  // null when "Recovery" is off
    QString restoredFrom_;  // a restored document without its path: the original file (Save As starts there)
    QString restoredTab_;   // its tab label, "name (復元)"
    bool restored_ = false;  // restored and not saved since: modified whatever its undo rings say
    bool journalErrorShown_ = false;
    bool edited_ = false;
    bool treeHadFocus_ = true;
    bool pressed_ = false;
};

}  // namespace pleko
