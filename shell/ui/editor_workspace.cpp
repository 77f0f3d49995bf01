#include "shell/ui/editor_workspace.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <utility>

#include "document/files/document_file.h"
#include "document/files/file_messages.h"
#include "document/journal/journal_files.h"
#include "document/journal/journal_startup.h"
#include "editor/editing/status_values.h"
#include "platform/core/cp932.h"
#include "platform/core/dialog_requests.h"
#include "platform/core/message_box.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "resources/command_ids.h"
#include "resources/menu_table.h"
#include "shell/app_state.h"
#include "shell/session_journal.h"
#include "shell/startup.h"
#include "shell/ui/application.h"
#include "shell/ui/document_session.h"
#include "shell/ui/document_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/recovery_offer.h"
#include "textview/macros/macro_commands.h"
#include "textview/macros/macro_library.h"
#include "textview/search/regex_matcher.h"
#include "textview/search_commands.h"
#include "textview/ui/accelerator_dispatcher.h"
#include "textview/ui/print_session.h"
#include "textview/ui/search_dialog.h"
#include "textview/ui/text_pane.h"
#include "tree/ui/tree_pane.h"

namespace pleko {
namespace {

// Two paths name the same file (the file's canonical path when it exists).
bool samePath(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

enum class CommandPane { Tree, Text };

// The pane a command goes to: the text pane when it had the focus last and takes the command; otherwise
// the tree pane, whose own switches (icons, link display, its font) so work from either pane.
CommandPane commandPane(DocumentSession& s, int id) {
    return !s.treeHadFocus() && s.textPane()->handlesCommand(id) ? CommandPane::Text : CommandPane::Tree;
}

// The state the menus show for a command: that of the pane it goes to. A text pane command is shown
// disabled while the tree pane has the focus.
CommandState commandStateFor(DocumentSession& s, int id) {
    if (commandPane(s, id) == CommandPane::Text) return s.textPane()->commandState(id);
    if (const CommandState marks = s.treeBookmarkCommandState(id); marks.handled) return marks;
    // The tree editing commands belong to a tree pane that had the focus last.
    if (!s.treeHadFocus() && treeEditOf(id)) return handledCommand(false);
    const CommandState state = s.treePane()->commandState(id);
    if (!state.handled && s.textPane()->handlesCommand(id)) return handledCommand(false);
    return state;
}

// Resume runs this long after the main window was wired (the first tree pane's start timer).
constexpr int RESUME_DELAY_MS = 50;

constexpr int TOP_MENUS[] = {res::POPUP_FILE,   res::POPUP_TREE,  res::POPUP_TEXT,   res::POPUP_SEARCH,
                             res::POPUP_VIEW,   res::POPUP_MACRO, res::POPUP_WINDOW, res::POPUP_HELP};

// Entries of the lists the window fills itself (recent files and folders, macros, windows).
bool isListCommand(int id) {
    return (id >= cmd::RECENT_FILE_FIRST && id <= cmd::RECENT_FOLDER_LAST) ||
           (id >= cmd::MACRO_FIRST && id <= cmd::MACRO_LAST) || id >= cmd::WINDOW_LIST_FIRST;
}

}  // namespace

EditorWorkspace::EditorWorkspace(Application& app) : app_(app) {
    app_.onMainWindowCreated = [this](MainWindow& window) {
        window_ = &window;
        wireMainWindow();
    };
    app_.onNewDocument = [this] { newDocument(); };
    app_.onOpenPath = [this](const QString& path) { return openPath(path); };
}

EditorWorkspace::~EditorWorkspace() {
    app_.onMainWindowCreated = nullptr;
    app_.onNewDocument = nullptr;
    app_.onOpenPath = nullptr;
    if (window_) window_->closeQuery = nullptr;
    if (macroCommands_) {
        macroCommands_->bannerChanged = nullptr;
        macroCommands_->recordingChanged = nullptr;
        macroCommands_->libraryChanged = nullptr;
    }
    if (searchDialog_) {
        searchDialog_->search = nullptr;
        searchDialog_->closed = nullptr;
    }
    delete dispatcher_;
    // The panes point into their sessions: the windows go first.
    for (auto& s : sessions_) delete &s->window();
    sessions_.clear();
}

void EditorWorkspace::wireMainWindow() {
    connect(window_, &MainWindow::commandTriggered, this, &EditorWorkspace::runCommand);
    connect(window_, &MainWindow::fileDropped, this, [this](const QString& path) { openPath(path); });
    // Queued: the check runs once the activation has settled, not inside the window's event.
    connect(window_, &MainWindow::activated, this, &EditorWorkspace::checkFilesOnDisk, Qt::QueuedConnection);
    window_->closeQuery = [this] {
        // The search switches are written with the settings when the window closes.
        if (searchCommands_) {
            const SearchCommands::Options& o = searchCommands_->options;
            app_.state().settings.search = {o.wordSearch, o.caseSensitive, o.regularExpression, o.skipLinks};
        }
        return queryCloseAll();
    };
    // A journal group ends when the event loop waits for the next user action; never while a box or
    // dialog runs an event loop of its own inside a command.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (QThread::currentThread()->loopLevel() <= 1) endJournalGroups();
    });
    window_->documentsClosing = [this] { closeAllForExit(); };
    // Resume waits until the start-up has opened what the command line named.
    QTimer::singleShot(RESUME_DELAY_MS, this, &EditorWorkspace::runResume);
    recent_.load(recentFilesPath());
    window_->rebuildRecentMenus(recent_);
    wireMacros();
    wireSearch();
    dispatcher_ = new AcceleratorDispatcher(window_, [this](int id) { runCommand(id); });
    for (int menuId : TOP_MENUS)
        if (QMenu* m = window_->menu(menuId))
            connect(m, &QMenu::aboutToShow, this, [this, menuId] { updateMenu(menuId); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !window_) return;
        scheduleCommandUpdate();
        for (auto& s : sessions_) {
            if (now == s->treePane()) {
                s->setTreeHadFocus(true);
                if (searchDialog_) searchDialog_->showFor(true, false, SearchDialog::Closed, {});
                window_->enableTopMenus(MainWindow::MENUS_TREE_FOCUS);
                window_->statusBar()->clearMessage();
            }
            if (now == s->textPane()) {
                s->setTreeHadFocus(false);
                if (searchDialog_) searchDialog_->showFor(false, false, SearchDialog::Closed, {});
                // The tree keeps showing its selection, in the colours of a pane that gave the focus away.
                s->treePane()->setTextPaneFocused(true);
                window_->enableTopMenus(MainWindow::MENUS_TEXT_FOCUS);
            }
        }
    });
    connect(window_->tabs(), &QTabWidget::currentChanged, this, [this](int) {
        for (auto& s : sessions_) s->setActiveDocument(s.get() == activeSession());
        if (DocumentSession* s = activeSession()) {
            s->textPane()->update();
            showCaretStatus(s);
        }
        scheduleCommandUpdate();
    });
    updateCommands();
}

