#pragma once
// ScrollBarAdapter: a QScrollBar driven the way the pane's logic expects a scroll bar to behave. The logic
// keeps (min, max, page, pos) and decides every move itself; QScrollBar would move its thumb on its own.
// So the adapter stores the quadruple, shows it as the range min .. max - page + 1 with pageStep = page,
// turns the user's actions into ScrollAction requests, and after each request puts the thumb back where
// the logic says (the logic answers by calling setState again, or the old position is restored).
// Values are always set with the bar's signals blocked, so setting them never triggers a request.
#include <QObject>
#include <functional>

#include "editor/layout/screen_layout.h"

class QScrollBar;

namespace pleko {

enum class ScrollAction {
    LineUp,      // arrow towards the start (left / up)
    LineDown,    // arrow towards the end
    PageUp,
    PageDown,
    ThumbTrack,  // the thumb is being dragged; pos is the thumb position
    ToStart,
    ToEnd,
};

class ScrollBarAdapter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(ScrollAction action, int pos)>;

    ScrollBarAdapter(QScrollBar* bar, Handler handler);

    // Sets range, page and position (signals blocked). Visibility is the owner's business.
    void setState(const ScrollBarState& state);
    const ScrollBarState& state() const noexcept { return state_; }
    QScrollBar* bar() const noexcept { return bar_; }

    // The Qt range for a quadruple: min .. max(min, max - page + 1).
    static int qtMaximum(const ScrollBarState& state);

private:
    void onAction(int action);
    void onSliderMoved(int pos);
    void restore();

    QScrollBar* bar_;
    Handler handler_;
    ScrollBarState state_;
    bool handling_ = false;
};

}  // namespace pleko
