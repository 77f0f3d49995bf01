/*
 * Holds the document and edit buffers, the item table and the outline (bookmarks, selections,
 * deletion, link lines), along with the modified and title state. The document registers itself as
 * a listener on the outline and maps its own selection, remembered range and pane lines through
 * each line change. adoptDocumentBuffer swaps in a loaded buffer, moves the journal across and
 * clears every state that names lines of the old text. The modified flag calls hooks_.stateChanged
 * only when its value actually changes.
 */
#include "document/document.h"

#include <atomic>

#include "document/journal/journal_recorder.h"
#include "platform/core/services.h"

namespace pleko {

namespace {

// Atomic, so documents constructed on different threads still get distinct ids; ids start at 1.
std::atomic<uint64_t> nextDocumentId{1};

}  // namespace

Document::Document()
    : id_(nextDocumentId.fetch_add(1)),
      documentBuffer_(std::make_unique<LineBuffer>()),
      editBuffer_(std::make_unique<LineBuffer>()) {
    outline_.listeners.add(this);
}

Document::~Document() { outline_.listeners.remove(this); }

void Document::linesReplaced(const LineReplace& change) {
    mapLines(selection_, change);
    // A remembered range whose first line is negative (-1, set by rememberRange) means none and is
    // not mapped.
    if (remembered_.first >= 0) remembered_ = change.mapRange(remembered_);
    for (int& line : paneLines_) line = change.mapStart(line);
}

void Document::linesMoved(const LineMove& move) {
    mapLines(selection_, move);
    if (remembered_.first >= 0) remembered_ = move.mapRange(remembered_);
    for (int& line : paneLines_) line = move.mapLine(line);
}

TransferBuffer& Document::transfer() {
    // A shared transfer buffer takes precedence; otherwise an own buffer is created on first use
    // and kept.
    if (sharedTransfer_) return *sharedTransfer_;
    if (!ownTransfer_) ownTransfer_ = std::make_unique<TransferBuffer>();
    return *ownTransfer_;
}

void Document::adoptDocumentBuffer(std::unique_ptr<LineBuffer> loaded) {
    // A null buffer leaves the document unchanged.
    if (!loaded) return;
    // The journal follows the new buffer (a clean point starts its new generation).
    if (journal_) journal_->detach();
    documentBuffer_ = std::move(loaded);
    if (journal_) journal_->attach(*documentBuffer_, *editBuffer_);
    items_.reset();
    currentItem_ = -1;
    readOnly_ = false;
    treeStepCount_ = 0;
    // What named lines of the old text names nothing in the new one: bookmark groups, selected and
    // deletion ranges go, and the transfer buffer's absolute links count as from a closed document.
    outline_.bookmarks.clear();
    outline_.selectedRanges.ranges.clear();
    outline_.deletion.clear();
    outline_.linkLines.invalidate();
    transfer().documentClosed(id_);
}

int Document::addItem(int first, int last, plat::TreeItem handle, int link, int index) {
    int n = items_.add(first, last, handle, link, index);
    noteLinkLine(n);
    return n;
}

void Document::resetItems() { items_.reset(); }

void Document::noteLinkLine(int n) {
    LineRange r = items_.lines(n);
    // A link line needs a valid single-line record whose text isLinkLine accepts; anything else is
    // flagged false.
    bool link = r.valid() && r.first == r.last && ::pleko::isLinkLine(documentBuffer_->lineView(r.first));
    items_.setLinkLine(n, link);
}

void Document::notifyState() {
    if (hooks_.stateChanged) hooks_.stateChanged();
}

void Document::setTextModified(bool on) {
    textModified_ = on;
    if (on) setModified(true);
}

void Document::setModified(bool on) {
    // No notification unless the value changes.
    if (modified_ == on) return;
    modified_ = on;
    notifyState();
}

// All flags are set and then cleared if the undo ring is not modified, so they end up equal to the
// ring's state. Going from unmodified to unmodified fires stateChanged twice, first for true and
// then for false.
void Document::refreshModified() {
    textModified_ = true;
    treeModified_ = true;
    setModified(true);
    if (!documentBuffer_->undoRing().isModified()) {
        textModified_ = false;
        treeModified_ = false;
        setModified(false);
    }
}

void Document::markSaved() {
    // Marking the ring saved makes a later refreshModified see the current text as clean.
    documentBuffer_->undoRing().markSaved();
    setModified(false);
}

LineRange Document::rememberedRange(int* extra1, int* extra2) const {
    if (extra1) *extra1 = rememberedExtra_[0];
    if (extra2) *extra2 = rememberedExtra_[1];
    return remembered_;
}

void Document::rememberRange(int first, int last, int extra1, int extra2) {
    remembered_ = {first, last};
    // A cleared range (first -1) always reports zero extras.
    if (first == -1) {
        rememberedExtra_[0] = 0;
        rememberedExtra_[1] = 0;
    } else {
        rememberedExtra_[0] = extra1;
        rememberedExtra_[1] = extra2;
    }
}

bool Document::putClipboardText(std::string_view text) { return plat::setClipboardText(text); }

std::optional<std::string> Document::clipboardText() {
    std::string text = plat::clipboardText();
    // An empty clipboard text is reported as nullopt, the same as no text.
    if (text.empty()) return std::nullopt;
    return text;
}

void Document::setTitle(const QString& text) {
    QString shown = text;
    // The very first call always shows a fixed placeholder instead of text, and it uses up that
    // placeholder even when allowTitle_ blocks the update. Each update clears allowTitle_, so
    // later calls are ignored while it stays false.
    if (firstTitle_) {
        firstTitle_ = false;
        shown = QStringLiteral("無題");
    }
    if (!allowTitle_) return;
    allowTitle_ = false;
    title_ = QStringLiteral(" %1 ").arg(shown);
    notifyState();
}

// The checks stop at the first failure, leaving why to the check that failed.
bool Document::checkInvariants(std::string* why) const {
    if (!items_.checkInvariants(why)) return false;
    if (!documentBuffer_->checkInvariants(why)) return false;
    return editBuffer_->checkInvariants(why);
}

}  // namespace pleko
