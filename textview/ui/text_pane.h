#pragma once
// TextPane: the text pane widget. An EditorView (the model shown, painting, caret, input method, scroll
// bars) whose keys, characters, mouse and commands go through the pane's command logic (PaneController),
// which drives the same model.
//
// Keys: the accelerators are taken before the pane by the window's AcceleratorDispatcher; what reaches
// the pane goes to its key table, then, without Ctrl or Alt, as typed text (one whole character at a
// time). Tab and Shift+Tab stay in the pane.
//
// Mouse: a left press puts the caret (or starts a whole-line selection in the gutter, or a drag of the
// selection when it is on it); a left drag selects (a pause of more than 100 ms before the caret enters
// another cell starts the selection; a box when that step changed the row and the font is fixed-pitch)
// and scrolls on timer 1 above (30 ms) or below (90 ms) the text; a double click selects a word; a right
// drag of the selection copies it; a right release elsewhere opens the context menu (138).
//
// Painting is skipped while the document is busy, while a paint of the same document runs, while the
// document's window is not the active one and while a long edit runs; the host calls update() after.
#include <QPoint>
#include <functional>
#include <memory>

#include "editor/editing/caret_point.h"
#include "editor/ui/editor_view.h"
#include "platform/core/timers.h"
#include "textview/assist_keys.h"
#include "textview/pane_controller.h"

class QMenu;

namespace pleko {

class TextPane : public EditorView, public plat::TimerOwner {
    Q_OBJECT
public:
    // Timer 1: auto-scroll while a drag is above or below the text.
    static constexpr int AUTOSCROLL_TIMER = 1;
    static constexpr int AUTOSCROLL_UP_MS = 30;
    static constexpr int AUTOSCROLL_DOWN_MS = 90;
    static constexpr int DRAG_SELECT_DELAY_MS = 100;

    // host may be null (a private default host is used); it must outlive the pane.
    explicit TextPane(PaneHost* host = nullptr, QWidget* parent = nullptr);
    ~TextPane() override;

    PaneController& controller() noexcept { return *controller_; }
    // A command from a menu, the toolbar or an accelerator; false when disabled or not the pane's.
    bool runCommand(int id);
    CommandState commandState(int id) { return controller_->commandState(id); }
    bool handlesCommand(int id) const { return controller_->handles(id); }

    // The main window opened a file into this pane: the wait cursor shows until the next paint.
    void setLoading(bool on);

    // What a drag of the mouse does now.
    enum class DragState {
        None,
        OverSelection,  // the mouse is over the selection, no button down
        MoveSelection,  // left drag of the selection: a drop moves it
        CopySelection,  // right drag of the selection: a drop copies it
    };
    DragState dragState() const noexcept { return dragState_; }

    // The context menu for the current selection (texts from the resources, enabled by the commands).
    std::unique_ptr<QMenu> buildContextMenu();
    // Shows a context menu and returns the chosen command id (0 for none). Tests replace it.
    using MenuRunner = std::function<int(QMenu& menu, const QPoint& globalPos)>;
    void setMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }

    void onTimer(int id) override;

protected:
    void typeText(std::string_view cp932) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PointHit hitAt(const QPoint& p);
    bool inTextArea(const QPoint& p) const;
    // The fold strip: the line of the row under the point (firstRow: only a line's first row), or -1
    // when the point is not on the strip or folds are off.
    int foldStripLine(const QPoint& p, bool firstRow) const;
    void hoverFoldStrip(const QPoint& p);
    bool onSelection(const PointHit& hit);
    void dragTo(const QPoint& p);
    void updateAutoScroll(const QPoint& p);
    void stopAutoScroll();
    void updateCursorShape(const QPoint& p);
    void showContextMenu(const QPoint& globalPos);
    void watchDispatcher();
    void noteKeyTaken(int vk);

    int hoveredRegion_ = -1;  // first line of the fold region the strip lights, -1 none
    std::unique_ptr<PaneHost> ownHost_;
    std::unique_ptr<PaneController> controller_;
    MenuRunner menuRunner_;
    AssistKeys assistKeys_;

    DragState dragState_ = DragState::None;
    bool leftDown_ = false;
    bool lineDrag_ = false;
    bool ignoreNextMove_ = false;
    int64_t lastCellTick_ = 0;
    int scrollDirection_ = 0;  // -1 up, +1 down, 0 none
    bool loading_ = false;
};

}  // namespace pleko
