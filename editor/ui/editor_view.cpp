// EditorView: showing the model (layout, bars, display list, caret) and painting.
#include "editor/ui/editor_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "editor/display/cell_pass.h"
#include "editor/display/render_colors.h"
#include "editor/layout/scroll_bars.h"
#include "editor/ui/colorref.h"
#include "platform/core/message_box.h"

namespace pleko {

// The member order matters here: fonts_ and fontSource_ are declared before model_ and painter_,
// so the model and the painter receive objects that are already constructed.
EditorView::EditorView(QWidget* parent)
    : QWidget(parent), model_(&fontSource_), painter_(fonts_), vbar_(new QScrollBar(Qt::Vertical, this)), hbar_(new QScrollBar(Qt::Horizontal, this)) {
    // paintEvent covers the whole text area from frame_ and the bar corner itself, so Qt need not
    // erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    vbar_->hide();
    hbar_->hide();
    // Through eventFilter, wheel events over a bar reach wheelEvent instead of scrolling the bar.
    vbar_->installEventFilter(this);
    hbar_->installEventFilter(this);
    // Each adapter turns its bar's user actions into verticalAction or horizontalAction calls;
    // relayout pushes the layout's bar state back into it with setState.
    vAdapter_ = std::make_unique<ScrollBarAdapter>(vbar_, [this](ScrollAction a, int pos) { verticalAction(a, pos); });
    hAdapter_ = std::make_unique<ScrollBarAdapter>(hbar_, [this](ScrollAction a, int pos) { horizontalAction(a, pos); });
    // From here on, every model change arrives in modelChanged and ends in a relayout.
    model_.setObserver(this);
}

EditorView::~EditorView() = default;

// ---- the model ----

void EditorView::modelChanged(ModelChange change) {
    // Every change ends in refresh; the cases only add what must happen before it.
    switch (change) {
    case ModelChange::View: break;
    // Forgetting the seen caret makes the next computeCaret treat the caret as moved, so the blink
    // restart, the input method update and caretMoved fire even when the position is the old one.
    case ModelChange::TextReplaced: caretSeen_ = {-1, -1}; break;
    // fonts_ must follow the model's font before the relayout, since the painter and its glyph
    // cache draw with fonts_.
    case ModelChange::TextFont: fonts_.setTextFont(model_.textFont()); break;
    }
    refresh();
    // After refresh, so the input method's query sees the new font and the new caret rectangle.
    if (change == ModelChange::TextFont) updateInputMethod();
}

// ---- appearance ----

void EditorView::setRenderHooks(const RenderHooks& hooks) {
    hooks_ = hooks;
    refresh();
}

// ---- layout ----

void EditorView::refresh() {
    // relayout builds the display list and the caret rectangle at once; update only schedules the
    // paint.
    relayout();
    update();
}

void EditorView::relayout() {
    model_.catchUpWithBuffer();
    ScreenLayout& layout = model_.layout();
    const LineBuffer* buffer = model_.buffer();
    const bool hasText = buffer && buffer->lineCount() > 0;
    // The bars take room from the text area; settleLayout decides them in at most one extra layout.
    const int ext = barExtent();
    BarsShown bars;
    if (hasText) {
        // settleLayout starts from the bars shown now; without text, bars keeps its
        // default-constructed values.
        bars = settleLayout(layout, PaneArea{width(), height(), ext, ext}, BarsShown{vShown_, hShown_});
    } else {
        layout.setClientSize(width(), height());
    }
    const ScrollBarState vertical = hasText ? layout.verticalBar() : ScrollBarState{};
    const ScrollBarState horizontal = hasText ? layout.horizontalBar() : ScrollBarState{};
    // Visibility is only set when it changes, so a layout that keeps the bars does not toggle
    // them.
    if (bars.vertical != vShown_ || bars.horizontal != hShown_) {
        vShown_ = bars.vertical;
        hShown_ = bars.horizontal;
        vbar_->setVisible(vShown_);
        hbar_->setVisible(hShown_);
    }
    vAdapter_->setState(vertical);
    hAdapter_->setState(horizontal);
    // After the visibility update, since each bar's length depends on whether the other bar is
    // shown.
    placeBars();

    list_.fills.clear();
    if (!hasText) {
        // Nothing to show: the whole area in the background colour.
        const QRect area = textArea();
        list_.rows.clear();
        list_.boxes.clear();
        list_.lines.clear();
        list_.texts.clear();
        list_.caretColumn.reset();
        list_.clientWidth = area.width();
        list_.clientHeight = area.height();
        list_.fills.push_back({{0, 0, area.width(), area.height()}, BACKGROUND_COLOR});
        // Still run, so a caret rectangle left from earlier text is cleared and repainted.
        computeCaret();
        frameDirty_ = true;
        return;
    }
    // Copied on each layout so hooks_ stays as the caller set it while the gaps take the model's
    // objects; emphasis is only added when the model has rules.
    effectiveHooks_ = hooks_;
    if (!effectiveHooks_.selection) effectiveHooks_.selection = model_.selection();
    if (!effectiveHooks_.bookmarks) effectiveHooks_.bookmarks = model_.bookmarks();
    if (!effectiveHooks_.comments) effectiveHooks_.comments = &model_.comments();
    if (!effectiveHooks_.emphasis && !model_.emphasis().rules().empty()) effectiveHooks_.emphasis = &model_.emphasis();
    // The ruler marks the caret's column while the caret is on screen.
    options_ = model_.renderOptions();
    // Reset each layout; -1 stays when the caret's row lies outside rows 0 to visibleRows - 1.
    options_.caretColumn = -1;
    const TextPosition caret = model_.engine()->caret();
    const int row = layout.screenRowOf(caret.line, caret.offset);
    if (row >= 0 && row < layout.geometry().visibleRows)
        options_.caretColumn = layout.displayColumn(caret.line, layout.rows()[row].stOfs, caret.offset);
    // Cells are filled first; the display list is built from them.
    fillCells(layout, effectiveHooks_, options_);
    buildDisplayList(layout, effectiveHooks_, options_, list_);
    computeCaret();
    // The next paintEvent or renderImage renders frame_ again.
    frameDirty_ = true;
}

void EditorView::computeCaret() {
    QRect rect;
    const ScreenLayout& layout = model_.layout();
    const ViewGeometry& g = layout.geometry();
    const EditEngine* engine = model_.engine();
    const LineBuffer* buffer = model_.buffer();
    if (engine && buffer && buffer->lineCount() > 0 && g.valid()) {
        const TextPosition caret = engine->caret();
        const int r = layout.screenRowOf(caret.line, caret.offset);
        if (r >= 0 && r < g.visibleRows) {
            const ScreenRow& row = layout.rows()[r];
            int x = -1;
            // Fast guess for rows with one cell per offset: with stOfs 40 and caret offset 43 the
            // caret's cell would be index 3. When that cell does not match, the loop scans every
            // cell, and pixelX is the last resort.
            const size_t guess = static_cast<size_t>(std::max(0, caret.offset - row.stOfs));
            if (guess < row.cells.size() && row.cells[guess].ln == caret.line && row.cells[guess].ofs == caret.offset)
                x = row.cells[guess].x;
            for (size_t i = 0; x < 0 && i < row.cells.size(); ++i)
                if (row.cells[i].ln == caret.line && row.cells[i].ofs == caret.offset) x = row.cells[i].x;
            if (x < 0) x = layout.pixelX(caret.line, row.stOfs, caret.offset);
            // Layout x to widget x: shifted right by the gutter width and left by the horizontal
            // scroll.
            const int px = x + list_.gutter - list_.scrollPixels;
            const int py = g.top + r * g.rowHeight;
            const int width = macroRecording_ ? 5 : (engine->insertMode() ? 2 : std::max(1, g.cw - 2));
            // A caret scrolled under the gutter or past the client width gets an empty rectangle,
            // which caretShown treats as not on screen.
            if (px >= list_.gutter && px < layout.clientWidth()) rect = QRect(px, py, width, layout.font().fontHeight());
        }
    }
    const TextPosition caret = engine ? engine->caret() : TextPosition{-1, -1};
    // A move also counts when the rectangle stays but the text position differs.
    const bool moved = rect != caretRect_ || !(caret == caretSeen_);
    if (rect != caretRect_) {
        // The old rectangle is repainted so the caret drawn there disappears, the new one so it
        // appears.
        update(caretRect_);
        caretRect_ = rect;
        update(caretRect_);
    }
    if (moved) {
        caretSeen_ = caret;
        restartBlink();
        updateInputMethod();
        emit caretMoved();
    }
}

// ---- painting ----

void EditorView::renderFrame() {
    // std::exchange keeps painting_ true during rendering whether or not paintEvent had already
    // set it, and restores the earlier value afterwards.
    const bool wasPainting = std::exchange(painting_, true);
    const QRect area = textArea();
    // At least 1 by 1, so frame_ stays a valid image for a widget of zero size.
    const QSize size = area.size().expandedTo(QSize(1, 1));
    // Reallocated only when the size changes; otherwise the old frame is painted over.
    if (frame_.size() != size) frame_ = QImage(size, QImage::Format_RGB32);
    {
        QPainter p(&frame_);
        painter_.paint(p, list_);
        paintOverlay(p);
    }
    frameDirty_ = false;
    painting_ = wasPainting;
    queueProblems();
}

void EditorView::queueProblems() {
    // One queued flush at most; while painting, the problems wait until paintEvent calls this
    // again at its end.
    if (painting_ || problems_.isEmpty() || problemsQueued_) return;
    problemsQueued_ = true;
    // Queued, so the message box opens from the event loop rather than inside the paint.
    QMetaObject::invokeMethod(this, &EditorView::flushProblems, Qt::QueuedConnection);
}

void EditorView::paintOverlay(QPainter&) {}

QRect EditorView::visualCaretRect() const {
    // While composing, the caret sits after the preedit text up to its own cursor, measured in the
    // plain text font.
    if (preedit_.isEmpty() || caretRect_.isEmpty()) return caretRect_;
    const QFontMetrics fm(fonts_.text(0));
    return caretRect_.translated(fm.horizontalAdvance(preedit_.left(preeditCursor_)), 0);
}

void EditorView::paintPreedit(QPainter& p) {
    // Drawn straight onto the target, never into frame_, so composing needs no new frame.
    if (preedit_.isEmpty() || caretRect_.isEmpty()) return;
    const QFont& font = fonts_.text(FONT_UNDERLINE);
    const QFontMetrics fm(font);
    const int height = model_.layout().font().fontHeight();
    const QRect box(caretRect_.left(), caretRect_.top(), fm.horizontalAdvance(preedit_), height);
    p.fillRect(box, colorOf(BACKGROUND_COLOR));
    p.setFont(font);
    p.setPen(colorOf(TEXT_COLOR));
    // The baseline is at the ascent, but never below the row's height.
    p.drawText(QPoint(box.left(), box.top() + std::min(fm.ascent(), height)), preedit_);
}

void EditorView::paintCaret(QPainter& p, const QImage& under) {
    // Clipped to the image, so copy only reads pixels that exist.
    const QRect r = visualCaretRect() & QRect(QPoint(0, 0), under.size());
    if (r.isEmpty()) return;
    // While composing, the caret is a solid block in the text colour instead of an inversion.
    if (!preedit_.isEmpty()) {
        p.fillRect(r, colorOf(TEXT_COLOR));
        return;
    }
    // The caret inverts the frame's pixels under it.
    QImage piece = under.copy(r);
    piece.invertPixels();
    p.drawImage(r.topLeft(), piece);
}

void EditorView::paintEvent(QPaintEvent* event) {
    painting_ = true;
    // The frame is only rebuilt after a relayout; blink repaints reuse the cached frame.
    if (frameDirty_) renderFrame();
    QPainter p(this);
    p.setClipRegion(event->region());
    const QRect area = textArea();
    const QRect r = event->rect() & area;
    // Only the requested part of the text area is copied from the frame.
    if (!r.isEmpty()) p.drawImage(r.topLeft(), frame_, r);
    // With both bars shown, the square between them belongs to neither bar nor the text area, so
    // it is filled here.
    if (vShown_ && hShown_) {
        const int ext = barExtent();
        p.fillRect(QRect(width() - ext, height() - ext, ext, ext), palette().window());
    }
    paintPreedit(p);
    if (caretShown()) paintCaret(p, frame_);
    // Cleared before queueProblems, which does nothing while painting_ is set.
    painting_ = false;
    queueProblems();
}

QImage EditorView::renderImage() {
    if (frameDirty_) renderFrame();
    QImage image = frame_.copy();
    QPainter p(&image);
    paintPreedit(p);
    if (caretShown()) {
        // The copy already holds the preedit, so the caret is drawn against what the image shows.
        const QImage under = image.copy();
        paintCaret(p, under);
    }
    return image;
}

// ---- messages ----

void EditorView::reportProblem(const QString& text) {
    // Outside painting the box is shown at once.
    if (!painting_) {
        plat::messageBox(text, plat::MB_OK);
        return;
    }
    problems_ << text;
}

void EditorView::flushProblems() {
    problemsQueued_ = false;
    // The list is emptied before any box opens, so a flush never shows a message twice.
    const QStringList texts = std::exchange(problems_, {});
    for (const QString& t : texts) plat::messageBox(t, plat::MB_OK);
}

}  // namespace pleko