void EditorWorkspace::wireMacros() {
    macroLibrary_ = std::make_unique<MacroLibrary>(app_.state().dataDir());
    macroLibrary_->scan();
    macroCommands_ = std::make_unique<MacroCommands>(*macroLibrary_);
    macroCommands_->bannerChanged = [this](const QString& banner) { window_->setBanner(banner); };
    macroCommands_->recordingChanged = [this](PaneMacros& pane, bool on) {
        for (auto& s : sessions_)
            if (&s->macros() == &pane) s->textPane()->setMacroRecording(on);
        scheduleCommandUpdate();
    };
    macroCommands_->libraryChanged = [this] { showMacroList(); };
    for (auto& s : sessions_) s->setMacroCommands(macroCommands_.get());
    showMacroList();
}

void EditorWorkspace::wireSearch() {
    searchCommands_ = std::make_unique<SearchCommands>();
    const SearchOptions& o = app_.state().settings.search;
    // Regular expressions start off on every run.
    searchCommands_->options = {o.word, o.caseSensitive, false, o.skipLinks, false};
    searchCommands_->readHistories();
    for (auto& s : sessions_) s->setSearchCommands(searchCommands_.get());
    searchCommands_->searchBeyondItem = [](PaneHost& host, int direction, bool replace) {
        auto* s = dynamic_cast<DocumentSession*>(&host);
        return s && s->searchOtherItems(direction, replace);
    };
    searchDialog_ = new SearchDialog(*searchCommands_, window_);
    searchCommands_->openDialog = [this](bool replace, const std::string& text) {
        if (DocumentSession* s = activeSession()) searchDialog_->setReadOnly(s->isReadOnly());
        searchDialog_->showFor(false, true, replace ? SearchDialog::Replace : SearchDialog::Find, text);
    };
    searchDialog_->search = [this](int direction, bool replace) {
        DocumentSession* s = activeSession();
        if (!s) return;
        s->searchText(direction, replace);
        if (searchCommands_->options.titleMode) focusTree(s);
        scheduleCommandUpdate();
    };
    searchDialog_->closed = [this] {
        if (DocumentSession* s = activeSession()) s->establishPattern();
        window_->searchBox()->setEditText(plat::toQString(searchCommands_->pattern));
    };
    searchCommands_->searchBoxText = [this] {
        const QString text = window_->searchBox()->currentText();
        // A history entry keeps its own bytes while its text is unchanged.
        for (const std::string& entry : searchCommands_->patterns().entries())
            if (plat::toQString(entry) == text) return entry;
        if (searchCommands_->options.regularExpression) return search::regexPatternFromText(text);
        return plat::fromQString(text);
    };
    searchCommands_->patternsChanged = [this] { showSearchHistory(); };
    // At start the box holds the lines of both history files.
    QComboBox* box = window_->searchBox();
    for (const auto* history : {&searchCommands_->patterns(), &searchCommands_->replacements()})
        for (const std::string& entry : history->entries()) box->addItem(plat::toQString(entry));
    box->setEditText(plat::toQString(searchCommands_->pattern));
}

