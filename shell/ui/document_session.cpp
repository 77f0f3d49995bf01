/*
 * Ties one document to its window's tree and text panes. It owns the document, the tree control
 * and the outline built over both, and it creates the two panes, the optional recovery journal and
 * the pane's macro state. The outline's current-item listener reloads the text pane whenever the
 * shown item changes. storeCurrentItem writes the edit buffer back into the document before a
 * save, a close check and a cross-item search. Open, save and new mark a journal clean point and
 * restore marks a restored point; bookmark, search, print and macro commands are answered here
 * before falling back to PaneHost.
 */
#include "shell/ui/document_session.h"

#include <QMainWindow>
#include <QStatusBar>

#include "document/bookmarks/bookmark_tree.h"
#include "document/files/file_messages.h"
#include "document/item_recogniser.h"
#include "document/journal/journal_files.h"
#include "document/journal/journal_reader.h"
#include "document/view_state.h"
#include "editor/layout_commands.h"

#include "platform/core/cp932.h"
#include "platform/core/dialog_requests.h"
#include "platform/core/file_probe.h"
#include "platform/core/message_box.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "shell/session_journal.h"
#include "shell/ui/document_window.h"
#include "shell/ui/long_save_notice.h"
#include "textview/macros/macro_commands.h"
#include "textview/macros/pane_macros.h"
#include "textview/search/search_messages.h"
#include "textview/search_commands.h"
#include "textview/search_hit_marks.h"
#include "textview/ui/text_pane.h"
#include "textview/ui/text_print_job.h"
#include "tree/outline_open.h"
#include "tree/search_next_item.h"
#include "tree/ui/tree_pane.h"

