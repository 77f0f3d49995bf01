#pragma once
// EditorWorkspace: the documents of the running editor. It plugs into the Application (new documents and
// paths from the command line), takes the main window's commands (New, Open, Save, Save As, Close, and
// everything the focused text pane carries out), owns one DocumentSession per document window, routes
// accelerators through one AcceleratorDispatcher, and keeps the tabs and menus in step.
//
// Opening a path: a path already open activates its tab; the active document is reused only when it was
// never saved nor edited; otherwise a new document window is made (and removed again when the file
// could not be read). Closing a modified document asks to save it; the last document window is not
// closed but emptied into a new untitled document; leaving the program asks for every modified one.
#include <QObject>
#include <QPointer>
#include <QString>

#include "resources/command_state.h"
#include <memory>
#include <vector>

#include "shell/recent_files.h"

namespace pleko {

class AcceleratorDispatcher;
class Application;
class DocumentSession;
class DocumentWindow;
class MacroCommands;
class MacroLibrary;
class MainWindow;
class SearchCommands;
class SearchDialog;

class EditorWorkspace : public QObject {
    Q_OBJECT
public:
    // Sets the application's hooks; the main window is wired when it is created.
    explicit EditorWorkspace(Application& app);
    ~EditorWorkspace() override;

    // A new untitled document window, made current.
    DocumentSession& newDocument();
    // Opens path (see above); false when it could not be read (the message was shown).
    bool openPath(const QString& path);
    // File > Open: the open dialog, then openPath.
    bool openWithDialog(const QString& startFolder = {});
    // Closes the active document (asking to save it); false when the user cancelled.
    bool closeActive();
    // Asks for every modified document before the program ends; false when one was cancelled.
    bool queryCloseAll();
    // The main window closes: each document with a path goes into the recent list in resume order (the
    // ones with text are counted for the next start), then the list is written once.
    void closeAllForExit();
    // Reopens the documents of the last run when resume is on, then selects the stored tab. Runs once,
    // shortly after start-up (an explicit call runs it at once).
    void runResume();
    // Before resume: the offer to restore the unsaved work of a run that crashed (when "Recovery" is on).
    void offerRecovery();
    // Every document's journal group ends (between two user actions; the event loop calls it when idle).
    void endJournalGroups();

    // Runs a command of the menus, the toolbar or an accelerator.
    void runCommand(int id);
    // Enables and checks the entries of a menu about to show from the active document.
    void updateMenu(int menuId);
    // Every menu entry, toolbar button and the caption from the active document now. Runs (once per
    // turn of the event loop) after every command, edit, selection, focus and tab change.
    void updateCommands();
    // Whether command id can run now, and whether its entry is checked. Commands nobody carries out
    // (not built yet) are disabled.
    CommandState commandState(int id);

    // The main window became active: each document whose file another program changed or deleted is
    // looked at, once per change (attributes only, nothing is read): an unmodified one asks whether to
    // read the file again, a deleted one says so.
    void checkFilesOnDisk();

    DocumentSession* activeSession() const;
    DocumentSession* sessionOf(DocumentWindow* window) const;
    int sessionCount() const { return static_cast<int>(sessions_.size()); }
    const RecentFiles& recent() const { return recent_; }

private:
    void wireMainWindow();
    // Asks for updateCommands at the next turn of the event loop.
    void scheduleCommandUpdate();
    // The state of a command of the window and of the workspace itself; handled false for others.
    CommandState ownCommandState(int id, DocumentSession* s) const;
    // Gives the focus back to the pane of session that had it (after a failed open).
    void refocus(DocumentSession* session, bool tree);
    // Where the open dialog starts: the active document's folder, else the folder last used.
    QString openDialogFolder() const;
    void removeSession(DocumentSession* session);
    void refreshTab(DocumentSession* session);
    // A path was opened or saved: it goes to the top of the recent list, its file and the menus.
    void noteRecent(const QString& path);
    // Writes the recent list; a failure is shown.
    void saveRecent();
    // Gives the tree pane the focus and the menus of a focused tree pane.
    void focusTree(DocumentSession* session);
    // The caret's code, line count and position in the status bar.
    void showCaretStatus(DocumentSession* session);
    // The stored macros are read at start; their menu entries and buttons follow every change.
    void wireMacros();
    void showMacroList();
    // The search commands: the histories are read at start, the switches come from the settings.
    void wireSearch();
    // The search box on the toolbar shows the search history, the current pattern in its edit field.
    void showSearchHistory();
    // The tree pane's Ctrl+F / Ctrl+R (the dialog in title mode with the search box's text) and
    // Ctrl+A / Ctrl+Q (the search box's text searched in the item titles).
    void runTreeSearchCommand(DocumentSession* s, int id);

    Application& app_;
    MainWindow* window_ = nullptr;
    AcceleratorDispatcher* dispatcher_ = nullptr;
    std::unique_ptr<MacroLibrary> macroLibrary_;
    std::unique_ptr<MacroCommands> macroCommands_;
    std::unique_ptr<SearchCommands> searchCommands_;
    QPointer<SearchDialog> searchDialog_;  // made once, owned by the main window
    std::vector<std::unique_ptr<DocumentSession>> sessions_;
    RecentFiles recent_;
    QString lastFolder_;  // the folder of the last file opened or saved
    bool resumePending_ = true;
    bool updatePending_ = false;
    bool checkingDisk_ = false;
};

}  // namespace pleko
