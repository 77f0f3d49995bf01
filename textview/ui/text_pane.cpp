// TextPane: keys, characters, focus, painting and commands.
#include "textview/ui/text_pane.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPaintEvent>

#include "platform/core/cp932.h"
#include "platform/core/services.h"
#include "platform/qt/key_translator.h"
#include "textview/ui/accelerator_dispatcher.h"

namespace pleko {

TextPane::TextPane(PaneHost* host, QWidget* parent) : EditorView(parent) {
    if (!host) {
        // ownHost_ is declared before controller_, so the private host is destroyed after the
        // controller that refers to it.
        ownHost_ = std::make_unique<PaneHost>();
        host = ownHost_.get();
    }
    controller_ = std::make_unique<PaneController>(model(), *host);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setCursor(Qt::IBeamCursor);
}

TextPane::~TextPane() {
    // Timers are killed first so none fires while the pane is being torn down; the controller is
    // then released before the rest.
    plat::timers().killAll(this);
    controller_.reset();
}

bool TextPane::runCommand(int id) { return controller_->runCommand(id); }

void TextPane::setLoading(bool on) {
    loading_ = on;
    setCursor(on ? Qt::WaitCursor : Qt::IBeamCursor);
}

void TextPane::typeText(std::string_view cp932) { controller_->typeText(cp932); }

// Returning false keeps Tab and Shift+Tab in the pane instead of moving the focus.
bool TextPane::focusNextPrevChild(bool) { return false; }

void TextPane::keyPressEvent(QKeyEvent* event) {
    const std::optional<plat::KeyStroke> stroke = plat::translateKey(*event);
    // Keys the translator cannot map are swallowed.
    if (!stroke) {
        event->accept();
        return;
    }
    // The input-assist gestures come first (not while the assist popup has the keys).
    if (!controller_->host().assistPopupShown()) {
        // A gesture may run a command and still let the key through when it is not consumed.
        const AssistKeys::Result r = assistKeys_.press(stroke->vk, stroke->side, stroke->ctrl, stroke->autoRepeat);
        if (r.command) controller_->runCommand(r.command);
        if (r.consumed) {
            event->accept();
            return;
        }
    }
    // A vk of 0 has no key-table entry, so such strokes go straight to the text check.
    if (stroke->vk != 0 && controller_->keyDown(stroke->vk, stroke->ctrl, stroke->shift, stroke->alt)) {
        event->accept();
        return;
    }
    // Characters come only without Ctrl and Alt (Alt+letter belongs to the menus).
    const QString text = event->text();
    if (!text.isEmpty() && !stroke->ctrl && !stroke->alt) {
        controller_->typeText(plat::fromQString(text));
        event->accept();
        return;
    }
    // Ignored keys go on to the parent widgets.
    event->ignore();
}

void TextPane::keyReleaseEvent(QKeyEvent* event) {
    const std::optional<plat::KeyStroke> stroke = plat::translateKey(*event);
    // Releases feed only the assist gestures, and not while the assist popup has the keys.
    if (!stroke || controller_->host().assistPopupShown()) return;
    const AssistKeys::Result r = assistKeys_.release(stroke->vk, stroke->side);
    if (r.command) controller_->runCommand(r.command);
}

void TextPane::watchDispatcher() {
    // Keys the window's dispatcher takes never reach the pane; they still break the Ctrl-alone gesture.
    QWidget* w = window();
    if (!w) return;
    for (AcceleratorDispatcher* d : w->findChildren<AcceleratorDispatcher*>())
        connect(d, &AcceleratorDispatcher::keyTaken, this, &TextPane::noteKeyTaken, Qt::UniqueConnection);
}

// The taken key is fed to the gestures as a press with Ctrl held, no side and no repeat.
void TextPane::noteKeyTaken(int vk) { assistKeys_.press(vk, 0, true, false); }

void TextPane::focusInEvent(QFocusEvent* event) {
    watchDispatcher();
    setCaretHidden(false);
    EditorView::focusInEvent(event);
    controller_->focusIn();
}

void TextPane::focusOutEvent(QFocusEvent* event) {
    EditorView::focusOutEvent(event);
    const bool popup = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
    // A popup or the menu bar taking the focus keeps a drag's auto-scroll running; any other focus
    // loss stops it.
    if (!popup) stopAutoScroll();
    controller_->focusOut(popup);
    update();
}

void TextPane::paintEvent(QPaintEvent* event) {
    // Skipped paints are only validated; the host repaints when the document is free again.
    if (!controller_->mayPaint()) return;
    // The first paint after loading ends the wait cursor.
    if (loading_) setLoading(false);
    // The controller brackets every paint that runs, so it can tell when a paint of the document
    // is in progress.
    controller_->paintStarted();
    EditorView::paintEvent(event);
    controller_->paintFinished();
}

}  // namespace pleko
