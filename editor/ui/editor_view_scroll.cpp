// EditorView: the scroll bars and the text area they leave.
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "editor/ui/editor_view.h"

namespace pleko {

// The style's bar thickness, used for both bars.
int EditorView::barExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

QRect EditorView::textArea() const {
    const int ext = barExtent();
    // Clamped at 0 for a widget smaller than a bar.
    return QRect(0, 0, std::max(0, width() - (vShown_ ? ext : 0)), std::max(0, height() - (hShown_ ? ext : 0)));
}

void EditorView::placeBars() {
    const int ext = barExtent();
    // With both bars shown, each stops short of the other, leaving the corner square that
    // paintEvent fills.
    if (vShown_) vbar_->setGeometry(width() - ext, 0, ext, std::max(0, height() - (hShown_ ? ext : 0)));
    if (hShown_) hbar_->setGeometry(0, height() - ext, std::max(0, width() - (vShown_ ? ext : 0)), ext);
}

void EditorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The text area and the visible rows depend on the size, so every resize lays out again.
    refresh();
}

bool EditorView::eventFilter(QObject* watched, QEvent* event) {
    // The wheel scrolls the text by rows whether the mouse is over the text or over a bar.
    if ((watched == vbar_ || watched == hbar_) && event->type() == QEvent::Wheel) {
        // Returning true keeps the bar from scrolling by itself.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EditorView::verticalAction(ScrollAction action, int pos) {
    if (!model_.engine()) return;
    const ScreenLayout& layout = model_.layout();
    // A page is half the visible rows, at least one: 25 rows give 12.
    const int half = layout.geometry().visibleRows / 2;
    switch (action) {
    case ScrollAction::LineUp: model_.scrollRows(-1); break;
    case ScrollAction::LineDown: model_.scrollRows(1); break;
    case ScrollAction::PageUp:
        // At the top there is nothing to scroll; refresh still sets the bar back from the layout.
        if (!(layout.top() == TextPosition{0, 0})) model_.scrollRows(-std::max(1, half));
        else refresh();
        break;
    case ScrollAction::PageDown: model_.scrollRows(std::max(1, half)); break;
    case ScrollAction::ToStart:
    case ScrollAction::ToEnd:
    case ScrollAction::ThumbTrack:
        // The thumb picks an absolute row; the caret takes the row now at its screen row.
        model_.jumpToRow(action == ScrollAction::ToStart ? 0 : action == ScrollAction::ToEnd ? vAdapter_->state().max : pos);
        break;
    }
}

void EditorView::horizontalAction(ScrollAction action, int pos) {
    if (!model_.engine()) return;
    ScreenLayout& layout = model_.layout();
    switch (action) {
    case ScrollAction::LineUp: layout.scrollColumns(-1); break;
    case ScrollAction::LineDown: layout.scrollColumns(1); break;
    case ScrollAction::PageUp: layout.scrollColumns(-4); break;
    case ScrollAction::PageDown: layout.scrollColumns(4); break;
    // The layout is scrolled directly, one column a step and four a page, and the model lays out
    // after every action.
    case ScrollAction::ToStart: layout.setHorizontalScroll(0); break;
    case ScrollAction::ToEnd: layout.horizontalThumb(hAdapter_->state().max); break;
    case ScrollAction::ThumbTrack: layout.horizontalThumb(pos); break;
    }
    model_.refresh();
}

}  // namespace pleko
