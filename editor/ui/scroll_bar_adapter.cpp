/*
 * Connects a QScrollBar's action and drag signals to the logic's handler and pushes the logic's
 * state back onto the bar. Only setState moves the bar's values; onAction and onSliderMoved report
 * the user's request and then, through restore, put the thumb back. The handling_ flag drops
 * signals raised while the handler runs.
 */
#include "editor/ui/scroll_bar_adapter.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace pleko {

// Parented to the bar, so the adapter is deleted along with it.
ScrollBarAdapter::ScrollBarAdapter(QScrollBar* bar, Handler handler)
    : QObject(bar), bar_(bar), handler_(std::move(handler)) {
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setTracking(true);
    connect(bar_, &QAbstractSlider::actionTriggered, this, &ScrollBarAdapter::onAction);
    connect(bar_, &QAbstractSlider::sliderMoved, this, &ScrollBarAdapter::onSliderMoved);
}

int ScrollBarAdapter::qtMaximum(const ScrollBarState& state) {
    // E.g. min 0, max 99, page 10 gives 90; a page wider than the range gives min.
    return std::max(state.min, state.max - std::max(0, state.page) + 1);
}

void ScrollBarAdapter::setState(const ScrollBarState& state) {
    state_ = state;
    const QSignalBlocker block(bar_);
    bar_->setRange(state.min, qtMaximum(state));
    bar_->setPageStep(std::max(1, state.page));
    bar_->setSingleStep(1);
    const int pos = std::clamp(state.pos, bar_->minimum(), bar_->maximum());
    // While the user drags, the thumb is left where it is, so the drag is not pulled back.
    if (!bar_->isSliderDown()) bar_->setSliderPosition(pos);
    bar_->setValue(pos);
}

void ScrollBarAdapter::restore() {
    // QAbstractSlider applies the position it computed after actionTriggered returns; moving the slider
    // position here makes it apply the logic's position instead.
    const QSignalBlocker block(bar_);
    if (!bar_->isSliderDown()) bar_->setSliderPosition(std::clamp(state_.pos, bar_->minimum(), bar_->maximum()));
}

void ScrollBarAdapter::onAction(int action) {
    if (handling_) return;
    ScrollAction a;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: a = ScrollAction::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: a = ScrollAction::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: a = ScrollAction::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: a = ScrollAction::PageDown; break;
    case QAbstractSlider::SliderToMinimum: a = ScrollAction::ToStart; break;
    case QAbstractSlider::SliderToMaximum: a = ScrollAction::ToEnd; break;
    default:
        // SliderMove comes with sliderMoved while dragging; anything else moves nothing on its own.
        restore();
        return;
    }
    handling_ = true;
    // For step actions Qt has already moved sliderPosition to its own target; the handler gets it
    // but decides the move itself.
    handler_(a, bar_->sliderPosition());
    handling_ = false;
    // Runs after the flag is cleared, so the logic's stored position is applied even when the
    // handler did not call setState.
    restore();
}

void ScrollBarAdapter::onSliderMoved(int pos) {
    if (handling_) return;
    handling_ = true;
    handler_(ScrollAction::ThumbTrack, pos);
    handling_ = false;
}

}  // namespace pleko