void EditorWorkspace::showSearchHistory() {
    QComboBox* box = window_->searchBox();
    box->clear();
    for (const std::string& entry : searchCommands_->patterns().entries()) box->addItem(plat::toQString(entry));
    box->setEditText(plat::toQString(searchCommands_->pattern));
}

void EditorWorkspace::runTreeSearchCommand(DocumentSession* s, int id) {
    if (!searchCommands_->state(id, s->isReadOnly()).enabled) return;
    const std::string text = searchCommands_->searchBoxText();
    if (id == cmd::FIND || id == cmd::REPLACE) {
        searchDialog_->setReadOnly(s->isReadOnly());
        searchDialog_->showFor(true, true, id == cmd::REPLACE ? SearchDialog::Replace : SearchDialog::Find, text);
        return;
    }
    if (text.empty()) return;
    searchCommands_->pattern = text;
    searchCommands_->options.titleMode = true;
    searchCommands_->lastDirection = id == cmd::FIND_UP ? -1 : 1;
    s->searchText(searchCommands_->lastDirection, false);
    focusTree(s);
}

void EditorWorkspace::showMacroList() {
    window_->setMacroNames(macroCommands_->buttonNames());
    window_->setMacroMenu(macroCommands_->menuTexts());
}

DocumentSession& EditorWorkspace::newDocument() {
    DocumentWindow* window = window_->addDocumentWindow(QString::fromUtf16(DocumentSession::UNTITLED));
    auto session = std::make_unique<DocumentSession>(app_.state(), *window);
    DocumentSession* s = session.get();
    s->setMacroCommands(macroCommands_.get());
    s->setSearchCommands(searchCommands_.get());
    sessions_.push_back(std::move(session));
    connect(s, &DocumentSession::stateChanged, this, [this, s] {
        refreshTab(s);
        scheduleCommandUpdate();
    });
    connect(s, &DocumentSession::fileSaved, this, &EditorWorkspace::noteRecent);
    connect(s, &DocumentSession::commandRequested, this, &EditorWorkspace::runCommand);
    connect(s->textPane(), &EditorView::caretMoved, this, [this, s] {
        if (s == activeSession()) showCaretStatus(s);
        scheduleCommandUpdate();
    });
    s->newDocument();
    for (auto& other : sessions_) other->setActiveDocument(other.get() == s);
    focusTree(s);
    return *s;
}

bool EditorWorkspace::openPath(const QString& given) {
    // Sections, the recent list and resume name a document by its absolute path (symlinks kept).
    const QString path = absoluteDocumentPath(given);
    // Nothing opens while a macro records: the recording belongs to the documents as they are.
    if (macroCommands_ && macroCommands_->recording()) return false;
    DocumentSession* before = activeSession();
    const bool treeHadFocus = !before || before->treeHadFocus();
    if (!QFileInfo::exists(path)) {
        plat::messageBox(path + QStringLiteral(u" が存在しません！"));
        refocus(before, treeHadFocus);
        return false;
    }
    for (auto& s : sessions_) {
        if (samePath(s->path(), path)) {
            window_->tabs()->setCurrentWidget(&s->window());
            return true;
        }
    }
    DocumentSession* active = activeSession();
    const bool reuse = active && active->isPristine();
    DocumentSession* target = reuse ? active : &newDocument();
    if (!target->open(path)) {
        if (!reuse) removeSession(target);
        refocus(before, treeHadFocus);
        return false;
    }
    refreshTab(target);
    noteRecent(path);
    window_->tabs()->setCurrentWidget(&target->window());
    focusTree(target);
    showCaretStatus(target);
    return true;
}

