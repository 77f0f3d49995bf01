#pragma once
// EditorView: the text pane's widget base. It owns the text pane's model (TextViewModel: the buffer shown,
// its caret and editing engine, the screen layout and its viewport) and shows it: it lays the visible rows
// out with the two scroll bars, builds the display list and paints it, draws its own caret and takes
// input-method text. Keys, mouse and commands are the text pane's (derived class); this widget offers the
// hooks they need.
//
// Flow. Every change of the model (text, engine command, scroll, settings, font, options) and of the
// widget (size) lays the visible rows out at once (relayout: rows, scroll bars, cells, display list, caret
// rectangle) and asks for a repaint; a paint only draws the finished display list into a cached frame
// image and copies it, with the caret and the input method's preedit text on top. So painting never
// changes the layout, and a caret blink repaints just the caret from the cached frame.
//
// Scroll bars are set with their signals blocked. When a bar appears or disappears, the text area changes
// size and the rows are laid out once more; that second layout sets values but does not change visibility
// again, so a layout settles in at most one extra pass.
//
// Messages: a problem reported while painting (reportProblem) is shown after the paint, never inside it.
//
// Cost: a relayout walks the visible rows only (plus the lines an edit touched); a paint with no new
// characters lays out no text and allocates nothing.
#include <QBasicTimer>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string_view>

#include "editor/display/display_list.h"
#include "editor/display/render_hooks.h"
#include "editor/text_view_model.h"
#include "editor/ui/display_painter.h"
#include "editor/ui/scroll_bar_adapter.h"
#include "editor/ui/view_fonts.h"
#include "platform/qt/qt_font_metrics.h"

class QScrollBar;

namespace pleko {

class EditorView : public QWidget, private TextViewObserver {
    Q_OBJECT
public:
    explicit EditorView(QWidget* parent = nullptr);
    ~EditorView() override;

    // The model shown: text, engine commands, the layout and its viewport, font and painting options.
    TextViewModel& model() noexcept { return model_; }
    const TextViewModel& model() const noexcept { return model_; }

    // ---- appearance ----
    // The fonts drawn (made from the model's text font).
    const ViewFonts& fonts() const noexcept { return fonts_; }
    // Emphasis, comments, search hits and bookmarks; the selection and the bookmarks are the model's (the
    // engine's selection, the buffer's marked lines) unless hooks give them.
    // The hooked objects must outlive the view or be replaced first.
    void setRenderHooks(const RenderHooks& hooks);
    // The hooks as set (a print job paints with them, without the selection).
    const RenderHooks& renderHooks() const noexcept { return hooks_; }

    // ---- what is on screen ----
    const DisplayList& displayList() const noexcept { return list_; }
    // The client area of the text (the widget without the scroll bars).
    QRect textArea() const;
    QScrollBar* verticalBar() const noexcept { return vbar_; }
    QScrollBar* horizontalBar() const noexcept { return hbar_; }
    // Lays out now and repaints.
    void refresh();
    // The pane as it would be painted now (frame, preedit and caret when shown), for tests and tools.
    QImage renderImage();
    DisplayPainter& painter() noexcept { return painter_; }

    // ---- caret ----
    // The document's caret-hidden flag.
    void setCaretHidden(bool hidden);
    // A 5-pixel caret while a macro records.
    void setMacroRecording(bool on);
    // Where the caret is drawn (text area coordinates = widget coordinates); empty when the caret is not
    // on screen. Width 2 in insert mode, cw - 2 in overwrite mode, 5 while recording; font height tall.
    QRect caretRect() const noexcept { return caretRect_; }
    // Drawn now: focus, not hidden, on screen, and in the visible half of the blink.
    bool caretShown() const;

    // ---- input method ----
    // Turns the input method off (the input-assist list is up) and on again.
    void setInputMethodBlocked(bool blocked);
    // The text being composed (drawn at the caret, never in the buffer).
    const QString& preedit() const noexcept { return preedit_; }
    // ImCursorRectangle: the caret (after the composition's own cursor while composing); ImFont: the text
    // font; ImEnabled: off while blocked.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // ---- messages ----
    // Shows a message box with an OK button; while painting, after the paint.
    void reportProblem(const QString& text);

signals:
    // After a layout that moved the caret or changed the text (status bar texts follow it).
    void caretMoved();

protected:
    // Typed text in code page 932 (an input-method commit, whole; a character without a code is '?'). The
    // default types it through the typed-input filter (editor/editing/typed_text.h), one undo step a character.
    virtual void typeText(std::string_view cp932);
    // Drawn into the frame after the text, gutter and ruler (the input-assist list, for instance).
    virtual void paintOverlay(QPainter& p);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modelChanged(ModelChange change) override;
    void relayout();
    void placeBars();
    void computeCaret();
    void renderFrame();
    void paintPreedit(QPainter& p);
    void paintCaret(QPainter& p, const QImage& under);
    QRect visualCaretRect() const;
    int barExtent() const;
    void restartBlink();
    void updateInputMethod();
    void flushProblems();
    void queueProblems();
    void verticalAction(ScrollAction action, int pos);
    void horizontalAction(ScrollAction action, int pos);

    ViewFonts fonts_;
    plat::QtFontMetricsSource fontSource_;
    TextViewModel model_;
    RenderOptions options_;  // the model's, with the caret column of the last layout
    RenderHooks hooks_;
    RenderHooks effectiveHooks_;
    DisplayList list_;
    DisplayPainter painter_;

    QScrollBar* vbar_;
    QScrollBar* hbar_;
    bool vShown_ = false;
    bool hShown_ = false;
    std::unique_ptr<ScrollBarAdapter> vAdapter_;
    std::unique_ptr<ScrollBarAdapter> hAdapter_;
    int wheelSum_ = 0;

    QImage frame_;
    bool frameDirty_ = true;
    bool painting_ = false;
    QStringList problems_;
    bool problemsQueued_ = false;

    QRect caretRect_;
    TextPosition caretSeen_{-1, -1};
    bool caretHidden_ = false;
    bool macroRecording_ = false;
    bool blinkOn_ = true;
    QBasicTimer blink_;

    QString preedit_;
    int preeditCursor_ = 0;
    bool imeBlocked_ = false;
};

}  // namespace pleko
