#include "shell/ui/document_session.h"

#include <QMainWindow>
#include <QStatusBar>

#include "document/files/file_messages.h"
#include "document/item_recogniser.h"

#include "platform/core/dialog_requests.h"
#include "platform/core/file_probe.h"
#include "platform/core/message_box.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "shell/ui/document_window.h"
#include "shell/ui/long_save_notice.h"
#include "textview/ui/text_pane.h"
#include "tree/outline_open.h"
#include "tree/ui/tree_pane.h"

namespace pleko {

DocumentSession::DocumentSession(AppState& state, DocumentWindow& window)
    : state_(state),
      window_(window),
      doc_(std::make_unique<Document>()),
      tree_(std::make_unique<plat::TreeCtrl>()),
      outlineTree_(std::make_unique<OutlineTree>(*doc_, *tree_)) {
    doc_->setTransferBuffer(&state_.transfer());
    doc_->hooks().stateChanged = [this] { emit stateChanged(); };
    treePane_ = new TreePane(*outlineTree_);
    // The icon set is read whenever a tree pane is made; switching icons on writes it back.
    treePane_->setIconSet(readTreeType(state_.profile()));
    treePane_->iconSetStored = [this](int set) { saveTreeType(state_, set); };
    treePane_->setTreeFont(options_.treeFont);
    treePane_->treeFontStore = &options_.treeFont;
    treePane_->menuConditions = [this] {
        TreeMenuConditions c;
        c.pasteAvailable = state_.transfer().canPaste();
        c.linkCopyPending = outlineTree_->state().linkCopyPending;
        return c;
    };
    connect(treePane_, &TreePane::commandTriggered, this, &DocumentSession::commandRequested);
    textPane_ = new TextPane(this);
    window_.setPanes(treePane_, textPane_);
    outlineTree_->setCurrentItemListener({
        [this](int) {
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
}

void DocumentSession::loadCurrentIntoPane() {
    if (!textPane_) return;
    TextViewModel& model = textPane_->model();
    model.setBuffer(&doc_->editBuffer());
    model.textReplaced();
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
    if (engine) keptPlace_ = KeptPlace{engine->caret(), textPane_->model().layout().topRow()};
    outlineTree_->storeCurrentItem(1);
    keptPlace_.reset();
}

void DocumentSession::newDocument() {
    disk_.forget();
    writeRefusal_ = 0;
    outlineTree_->initialUpdate();
    loadCurrentIntoPane();
    edited_ = false;
    emit stateChanged();
}

bool DocumentSession::open(const QString& path) {
    textPane_->setLoading(true);
    // The identity before the read: a change made while the file is read shows as a change later.
    DiskFileWatch watch;
    watch.remember(path);
    const bool opened = openOutline(*outlineTree_, path);
    if (opened) {
        disk_ = watch;
        writeRefusal_ = writeRefusal(path);
    }
    textPane_->setLoading(false);
    loadCurrentIntoPane();
    if (opened) edited_ = false;
    emit stateChanged();
    return opened;
}

bool DocumentSession::reload() {
    const int number = outlineTree_->currentNumber();
    std::string title;
    if (number >= 0 && number < doc_->itemCount())
        title = itemTitle(doc_->documentBuffer().lineContent(doc_->items().record(number).first));
    if (!open(path())) {
        // The failed read emptied the edit buffer; the document buffer is intact: show it again, so the
        // item's text is never stored back empty.
        outlineTree_->makeTree(BUILD_AFTER_EDIT);
        loadCurrentIntoPane();
        return false;
    }
    reselect(number, title);
    return true;
}

void DocumentSession::reselect(int near, const std::string& title) {
    if (near < 0) return;
    const int count = doc_->itemCount();
    LineBuffer& buffer = doc_->documentBuffer();
    auto titled = [&](int k) { return k >= 0 && k < count && itemTitle(buffer.lineContent(doc_->items().record(k).first)) == title; };
    if (titled(outlineTree_->currentNumber())) return;
    for (int step = 0; step < count; ++step) {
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
    return main ? main->statusBar() : nullptr;
}

AfterSaveHook DocumentSession::afterSave() {
    return [this](Document&, const QString& savedPath) {
        disk_.remember(savedPath);
        writeRefusal_ = writeRefusal(savedPath);
        emit fileSaved(savedPath);
    };
}

SaveOutcome DocumentSession::save() {
    if (doc_->savePath().isEmpty()) {
        storeCurrentItem();
        return saveAs();
    }
    std::optional<LongSaveNotice> notice(std::in_place, statusBar(), doc_->savePath());
    storeCurrentItem();
    notice->check();
    const QString target = forcePlkExtension(doc_->savePath());
    if (const int refused = plat::fileProbe().status(target).exists ? writeRefusal(target) : 0) {
        notice.reset();
        emit stateChanged();
        if (plat::messageBox(readOnlySaveText(target, refused), plat::MB_YESNO) == plat::IDYES) return saveAs();
        return SaveOutcome::Cancelled;
    }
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
    request.startFolder = doc_->pathName().isEmpty() ? QString() : plat::folderPart(doc_->pathName());
    request.filter = QStringLiteral(u"すべて (*.plk) (*.plk)");
    doc_->setSaveDialogOpen(true);
    const bool chosen = plat::runDialog(request) && !request.chosenPath.isEmpty();
    doc_->setSaveDialogOpen(false);
    if (!chosen) return SaveOutcome::Cancelled;
    LongSaveNotice notice(statusBar(), request.chosenPath);
    const SaveOutcome outcome = saveDocumentAs(*doc_, request.chosenPath, afterSave());
    if (outcome == SaveOutcome::Saved) doc_->setSavePath(doc_->pathName());
    emit stateChanged();
    return outcome;
}

bool DocumentSession::storeAndCheckModified() {
    storeCurrentItem();
    return doc_->isModified();
}

bool DocumentSession::confirmClose() {
    if (!storeAndCheckModified()) return true;
    const QString name = doc_->fileName().isEmpty() ? QString::fromUtf16(UNTITLED) : doc_->fileName();
    switch (plat::messageBox(QStringLiteral(u"%1 への変更を保存しますか?").arg(name), plat::MB_YESNOCANCEL)) {
    case plat::IDYES:
        return save() == SaveOutcome::Saved;
    case plat::IDNO:
        return true;
    default:
        return false;
    }
}

bool DocumentSession::isPristine() const { return doc_->pathName().isEmpty() && !doc_->isModified() && !edited_; }

QString DocumentSession::tabTitle() const {
    const QString title = doc_->title().trimmed();
    const QString shown = title.isEmpty() ? QString::fromUtf16(UNTITLED) : title;
    return fileReadOnly() ? shown + QStringLiteral(u" (読み取り専用)") : shown;
}

void DocumentSession::closing() { state_.transfer().documentClosed(doc_->id()); }

void DocumentSession::refreshTitle() { outlineTree_->refreshTitleFromEditBuffer(); }

bool DocumentSession::isBusy() const { return outlineTree_->state().busy; }

void DocumentSession::textModified() {
    edited_ = true;
    // Undoing back to the text loaded (with the document as saved) leaves the document unmodified.
    const bool textChanged = doc_->editBuffer().undoRing().isModified();
    doc_->setTextModified(textChanged);
    if (!textChanged && !doc_->documentBuffer().undoRing().isModified()) doc_->setModified(false);
    // The tree shows the first line as the item's title while it is typed (stored at the next store).
    outlineTree_->refreshTitleFromEditBuffer();
    emit stateChanged();
}

bool DocumentSession::accessibility() const { return state_.settings.accessibility; }

std::optional<TextPosition> DocumentSession::hitAnchor() const {
    const TextPosition p = doc_->hitAnchor();
    if (p.offset < 0) return std::nullopt;
    return p;
}

void DocumentSession::setHitAnchor(std::optional<TextPosition> p) { doc_->setHitAnchor(p.value_or(TextPosition{-1, 0})); }

void DocumentSession::clearHitAnchor() {
    doc_->setHitAnchor({-1, 0});
    if (pressed_) {
        pressed_ = false;
        outlineTree_->refreshTitleFromEditBuffer();
    }
}

}  // namespace pleko