namespace pleko {

DocumentSession::DocumentSession(AppState& state, DocumentWindow& window)
    : state_(state),
      window_(window),
      doc_(std::make_unique<Document>()),
      tree_(std::make_unique<plat::TreeCtrl>()),
      outlineTree_(std::make_unique<OutlineTree>(*doc_, *tree_)) {
    doc_->setTransferBuffer(&state_.transfer());
    // These hooks capture this; the destructor clears them before the document goes.
    doc_->hooks().stateChanged = [this] { emit stateChanged(); };
    doc_->hooks().beforeEditStore = [this] {
        // The model prepares the store only while it shows the edit buffer itself, not a buffer
        // shown by the read-only display steps.
        if (textPane_ && textPane_->model().buffer() == &doc_->editBuffer())
            textPane_->model().prepareStore(doc_->isReadOnly());
    };
    treePane_ = new TreePane(*outlineTree_);
    // The icon set is read whenever a tree pane is made; switching icons on writes it back.
    treePane_->setIconSet(readTreeType(state_.profile()));
    treePane_->iconSetStored = [this](int set) { saveTreeType(state_, set); };
    treePane_->setTreeFont(options_.treeFont);
    // The pane writes a changed tree font back into options_ through this pointer.
    treePane_->treeFontStore = &options_.treeFont;
    treePane_->menuConditions = [this] {
        TreeMenuConditions c;
        c.readOnly = doc_->isReadOnly();
        c.pasteAvailable = state_.transfer().canPaste();
        c.linkCopyPending = outlineTree_->state().linkCopyPending;
        return c;
    };
    connect(treePane_, &TreePane::commandTriggered, this, &DocumentSession::commandRequested);
    // The journal exists only when recovery is on in the settings; every later use checks journal_
    // for null.
    if (state_.settings.recovery) journal_ = std::make_unique<SessionJournal>(*doc_, journal::recoveryFolder());
    textPane_ = new TextPane(this);
    // The macros bind to the text pane's controller, so the pane is created first.
    macros_ = std::make_unique<PaneMacros>(textPane_->controller());
    window_.setPanes(treePane_, textPane_);
    outlineTree_->setCurrentItemListener({
        [this](int) {
            // The item number is ignored: the pane simply reloads whatever the edit buffer now
            // holds.
            loadCurrentIntoPane();
            emit stateChanged();
        },
        [this](bool busy) {
            if (!busy) textPane_->update();
        },
        [this] { emit stateChanged(); },
    });
}

DocumentSession::~DocumentSession() {
    // The panes normally went with the window already; a pane still alive must not reach back.
    outlineTree_->setCurrentItemListener({});
    doc_->hooks().stateChanged = nullptr;
    doc_->hooks().beforeEditStore = nullptr;
    // The journal goes last, after the hooks are cleared; its destructor clears the document's
    // journal pointer and detaches from the buffers.
    journal_.reset();
}

void DocumentSession::loadCurrentIntoPane() {
    if (!textPane_) return;
    TextViewModel& model = textPane_->model();
    // The model is pointed back at the edit buffer even when a display step had shown another
    // buffer.
    model.setBuffer(&doc_->editBuffer());
    model.textReplaced();
    model.fetchEmphasisSet(state_.emphasisStore(), plat::fromQString(options_.emphasisSetName),
                           options_.suppressEmphasisInQuotes);
    if (keptPlace_) {
        // The same item came back after a store: the caret and the scroll position stay.
        model.setTopRow(keptPlace_->topRow);
        const TextPosition caret = keptPlace_->caret;
        model.command([caret](EditEngine& e) {
            e.setCaret(caret);
            return true;
        });
    }
    textPane_->update();
}

void DocumentSession::storeCurrentItem() {
    const EditEngine* engine = textPane_ ? textPane_->model().engine() : nullptr;
    // Caret and top row are kept only while the store runs, since the store may reload the same
    // item through the listener; they are reset right after so a later item switch starts fresh.
    if (engine) keptPlace_ = KeptPlace{engine->caret(), textPane_->model().layout().topRow()};
    outlineTree_->storeCurrentItem(1);
    keptPlace_.reset();
}

void DocumentSession::newDocument() {
    // A new document has no file: the disk watch is dropped, the write refusal cleared, and the
    // clean point gets an empty path, so the buffer's bytes become the journal base.
    disk_.forget();
    writeRefusal_ = 0;
    outlineTree_->initialUpdate();
    loadCurrentIntoPane();
    edited_ = false;
    restored_ = false;
    restoredFrom_.clear();
    restoredTab_.clear();
    if (journal_) journal_->cleanPoint({}, {}, false);
    emit stateChanged();
}

void DocumentSession::applyViewOptions() {
    treePane_->setTreeFont(options_.treeFont);
    options_.treeFont.created = true;
    TextViewModel& model = textPane_->model();
    plat::FontSpec font = model.textFont();
    font.face = options_.textFont.face;
    font.pixelHeight = options_.textFont.height;
    model.setTextFont(font);
    options_.textFont.created = true;
    RenderOptions render = model.renderOptions();
    // The free function of the same name fills the layout and render options from options_ and the
    // accessibility setting; the model then takes the render options back and refreshes.
    pleko::applyViewOptions(options_, accessibility(), model.layout(), render);
    model.setRenderOptions(render);
    model.refresh();
}

bool DocumentSession::open(const QString& given, bool keepViewState) {
    // Sections, the recent list and resume name a document by its absolute path (symlinks kept).
    const QString path = absoluteDocumentPath(given);
    textPane_->setLoading(true);
    // The identity before the read: a change made while the file is read shows as a change later.
    DiskFileWatch watch;
    watch.remember(path);
    // The view state is read before the build, so the build finds the stored selection.
    const bool opened = openOutline(*outlineTree_, path, [this, &path, keepViewState](Document& doc) {
        // A reload keeps the current view: the profile is not read and the options stay as they
        // are.
        if (keepViewState) return;
        readViewState(state_.profile(), path, doc, options_);
        // The display step goes back to -1, the edit buffer.
        bufferDisplayStep_ = -1;
        applyViewOptions();
    });
    if (opened) {
        // Only a successful open replaces the watch and the refusal; a failed one keeps the
        // previous file's.
        disk_ = watch;
        writeRefusal_ = writeRefusal(path);
    }
    // Loading ends and the pane reloads in both cases, so after a failed open it shows what the
    // edit buffer then holds.
    textPane_->setLoading(false);
    loadCurrentIntoPane();
    if (opened) {
        edited_ = false;
        restored_ = false;
        restoredFrom_.clear();
        restoredTab_.clear();
        // The file's bytes are the base only when the build left the document buffer as read.
        const bool asRead = !doc_->isModified() && path.endsWith(QStringLiteral(".plk"), Qt::CaseInsensitive);
        // For example, a .plk file opened unchanged links the journal to the file, while any other
        // extension, or a build that modified the document, hands the buffer's bytes over as the
        // base.
        if (journal_) journal_->cleanPoint(path, disk_.known(), asRead);
    }
    emit stateChanged();
    return opened;
}

bool DocumentSession::reload() {
    // The current item's number and title are taken before the reload, so the same item can be
    // found again even if the numbering shifts.
    const int number = outlineTree_->currentNumber();
    std::string title;
    if (number >= 0 && number < doc_->itemCount())
        title = itemTitle(doc_->documentBuffer().lineContent(doc_->items().record(number).first));
    if (!open(path(), true)) {
        // The failed read emptied the edit buffer; the document buffer is intact: show it again, so the
        // item's text is never stored back empty.
        outlineTree_->makeTree(BUILD_AFTER_EDIT);
        loadCurrentIntoPane();
        return false;
    }
    // A reload that succeeded moves the selection back to the item with the remembered title,
    // searching outward from its old number.
    reselect(number, title);
    return true;
}

void DocumentSession::reselect(int near, const std::string& title) {
    // A negative number means no item was selected before the reload, so nothing is reselected.
    if (near < 0) return;
    const int count = doc_->itemCount();
    LineBuffer& buffer = doc_->documentBuffer();
    auto titled = [&](int k) { return k >= 0 && k < count && itemTitle(buffer.lineContent(doc_->items().record(k).first)) == title; };
    // Nothing to do when the item already selected carries that title.
    if (titled(outlineTree_->currentNumber())) return;
    for (int step = 0; step < count; ++step) {
        // Tries near - step, then near + step, for up to count steps; e.g. near 5 tries 5, 5, 4,
        // 6, 3, 7 and so on, and the first match wins.
        for (int k : {near - step, near + step}) {
            if (!titled(k)) continue;
            // The item just loaded was not edited: nothing to store back.
            outlineTree_->skipStoreOnce();
            outlineTree_->selectNumber(k);
            return;
        }
    }
}

QStatusBar* DocumentSession::statusBar() const {
    auto* main = qobject_cast<QMainWindow*>(window_.window());
    // Only a QMainWindow top level has a status bar; otherwise null is returned.
    return main ? main->statusBar() : nullptr;
}

AfterSaveHook DocumentSession::afterSave() {
    return [this](Document& doc, const QString& savedPath) {
        // The marks of the item shown go to the list, the list to the saved path's section.
        storeEditBufferMarks(doc.outline().bookmarks, doc.editBuffer());
        writeBookmarksAfterSave(state_.profile(), savedPath, doc);
        disk_.remember(savedPath);
        writeRefusal_ = writeRefusal(savedPath);
        restored_ = false;
        restoredFrom_.clear();
        restoredTab_.clear();
        // A new save lets a later journal failure be shown again.
        journalErrorShown_ = false;
        // A successful save is the new clean point: the old journal goes, the saved file is the base.
        if (journal_) journal_->cleanPoint(savedPath, disk_.known(), true);
        emit fileSaved(savedPath);
    };
}

SaveOutcome DocumentSession::save() {
    // Without a save path the item is stored and the save goes through Save As, which stores once
    // more.
    if (doc_->savePath().isEmpty()) {
        storeCurrentItem();
        return saveAs();
    }
    // The notice sits in an optional so it can be dropped before a question box and made again
    // after it.
    std::optional<LongSaveNotice> notice(std::in_place, statusBar(), doc_->savePath());
    storeCurrentItem();
    notice->check();
    const QString target = forcePlkExtension(doc_->savePath());
    // A refusal is checked only when the target exists; e.g. a missing target gives 0 and the save
    // goes ahead.
    if (const int refused = plat::fileProbe().status(target).exists ? writeRefusal(target) : 0) {
        notice.reset();
        emit stateChanged();
        // Yes switches to Save As; any other answer cancels.
        if (plat::messageBox(readOnlySaveText(target, refused), plat::MB_YESNO) == plat::IDYES) return saveAs();
        return SaveOutcome::Cancelled;
    }
    // The changed-on-disk question applies only when the watch follows this very target and the
    // file changed since it was remembered.
    if (disk_.watches(target) && disk_.change() == DiskChange::Changed) {
        notice.reset();
        emit stateChanged();
        if (plat::messageBox(changedOnDiskSaveQuestion(target), plat::MB_YESNO) != plat::IDYES)
            return SaveOutcome::Cancelled;
        notice.emplace(statusBar(), target);
    }
    SaveSettings settings;
    settings.backup = state_.settings.backup;
    settings.historyBackup = state_.settings.historyBackup;
    const SaveOutcome outcome = saveDocument(*doc_, doc_->savePath(), settings, afterSave());
    emit stateChanged();
    return outcome;
}

SaveOutcome DocumentSession::saveAs() {
    storeCurrentItem();
    plat::SaveFileRequest request;
    request.owner = &window_;
    request.fileName = doc_->fileName();
    // The dialog starts in the document's folder, else in the folder of the file a restore came
    // from, else with no folder.
    request.startFolder = !doc_->pathName().isEmpty() ? plat::folderPart(doc_->pathName())
                          : !restoredFrom_.isEmpty() ? plat::folderPart(restoredFrom_)
                                                     : QString();
    request.filter = QStringLiteral(u"すべて (*.plk) (*.plk)");
    // The save-dialog flag is set only while the dialog runs and is cleared whatever the dialog
    // returns.
    doc_->setSaveDialogOpen(true);
    const bool chosen = plat::runDialog(request) && !request.chosenPath.isEmpty();
    doc_->setSaveDialogOpen(false);
    if (!chosen) return SaveOutcome::Cancelled;
    LongSaveNotice notice(statusBar(), request.chosenPath);
    const SaveOutcome outcome = saveDocumentAs(*doc_, request.chosenPath, afterSave());
    // After a successful Save As the save path is copied from the document's path name.
    if (outcome == SaveOutcome::Saved) doc_->setSavePath(doc_->pathName());
    emit stateChanged();
    return outcome;
}

bool DocumentSession::storeAndCheckModified() {
    storeCurrentItem();
    return doc_->isModified();
}

bool DocumentSession::confirmClose() {
    // Storing first makes an edit still in the pane count; an unmodified document closes with no
    // question.
    if (!storeAndCheckModified()) return true;
    const QString name = doc_->fileName().isEmpty() ? QString::fromUtf16(UNTITLED) : doc_->fileName();
    switch (plat::messageBox(QStringLiteral(u"%1 への変更を保存しますか?").arg(name), plat::MB_YESNOCANCEL)) {
    case plat::IDYES:
        // Yes closes only when the save succeeded; Cancel or a failed save keeps the document
        // open.
        return save() == SaveOutcome::Saved;
    case plat::IDNO:
        return true;
    default:
        return false;
    }
}

bool DocumentSession::isPristine() const {
    // For example, an untitled document typed in and then undone is not pristine, because
    // textModified has set edited_ for good.
    return doc_->pathName().isEmpty() && !doc_->isModified() && !edited_ && !restored_;
}

void DocumentSession::endJournalGroup() {
    // No group ends while the outline is busy, as during a cross-item search.
    if (!journal_ || isBusy()) return;
    std::string title;
    const int number = outlineTree_->currentNumber();
    // The title comes only from an in-range, live item; otherwise it stays empty.
    if (number >= 0 && number < doc_->itemCount() && doc_->items().isLive(number))
        title = std::string(itemTitle(doc_->documentBuffer().lineContent(doc_->items().record(number).first)));
    journal_->endGroup(doc_->isModified(), title);
    // takeError yields a failure once; the status bar shows only the first one until a save resets
    // journalErrorShown_.
    if (std::optional<QString> error = journal_->takeError(); error && !journalErrorShown_) {
        journalErrorShown_ = true;
        if (QStatusBar* bar = statusBar()) bar->showMessage(QStringLiteral(u"復元用の記録を保存できません: %1").arg(*error));
    }
}

void DocumentSession::restore(const journal::Replay& replay, const journal::Header& header, bool keepPath) {
    const QString original = QString::fromStdString(header.pathUtf8);
    // The edit buffer is emptied first, then a fresh document buffer is read from the replayed
    // document's bytes and adopted.
    doc_->editBuffer().reset(false);
    auto loaded = std::make_unique<LineBuffer>();
    loaded->readBytes(replay.document->toBytes());
    doc_->adoptDocumentBuffer(std::move(loaded));
    // With keepPath the document takes the original path, save path, file name and title;
    // otherwise it stays untitled and only the tab names its origin.
    if (keepPath && !original.isEmpty()) {
        doc_->setPathName(original);
        doc_->setSavePath(original);
        doc_->setFileName(plat::fileNamePart(original));
        doc_->allowTitle();
        doc_->setTitle(doc_->fileName());
    }
    outlineTree_->makeTree(BUILD_SELECT_FIRST);
    // The item is matched by its first line equal to the replayed edit load's first; a negative
    // first means no item was loaded.
    if (replay.editLoad && replay.editLoad->first >= 0) {
        for (int k = 0; k < doc_->itemCount(); ++k) {
            if (!doc_->items().isLive(k) || doc_->items().record(k).first != replay.editLoad->first) continue;
            if (k != outlineTree_->currentNumber()) {
                // The item shown after the build holds nothing of the user's: no store before the switch.
                outlineTree_->skipStoreOnce();
                outlineTree_->selectNumber(k);
            }
            break;
        }
    }
    // The edit buffer's unsaved text goes into the document as a store would put it, then both undo
    // rings start empty: the restored state is where undo begins.
    if (replay.edit && replay.editLoad && replay.editLoad->first >= 0) {
        doc_->editBuffer().readBytes(replay.edit->toBytes());
        outlineTree_->storeCurrentItem(1);
    }
    doc_->documentBuffer().undoRing().clear();
    doc_->editBuffer().undoRing().clear();
    if (keepPath && !original.isEmpty()) {
        disk_.remember(original);
        writeRefusal_ = writeRefusal(original);
    } else {
        restoredFrom_ = original;
        const QString name = original.isEmpty() ? QString::fromUtf16(UNTITLED) : plat::fileNamePart(original);
        // The tab text is the file name part followed by " (復元)", or the untitled name when the
        // journal had no path.
        restoredTab_ = QStringLiteral(u"%1 (復元)").arg(name);
    }
    restored_ = true;
    edited_ = true;
    // Both modified flags are set, so the restored state counts as unsaved and closing asks to
    // save it.
    doc_->setTextModified(true);
    doc_->setModified(true);
    loadCurrentIntoPane();
    std::string title;
    const int number = outlineTree_->currentNumber();
    if (number >= 0 && doc_->items().isLive(number))
        title = std::string(itemTitle(doc_->documentBuffer().lineContent(doc_->items().record(number).first)));
    // restoredPoint bases a new generation on the restored buffer and writes it at once.
    if (journal_) journal_->restoredPoint(header, title);
    emit stateChanged();
}

QString DocumentSession::tabTitle() const {
    const QString title = doc_->title().trimmed();
    QString shown = title.isEmpty() ? QString::fromUtf16(UNTITLED) : title;
    // A restored tab name replaces the title; a read-only file then adds " (読み取り専用)".
    if (!restoredTab_.isEmpty()) shown = restoredTab_;
    return fileReadOnly() ? shown + QStringLiteral(u" (読み取り専用)") : shown;
}

void DocumentSession::closing() {
    state_.transfer().documentClosed(doc_->id());
    // Closed saved or deliberately unsaved: nothing is left to recover.
    if (journal_) journal_->remove();
    // A recording in this pane ends with it; the pane goes before the session.
    if (macroCommands_) macroCommands_->paneClosing(*macros_);
}

bool DocumentSession::writeViewState() {
    // An untitled document has no section: nothing is written and true is returned.
    if (path().isEmpty()) return true;
    // The marks of the item shown go into the bookmark list first, so the written state includes
    // them.
    storeEditBufferMarks(doc_->outline().bookmarks, doc_->editBuffer());
    return pleko::writeViewState(state_.profile(), path(), *doc_, options_);
}

void DocumentSession::toggleReadOnly() {
    doc_->setReadOnly(!doc_->isReadOnly());
    // Off: a buffer shown by the read-only display steps gives way to the current item again (the
    // pane's sync steps back to the edit buffer, which the step count follows).
    textPane_->controller().sync();
    if (!doc_->isReadOnly()) bufferDisplayStep_ = -1;
    textPane_->update();
    treePane_->viewport()->update();
    emit stateChanged();
}

CommandState DocumentSession::treeBookmarkCommandState(int id) const {
    switch (id) {
    // Toggle is always available; next, previous and clear need at least one bookmark.
    case cmd::TOGGLE_BOOKMARK: return handledCommand(true);
    case cmd::NEXT_BOOKMARK:
    case cmd::PREVIOUS_BOOKMARK:
    case cmd::CLEAR_BOOKMARKS: return handledCommand(outlineTree_->hasBookmarks());
    default: return {};
    }
}

bool DocumentSession::runTreeBookmarkCommand(int id) {
    if (!treeBookmarkCommandState(id).handled) return false;
    switch (id) {
    case cmd::TOGGLE_BOOKMARK:
        if (doc_->editBuffer().lineCount() > 0) doc_->editBuffer().toggleMark(0);
        break;
    case cmd::NEXT_BOOKMARK:
    case cmd::PREVIOUS_BOOKMARK: textPane_->runCommand(id); break;
    case cmd::CLEAR_BOOKMARKS:
        // Nothing to clear, or No in the question, still returns true: the command was handled and
        // nothing changed.
        if (!outlineTree_->hasBookmarks()) return true;
        if (plat::messageBox(QStringLiteral(u"ブックマークを全て削除します"), plat::MB_YESNO) != plat::IDYES) return true;
        doc_->outline().bookmarks.clear();
        doc_->editBuffer().clearMarks();
        break;
    default: return false;
    }
    textPane_->model().refresh();
    textPane_->update();
    return true;
}

LineBuffer* DocumentSession::stepBufferDisplay(bool back) {
    if (back) {
        bufferDisplayStep_ = -1;
        return nullptr;
    }
    // Cycles 0, 1, 2: step 0 gives the document buffer, 2 the transfer buffer, 1 null; e.g. from
    // -1 the first call gives 0, and back resets to -1 with null.
    bufferDisplayStep_ = (bufferDisplayStep_ + 1) % 3;
    switch (bufferDisplayStep_) {
    case 0: return &doc_->documentBuffer();
    case 2: return &state_.transfer().buffer();
    default: return nullptr;
    }
}

void DocumentSession::refreshTitle() { outlineTree_->refreshTitleFromEditBuffer(); }

bool DocumentSession::isBusy() const { return outlineTree_->state().busy; }

void DocumentSession::textModified() {
    edited_ = true;
    // Undoing back to the text loaded (with the document as saved) leaves the document unmodified.
    const bool textChanged = doc_->editBuffer().undoRing().isModified();
    doc_->setTextModified(textChanged);
    // For example, undoing every edit of an item while the document buffer has no undoable change
    // clears modified; a restored document stays modified.
    if (!textChanged && !restored_ && !doc_->documentBuffer().undoRing().isModified()) doc_->setModified(false);
    // The tree shows the first line as the item's title while it is typed (stored at the next store).
    outlineTree_->refreshTitleFromEditBuffer();
    emit stateChanged();
}

bool DocumentSession::accessibility() const { return state_.settings.accessibility; }

std::optional<TextPosition> DocumentSession::hitAnchor() const {
    const TextPosition p = doc_->hitAnchor();
    // A negative offset is the stored form of no anchor; setHitAnchor stores {-1, 0} for nullopt.
    if (p.offset < 0) return std::nullopt;
    return p;
}

void DocumentSession::setHitAnchor(std::optional<TextPosition> p) { doc_->setHitAnchor(p.value_or(TextPosition{-1, 0})); }

namespace {

bool isTextPrintCommand(int id) {
    // These three print commands are reported as always enabled and run with the document's
    // trimmed title and path.
    return id == cmd::FILE_PRINT || id == cmd::FILE_PRINT_DIRECT || id == cmd::FILE_PRINT_PREVIEW;
}

}  // namespace

void DocumentSession::clearHitAnchor() {
    doc_->setHitAnchor({-1, 0});
    // The title is refreshed from the edit buffer only when pressed_ was set, and the flag is
    // cleared then.
    if (pressed_) {
        pressed_ = false;
        outlineTree_->refreshTitleFromEditBuffer();
    }
}

// ---- keyboard macros: the pane's state answers the hooks, the application's commands run them ----

CommandState DocumentSession::featureCommandState(int id) {
    // Macro commands come first, then search, then print, then the PaneHost default; macro and
    // search commands are answered only once their command objects are set.
    if (macroCommands_ && MacroCommands::isMacroCommand(id))
        return macroCommands_->state(id, *macros_, isReadOnly(), assistPopupShown());
    if (searchCommands_ && SearchCommands::isSearchCommand(id)) return searchCommands_->state(id, isReadOnly());
    if (isTextPrintCommand(id)) return handledCommand(true);
    return PaneHost::featureCommandState(id);
}

bool DocumentSession::runFeatureCommand(int id) {
    if (macroCommands_ && MacroCommands::isMacroCommand(id))
        return macroCommands_->run(id, *macros_, isReadOnly(), assistPopupShown());
    if (searchCommands_ && SearchCommands::isSearchCommand(id)) {
        const bool done =
            searchCommands_->runInPane(id, textPane_->controller().model(), *this, searchMemory_, isReadOnly());
        textPane_->update();
        return done;
    }
    if (isTextPrintCommand(id)) return runTextPrintCommand(id, *textPane_, {doc_->title().trimmed(), doc_->pathName()});
    return PaneHost::runFeatureCommand(id);
}

void DocumentSession::setSearchCommands(SearchCommands* commands) {
    searchCommands_ = commands;
    if (!commands || !textPane_) return;
    // The pane marks the visible hits of the current pattern while marking is on.
    hitMarks_ = std::make_unique<SearchHitMarks>(*commands, textPane_->controller().model());
    RenderHooks hooks = textPane_->renderHooks();
    hooks.searchHits = hitMarks_.get();
    textPane_->setRenderHooks(hooks);
    TextViewModel& model = textPane_->controller().model();
    RenderOptions options = model.renderOptions();
    options.searchHitDisplay = true;
    model.setRenderOptions(options);
}

bool DocumentSession::searchText(int direction, bool replace) {
    if (!searchCommands_) return false;
    const bool found = searchCommands_->searchPane(textPane_->controller().model(), *this, searchMemory_, isReadOnly(),
                                                   direction, replace)
                           .found;
    textPane_->update();
    emit stateChanged();
    return found;
}

bool DocumentSession::searchOtherItems(int direction, bool replace) {
    // Refused while busy; busy is set around the item search so endJournalGroup and other busy
    // checks skip it meanwhile.
    if (!searchCommands_ || isBusy()) return false;
    const bool down = direction > 0;
    const SearchCommands::Options& options = searchCommands_->options;
    const search::SearchQuery query = searchCommands_->query();
    storeCurrentItem();
    outlineTree_->state().busy = true;
    const NextItemHit next =
        searchNextItem(*doc_, *tree_, outlineTree_->currentTreeItem(), query, options.titleMode, options.skipLinks, down,
                       [] { return plat::isKeyDown(plat::VK_SHIFT); });
    outlineTree_->state().busy = false;
    // Any outcome but Found shows the outcome's message under the caption for the title mode and
    // returns false.
    if (next.outcome != NextItemHit::Outcome::Found) {
        plat::messageBoxOwned(nullptr, nextItemMessage(next.outcome, query.pattern), search::searchCaption(options.titleMode));
        textPane_->update();
        return false;
    }
    // The item was stored above: its selection does not store it again.
    outlineTree_->skipStoreOnce();
    outlineTree_->selectItem(next.item);
    // The caret before the hit (down) or after it (up): the pane's own search then selects exactly it.
    TextViewModel& model = textPane_->controller().model();
    const TextPosition at{down ? next.hit.start : next.hit.end, next.hit.line};
    model.command([&](EditEngine& e) {
        e.cancelSelection();
        e.setCaret(at);
        return false;
    });
    // The hit anchor and the last replacement are cleared so the pane's search starts afresh from
    // the caret just set.
    setHitAnchor(std::nullopt);
    searchMemory_.lastReplace.reset();
    PaneSearchRequest request;
    request.query = query;
    request.replacement = searchCommands_->replacement;
    request.replace = replace;
    // Direction is ±1, or ±3 in title mode; e.g. searching up in title mode gives -3.
    request.direction = (down ? 1 : -1) * (options.titleMode ? 3 : 1);
    const bool found = searchInPane(model, *this, searchMemory_, !isReadOnly(), request).found;
    textPane_->update();
    emit stateChanged();
    return found;
}

void DocumentSession::patternFound(std::string_view cp932) {
    // Patterns and replacements are remembered only when search commands are set.
    if (searchCommands_) searchCommands_->addPattern(cp932);
}

void DocumentSession::replacementUsed(std::string_view cp932) {
    if (searchCommands_) searchCommands_->addReplacement(cp932);
}

bool DocumentSession::macroRecording() const { return macros_->recording(); }

bool DocumentSession::macroReplaying() const { return macros_->replaying(); }

void DocumentSession::recordKey(int vk, bool shift, bool ctrl) { macros_->recordKey(vk, shift, ctrl); }

void DocumentSession::recordText(std::string_view cp932) { macros_->recordText(cp932); }

void DocumentSession::recordCommand(std::string_view word) { macros_->recordCommand(word); }

void DocumentSession::stopMacroRecording() {
    // Focus loss goes through the macro commands when they are set; otherwise the pane's recording
    // is abandoned.
    if (macroCommands_) macroCommands_->focusLost(*macros_);
    else macros_->abandonRecording();
}

bool DocumentSession::macroAllowsStep(bool redo) { return macros_->allowsStep(redo); }

}  // namespace pleko
