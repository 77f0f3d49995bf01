#include "shell/ui/document_session.h"

#include "platform/core/dialog_requests.h"
#include "platform/core/message_box.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "shell/ui/document_window.h"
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
        [this](int) { loadCurrentIntoPane(); },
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
    textPane_->setBuffer(&doc_->editBuffer());
    textPane_->textReplaced();
    if (keptPlace_) {
        // The same item came back after a store: the caret and the scroll position stay.
        textPane_->setTopRow(keptPlace_->topRow);
        const TextPosition caret = keptPlace_->caret;
        textPane_->command([caret](EditEngine& e) {
            e.setCaret(caret);
            return true;
        });
    }
    textPane_->update();
}

void DocumentSession::storeCurrentItem() {
    const EditEngine* engine = textPane_ ? textPane_->engine() : nullptr;
    if (engine) keptPlace_ = KeptPlace{engine->caret(), textPane_->screenLayout().topRow()};
    outlineTree_->storeCurrentItem(1);
    keptPlace_.reset();
}

void DocumentSession::newDocument() {
    outlineTree_->initialUpdate();
    loadCurrentIntoPane();
    edited_ = false;
    emit stateChanged();
}

bool DocumentSession::open(const QString& path) {
    textPane_->setLoading(true);
    const bool opened = openOutline(*outlineTree_, path);
    textPane_->setLoading(false);
    loadCurrentIntoPane();
    if (opened) edited_ = false;
    emit stateChanged();
    return opened;
}

AfterSaveHook DocumentSession::afterSave() {
    return [this](Document&, const QString& savedPath) {
        emit fileSaved(savedPath);
    };
}

SaveOutcome DocumentSession::save() {
    storeCurrentItem();
    if (doc_->savePath().isEmpty()) return saveAs();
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
    return title.isEmpty() ? QString::fromUtf16(UNTITLED) : title;
}

void DocumentSession::closing() { state_.transfer().documentClosed(doc_->id()); }

void DocumentSession::refreshTitle() { outlineTree_->refreshTitleFromEditBuffer(); }

bool DocumentSession::isBusy() const { return outlineTree_->state().busy; }

void DocumentSession::textModified() {
    edited_ = true;
    doc_->setTextModified(true);
    emit stateChanged();
}

bool DocumentSession::accessibility() const { return state_.settings.accessibility; }

void DocumentSession::clearHitAnchor() {
    doc_->setHitAnchor({-1, 0});
    if (pressed_) {
        pressed_ = false;
        outlineTree_->refreshTitleFromEditBuffer();
    }
}

}  // namespace pleko