bool EditorWorkspace::openWithDialog(const QString& startFolder) {
    plat::OpenFileRequest request;
    request.owner = window_;
    request.startFolder = startFolder.isEmpty() ? openDialogFolder() : startFolder;
    request.filter = QStringLiteral(u"アウトライン (*.plk);;テキスト (*.txt);;すべて (*.*) (*)");
    if (!plat::runDialog(request) || request.chosenPath.isEmpty()) return false;
    return openPath(request.chosenPath);
}

bool EditorWorkspace::closeActive() {
    DocumentSession* s = activeSession();
    if (!s) return true;
    if (sessions_.size() == 1 && s->isPristine()) return true;  // the empty last window stays as it is
    if (!s->confirmClose()) return false;
    const bool last = sessions_.size() == 1;
    if (!s->path().isEmpty()) {
        // While the program runs a closing document goes into the list in resume order.
        recent_.addInResumeOrder(s->path(), app_.state().openDocumentCount(), sessionCount());
        saveRecent();
    }
    reportSave(app_.state(), s->writeViewState());
    removeSession(s);
    window_->rebuildRecentMenus(recent_);
    // The last document window is never closed: it becomes an empty untitled document.
    if (last) newDocument();
    return true;
}

void EditorWorkspace::closeAllForExit() {
    AppState& state = app_.state();
    const int windows = sessionCount();
    bool profileSaved = true;
    for (auto& s : sessions_) {
        s->closing();
        if (s->path().isEmpty()) continue;
        recent_.addInResumeOrder(s->path(), state.openDocumentCount(), windows);
        if (s->document().documentBuffer().lineCount() > 1) state.countClosedDocument();
        profileSaved &= s->writeViewState();
    }
    reportSave(state, profileSaved);
    saveRecent();
}

void EditorWorkspace::saveRecent() {
    if (recent_.save(recentFilesPath())) return;
    for (const QString& message : RecentFiles::saveErrorMessages(recentFilesPath())) plat::messageBox(message);
}

void EditorWorkspace::runResume() {
    if (!std::exchange(resumePending_, false) || !window_) return;
    offerRecovery();
    recent_.load(recentFilesPath());
    const AppSettings& settings = app_.state().settings;
    const QStringList paths = recent_.resumePaths(settings.resume, settings.resumeCount);
    if (paths.isEmpty()) return;
    for (const QString& path : paths) openPath(path);
    window_->rebuildRecentMenus(recent_);
    if (settings.tabPos >= 0 && settings.tabPos < window_->documentCount()) window_->tabs()->setCurrentIndex(settings.tabPos);
}

void EditorWorkspace::offerRecovery() {
    if (!app_.state().settings.recovery) return;
    pleko::offerRecovery(journal::recoveryFolder(), [this](const journal::Replay& replay, const journal::FoundJournal& found) {
        const QString path = QString::fromStdString(found.summary.header.pathUtf8);
        const bool keepPath = !path.isEmpty() && !found.fileChanged;
        DocumentSession* target = nullptr;
        for (auto& s : sessions_) {
            // A window of the same file that holds nothing of its own gives way to the restored one.
            if (keepPath && samePath(s->path(), path) && !s->document().isModified()) target = s.get();
        }
        if (!target) {
            DocumentSession* active = activeSession();
            target = active && active->isPristine() ? active : &newDocument();
        }
        target->restore(replay, found.summary.header, keepPath);
        refreshTab(target);
        window_->tabs()->setCurrentWidget(&target->window());
        // The old journal is deleted once the restored state is on disk in the new one.
        return !target->journal() || target->journal()->writer().drain(std::chrono::seconds(3));
    });
}

void EditorWorkspace::endJournalGroups() {
    for (auto& s : sessions_) s->endJournalGroup();
}

bool EditorWorkspace::queryCloseAll() {
    // Each modified document is shown while it is asked about; then the tab the user had selected comes
    // back, so it is the one stored for the next start.
    QTabWidget* tabs = window_->tabs();
    const int selected = tabs->currentIndex();
    for (auto& s : sessions_) {
        if (!s->storeAndCheckModified()) continue;
        tabs->setCurrentWidget(&s->window());
        if (!s->confirmClose()) return false;
    }
    tabs->setCurrentIndex(selected);
    return true;
}

