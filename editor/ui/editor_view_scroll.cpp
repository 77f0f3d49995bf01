// EditorView: the scroll bars and the text area they leave.
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "editor/ui/editor_view.h"

namespace pleko {

int EditorView::barExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

QRect EditorView::textArea() const {
    const int ext = barExtent();
    return QRect(0, 0, std::max(0, width() - (vShown_ ? ext : 0)), std::max(0, height() - (hShown_ ? ext : 0)));
}

void EditorView::placeBars() {
    const int ext = barExtent();
    if (vShown_) vbar_->setGeometry(width() - ext, 0, ext, std::max(0, height() - (hShown_ ? ext : 0)));
    if (hShown_) hbar_->setGeometry(0, height() - ext, std::max(0, width() - (vShown_ ? ext : 0)), ext);
}

void EditorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

bool EditorView::eventFilter(QObject* watched, QEvent* event) {
    // The wheel scrolls the text by rows whether the mouse is over the text or over a bar.
    if ((watched == vbar_ || watched == hbar_) && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EditorView::verticalAction(ScrollAction action, int pos) {
    if (!engine_) return;
    const int half = layout_.geometry().visibleRows / 2;
    switch (action) {
    case ScrollAction::LineUp: engine_->scrollView(-1); break;
    case ScrollAction::LineDown: engine_->scrollView(1); break;
    case ScrollAction::PageUp:
        if (!(layout_.top() == TextPosition{0, 0})) engine_->scrollView(-std::max(1, half));
        break;
    case ScrollAction::PageDown: engine_->scrollView(std::max(1, half)); break;
    case ScrollAction::ToStart:
    case ScrollAction::ToEnd:
    case ScrollAction::ThumbTrack: {
        // The thumb picks an absolute row; the caret takes the row now at its screen row.
        const int row = action == ScrollAction::ToStart ? 0 : action == ScrollAction::ToEnd ? vAdapter_->state().max : pos;
        layout_.layoutFromRow(row);
        engine_->viewMovedTo(layout_.top());
        break;
    }
    }
    pullViewport();
    refresh();
}

void EditorView::horizontalAction(ScrollAction action, int pos) {
    if (!engine_) return;
    switch (action) {
    case ScrollAction::LineUp: layout_.scrollColumns(-1); break;
    case ScrollAction::LineDown: layout_.scrollColumns(1); break;
    case ScrollAction::PageUp: layout_.scrollColumns(-4); break;
    case ScrollAction::PageDown: layout_.scrollColumns(4); break;
    case ScrollAction::ToStart: layout_.setHorizontalScroll(0); break;
    case ScrollAction::ToEnd: layout_.horizontalThumb(hAdapter_->state().max); break;
    case ScrollAction::ThumbTrack: layout_.horizontalThumb(pos); break;
    }
    engine_->viewport().horizontal = layout_.horizontalScroll();
    refresh();
}

}  // namespace pleko
