// EditorView: caret display and blinking, focus, input method, wheel.
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QStyleHints>
#include <QTimerEvent>
#include <QWheelEvent>

#include "editor/editing/typed_text.h"
#include "editor/ui/editor_view.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

// Qt reports wheel angles in eighths of a degree; one 15-degree notch gives 120.
constexpr int WHEEL_STEP = 120;   // angle delta of one wheel notch
constexpr int WHEEL_ROWS = 3;     // rows per notch

}  // namespace

// ---- caret ----

void EditorView::setCaretHidden(bool hidden) {
    // An unchanged value returns early, so the blink is not restarted for nothing.
    if (caretHidden_ == hidden) return;
    caretHidden_ = hidden;
    restartBlink();
    // Only the caret's area is repainted; the frame stays.
    update(visualCaretRect());
}

void EditorView::setMacroRecording(bool on) {
    if (macroRecording_ == on) return;
    macroRecording_ = on;
    // relayout recomputes the caret rectangle, whose width depends on the recording flag.
    relayout();
    update();
}

bool EditorView::caretShown() const {
    return hasFocus() && !caretHidden_ && blinkOn_ && !caretRect_.isEmpty();
}

void EditorView::restartBlink() {
    const bool was = blinkOn_;
    blinkOn_ = true;
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    // The timer toggles every half period; a period of 0 or less, no focus or a hidden caret stops
    // it with blinkOn_ true.
    if (period > 0 && hasFocus() && !caretHidden_) blink_.start(period / 2, this);
    else blink_.stop();
    // Repainted only when the caret was in its hidden phase.
    if (!was) update(visualCaretRect());
}

void EditorView::timerEvent(QTimerEvent* event) {
    // Timers other than the blink go to the base class.
    if (event->timerId() != blink_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    blinkOn_ = !blinkOn_;
    update(visualCaretRect());
}

void EditorView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    restartBlink();
    updateInputMethod();
    update(visualCaretRect());
}

void EditorView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // No repaint of the frame is needed; caretShown is false without focus.
    blink_.stop();
    update(visualCaretRect());
}

// ---- input method ----

void EditorView::updateInputMethod() {
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImFont);
}

void EditorView::setInputMethodBlocked(bool blocked) {
    if (imeBlocked_ == blocked) return;
    imeBlocked_ = blocked;
    // With the attribute off, Qt stops sending input method events; reset drops any composition in
    // progress.
    setAttribute(Qt::WA_InputMethodEnabled, !blocked);
    if (blocked) {
        QGuiApplication::inputMethod()->reset();
        if (!preedit_.isEmpty()) {
            // The whole widget is repainted, since the preedit box may reach beyond the caret.
            update();
            preedit_.clear();
        }
    }
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void EditorView::inputMethodEvent(QInputMethodEvent* event) {
    if (imeBlocked_) {
        event->ignore();
        return;
    }
    // Taken before typing moves the caret, so the old caret area can be repainted.
    const QRect before = visualCaretRect();
    const bool hadPreedit = !preedit_.isEmpty();
    preedit_.clear();
    const QString commit = event->commitString();
    // The committed text is typed whole, in code page 932; a character without a code becomes '?'.
    if (!commit.isEmpty()) typeText(plat::fromQString(commit));
    preedit_ = event->preeditString();
    // The composition's cursor defaults to its end; a Cursor attribute overrides it, clamped, so a
    // start of 7 in a 4-character preedit gives 4.
    preeditCursor_ = static_cast<int>(preedit_.size());
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor) preeditCursor_ = std::clamp(a.start, 0, static_cast<int>(preedit_.size()));
    // With a preedit before or now, the whole widget is repainted; otherwise only the old caret
    // area, since computeCaret repaints the new one.
    if (hadPreedit || !preedit_.isEmpty()) update();
    else update(before);
    if (!preedit_.isEmpty()) restartBlink();
    updateInputMethod();
    event->accept();
}

QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled: return !imeBlocked_;
    case Qt::ImCursorRectangle: return visualCaretRect();
    case Qt::ImFont: return fonts_.text(0);
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    default: return QWidget::inputMethodQuery(query);
    }
}

void EditorView::typeText(std::string_view cp932) {
    // The command reports whether any character was accepted; typeCharacter is called before the
    // || so every character is typed, even after one has succeeded.
    model_.command([cp932](EditEngine& e) {
        bool typed = false;
        forEachTypedCharacter(cp932, [&e, &typed](std::string_view ch) { typed = e.typeCharacter(ch) || typed; });
        return typed;
    });
}

// ---- wheel ----

void EditorView::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    event->accept();
    // Accepted even when nothing scrolls, so the event does not reach a parent.
    if (dy == 0 || !model_.engine()) return;
    // Deltas below a notch are kept: three touchpad events of 40 add up to 120 and scroll three
    // rows. A positive delta scrolls up, so rows becomes negative.
    wheelSum_ += dy;
    int rows = 0;
    while (wheelSum_ >= WHEEL_STEP) {
        wheelSum_ -= WHEEL_STEP;
        rows -= WHEEL_ROWS;
    }
    while (wheelSum_ <= -WHEEL_STEP) {
        wheelSum_ += WHEEL_STEP;
        rows += WHEEL_ROWS;
    }
    if (rows == 0) return;
    model_.scrollRows(rows);
}

}  // namespace pleko