void EditorWorkspace::removeSession(DocumentSession* session) {
    auto it = std::find_if(sessions_.begin(), sessions_.end(), [&](auto& p) { return p.get() == session; });
    if (it == sessions_.end()) return;
    session->closing();
    DocumentWindow* window = &session->window();
    window_->tabs()->removeTab(window_->tabs()->indexOf(window));
    delete window;  // the panes first: they point into the session
    sessions_.erase(it);
}

QString EditorWorkspace::openDialogFolder() const {
    if (DocumentSession* s = activeSession(); s && !s->path().isEmpty()) return plat::folderPart(s->path());
    if (!lastFolder_.isEmpty()) return lastFolder_;
    return recent_.size() > 0 ? plat::folderPart(recent_.paths().first()) : QString();
}

void EditorWorkspace::refocus(DocumentSession* session, bool tree) {
    if (!session || !sessionOf(&session->window())) return;
    session->setTreeHadFocus(tree);
    if (tree) focusTree(session);
    else session->textPane()->setFocus();
}

void EditorWorkspace::noteRecent(const QString& path) {
    lastFolder_ = plat::folderPart(path);
    recent_.add(path);
    saveRecent();
    window_->rebuildRecentMenus(recent_);
}

void EditorWorkspace::refreshTab(DocumentSession* session) { session->window().setTitle(session->tabTitle()); }

DocumentSession* EditorWorkspace::activeSession() const {
    return window_ ? sessionOf(window_->activeDocumentWindow()) : nullptr;
}

DocumentSession* EditorWorkspace::sessionOf(DocumentWindow* window) const {
    for (auto& s : sessions_)
        if (&s->window() == window) return s.get();
    return nullptr;
}

void EditorWorkspace::runCommand(int id) {
    scheduleCommandUpdate();
    if (window_->runOwnCommand(id)) return;
    DocumentSession* s = activeSession();
    switch (id) {
    case cmd::FILE_NEW:
        newDocument();
        return;
    case cmd::FILE_OPEN:
        openWithDialog();
        return;
    case cmd::FILE_CLOSE:
        closeActive();
        return;
    case cmd::FILE_SAVE:
        if (s) s->save();
        return;
    case cmd::FILE_SAVE_AS:
        if (s) s->saveAs();
        return;
    case cmd::APP_EXIT:
        window_->close();
        return;
    case cmd::READ_ONLY:
        if (s) s->toggleReadOnly();
        return;
    case cmd::FILE_PRINT_SETUP:
        pageSetup(sessionPrinter());
        return;
    default:
        break;
    }
    if (id >= cmd::RECENT_FILE_FIRST && id <= cmd::RECENT_FILE_LAST) {
        const int i = id - cmd::RECENT_FILE_FIRST;
        if (i < recent_.size()) openPath(recent_.paths().at(i));
        return;
    }
    if (id >= cmd::RECENT_FOLDER_FIRST && id <= cmd::RECENT_FOLDER_LAST) {
        const QStringList folders = recent_.folders();
        const int i = id - cmd::RECENT_FOLDER_FIRST;
        if (i < folders.size()) openWithDialog(folders.at(i));
        return;
    }
    if (!s) return;
    if (s->treeHadFocus() && SearchCommands::isSearchCommand(id)) return runTreeSearchCommand(s, id);
    if (commandPane(*s, id) == CommandPane::Text) s->textPane()->runCommand(id);
    else if (s->runTreeBookmarkCommand(id)) return;
    else if (s->treeHadFocus() || !treeEditOf(id)) s->treePane()->runCommand(id);
}

void EditorWorkspace::focusTree(DocumentSession* session) {
    session->setTreeHadFocus(true);
    session->treePane()->setFocus();
    // The menus of a tree pane, also before the window has been shown and the focus really moved.
    window_->enableTopMenus(MainWindow::MENUS_TREE_FOCUS);
}

void EditorWorkspace::showCaretStatus(DocumentSession* session) {
    const TextViewModel& model = session->textPane()->model();
    const EditEngine* engine = model.engine();
    if (!engine || !model.buffer()) return;
    window_->showStatusValues(statusValues(*model.buffer(), engine->caret(), engine->rules()));
}

void EditorWorkspace::updateMenu(int menuId) {
    QMenu* menu = window_->menu(menuId);
    if (!menu) return;
    for (QAction* a : menu->actions()) {
        const int id = a->data().toInt();
        if (id <= 0 || isListCommand(id)) continue;
        const CommandState st = commandState(id);
        window_->updateCommand(id, st.enabled, st.checked);
    }
}

void EditorWorkspace::scheduleCommandUpdate() {
    if (updatePending_ || !window_) return;
    updatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        updatePending_ = false;
        updateCommands();
    });
}

void EditorWorkspace::updateCommands() {
    if (!window_) return;
    for (int id : window_->commandIds()) {
        if (isListCommand(id)) continue;
        const CommandState st = commandState(id);
        window_->updateCommand(id, st.enabled, st.checked);
    }
    DocumentSession* s = activeSession();
    window_->setActiveFileReadOnly(s && s->fileReadOnly());
    window_->setActiveReadOnly(s && s->isReadOnly());
    // A macro button with a name is live while its command may run (not recording, not read-only, no
    // assist popup, the text pane's command).
    for (int i = 0; i <= cmd::MACRO_BUTTON_LAST - cmd::MACRO_BUTTON_FIRST; ++i)
        if (QPushButton* b = window_->macroButton(i))
            b->setEnabled(!b->text().isEmpty() && commandState(cmd::MACRO_BUTTON_FIRST + i).enabled);
}

CommandState EditorWorkspace::ownCommandState(int id, DocumentSession* s) const {
    const AppSettings& settings = app_.state().settings;
    switch (id) {
    case cmd::FILE_NEW:
    case cmd::FILE_OPEN:
    case cmd::FILE_CLOSE:
    case cmd::FILE_SAVE_AS:
    case cmd::FILE_PRINT_SETUP:
    case cmd::APP_EXIT:
    case cmd::APP_ABOUT:
    case cmd::HELP: return handledCommand(true);
    // Save: a modified document, or one whose file another program deleted (Save writes it anew).
    case cmd::FILE_SAVE: return handledCommand(s && (s->document().isModified() || s->fileDeletedOnDisk()));
    case cmd::BACKUP_ON_SAVE: return handledCommand(true, settings.backup);
    case cmd::HISTORY_BACKUP: return handledCommand(true, settings.historyBackup);
    case cmd::RESUME: return handledCommand(true, settings.resume);
    case cmd::READ_ONLY: return handledCommand(s != nullptr, s && s->isReadOnly());
    case cmd::VIEW_TOOLBAR: return handledCommand(true, window_->toolBar()->isVisibleTo(window_));
    case cmd::VIEW_STATUS_BAR: return handledCommand(true, window_->statusBar()->isVisibleTo(window_));
    default: return {};
    }
}

CommandState EditorWorkspace::commandState(int id) {
    DocumentSession* s = activeSession();
    if (const CommandState own = ownCommandState(id, s); own.handled) return own;
    if (!s) return handledCommand(false);
    if (s->treeHadFocus() && SearchCommands::isSearchCommand(id)) return searchCommands_->state(id, s->isReadOnly());
    // A command no pane carries out is not built yet: it is shown disabled.
    const CommandState st = commandStateFor(*s, id);
    return st.handled ? st : handledCommand(false);
}

void EditorWorkspace::checkFilesOnDisk() {
    if (checkingDisk_ || !window_) return;
    checkingDisk_ = true;
    QTabWidget* tabs = window_->tabs();
    QWidget* selected = tabs->currentWidget();
    std::vector<DocumentSession*> list;
    for (auto& s : sessions_) list.push_back(s.get());
    for (DocumentSession* s : list) {
        if (s->path().isEmpty()) continue;
        // A modified document is asked at its save instead, so its change is not used up here.
        const DiskChange now = s->diskChange();
        if (now == DiskChange::None || (now == DiskChange::Changed && s->document().isModified())) continue;
        const DiskChange change = s->takeDiskChange();
        if (change == DiskChange::None) continue;
        tabs->setCurrentWidget(&s->window());
        if (change == DiskChange::Deleted) {
            plat::messageBox(deletedOnDiskNotice(s->path()));
        } else if (plat::messageBox(changedOnDiskReloadQuestion(s->path()), plat::MB_YESNO) == plat::IDYES) {
            s->reload();
            refreshTab(s);
            if (s == activeSession()) showCaretStatus(s);
        }
    }
    if (selected && tabs->indexOf(selected) >= 0) tabs->setCurrentWidget(selected);
    checkingDisk_ = false;
    scheduleCommandUpdate();
}

}  // namespace pleko
