// EditorView: text, engine commands, layout and painting.
#include "editor/ui/editor_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "editor/caret_layout.h"
#include "editor/cell_pass.h"
#include "editor/scroll_bars.h"
#include "editor/selection_source.h"
#include "editor/render_colors.h"
#include "editor/ui/colorref.h"
#include "platform/core/message_box.h"

namespace pleko {

EditorView::EditorView(QWidget* parent)
    : QWidget(parent), painter_(fonts_), vbar_(new QScrollBar(Qt::Vertical, this)), hbar_(new QScrollBar(Qt::Horizontal, this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    vbar_->hide();
    hbar_->hide();
    vbar_->installEventFilter(this);
    hbar_->installEventFilter(this);
    vAdapter_ = std::make_unique<ScrollBarAdapter>(vbar_, [this](ScrollAction a, int pos) { verticalAction(a, pos); });
    hAdapter_ = std::make_unique<ScrollBarAdapter>(hbar_, [this](ScrollAction a, int pos) { horizontalAction(a, pos); });
    layout_.setFontMetrics(fonts_.textMetrics(), &fonts_.lineNumberMetrics());
}

EditorView::~EditorView() = default;

// ---- text ----

void EditorView::setBuffer(LineBuffer* buffer) {
    engineSelection_.reset();
    engine_.reset();
    layout_.setText(nullptr);
    text_.reset();
    buffer_ = buffer;
    if (buffer_) {
        text_ = std::make_unique<LineBufferText>(*buffer_);
        engine_ = std::make_unique<EditEngine>(*buffer_);
        engineSelection_ = std::make_unique<SelectionSource>(*engine_);
    }
    textReplaced();
}

void EditorView::textReplaced() {
    layout_.setText(text_.get());
    if (buffer_) {
        revisionSeen_ = buffer_->revision();
        linesSeen_ = buffer_->lineCount();
    }
    if (engine_) {
        engine_->cancelSelection();
        engine_->setCaret({0, 0});
        engine_->viewport().top = {0, 0};
        engine_->viewport().horizontal = 0;
    }
    caretSeen_ = {-1, -1};
    refresh();
}

void EditorView::catchUpWithBuffer() {
    if (!buffer_ || buffer_->revision() == revisionSeen_) return;
    // Changed without a word to the view: measure every line again (the top keeps its place).
    layout_.textChanged(0, linesSeen_, buffer_->lineCount());
    revisionSeen_ = buffer_->revision();
    linesSeen_ = buffer_->lineCount();
    if (engine_) engine_->viewport().top = layout_.top();
}

void EditorView::syncEdits(int linesBefore) {
    if (!buffer_ || buffer_->revision() == revisionSeen_) return;
    const LineBuffer::ChangedLines c = buffer_->lastChangedLines();
    const int after = buffer_->lineCount();
    const int newCount = c.last - c.first + 1;
    const int oldCount = newCount - (after - linesBefore);
    if (c.first <= c.last && oldCount >= 0 && linesBefore == linesSeen_) layout_.textChanged(c.first, oldCount, newCount);
    else layout_.textChanged(0, linesSeen_, after);
    revisionSeen_ = buffer_->revision();
    linesSeen_ = after;
}

bool EditorView::command(const std::function<bool(EditEngine&)>& run) {
    if (!engine_) return false;
    catchUpWithBuffer();
    const int before = buffer_->lineCount();
    buffer_->beginEdit();
    const bool result = run(*engine_);
    buffer_->endEdit();
    syncEdits(before);
    pullViewport();
    refresh();
    return result;
}

void EditorView::linesChanged(int first, int oldCount, int newCount) {
    if (!buffer_) return;
    layout_.textChanged(first, oldCount, newCount);
    revisionSeen_ = buffer_->revision();
    linesSeen_ = buffer_->lineCount();
    if (engine_) engine_->viewport().top = layout_.top();
    refresh();
}

void EditorView::setTopRow(int64_t row) {
    if (!engine_) return;
    catchUpWithBuffer();
    const QRect area = textArea();
    layout_.setClientSize(area.width(), area.height());
    layout_.layoutFromRow(row);
    engine_->viewport().top = layout_.top();
    refresh();
}

// ---- appearance ----

void EditorView::setTextFont(const plat::FontSpec& fontSpec) {
    fonts_.setTextFont(fontSpec);
    layout_.setFontMetrics(fonts_.textMetrics(), &fonts_.lineNumberMetrics());
    refresh();
    updateInputMethod();
}

void EditorView::setLayoutSettings(const LayoutSettings& settings) {
    layout_.setSettings(settings);
    refresh();
}

void EditorView::setRenderOptions(const RenderOptions& options) {
    const int caretColumn = options_.caretColumn;
    options_ = options;
    options_.caretColumn = caretColumn;
    refresh();
}

void EditorView::setRenderHooks(const RenderHooks& hooks) {
    hooks_ = hooks;
    refresh();
}

// ---- layout ----

void EditorView::pushViewport() {
    if (engine_) syncFromLayout(*engine_, layout_);
}

void EditorView::pullViewport() {
    if (engine_) applyToLayout(*engine_, layout_);
}

void EditorView::refresh() {
    relayout();
    update();
}

void EditorView::relayout() {
    catchUpWithBuffer();
    const bool hasText = buffer_ && buffer_->lineCount() > 0;
    // The bars take room from the text area; settleLayout decides them in at most one extra layout.
    const int ext = barExtent();
    BarsShown bars;
    if (hasText) {
        bars = settleLayout(layout_, PaneArea{width(), height(), ext, ext}, BarsShown{vShown_, hShown_});
    } else {
        layout_.setClientSize(width(), height());
    }
    const ScrollBarState vertical = hasText ? layout_.verticalBar() : ScrollBarState{};
    const ScrollBarState horizontal = hasText ? layout_.horizontalBar() : ScrollBarState{};
    if (bars.vertical != vShown_ || bars.horizontal != hShown_) {
        vShown_ = bars.vertical;
        hShown_ = bars.horizontal;
        vbar_->setVisible(vShown_);
        hbar_->setVisible(hShown_);
    }
    vAdapter_->setState(vertical);
    hAdapter_->setState(horizontal);
    placeBars();
    pushViewport();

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
        computeCaret();
        frameDirty_ = true;
        return;
    }
    effectiveHooks_ = hooks_;
    if (!effectiveHooks_.selection) effectiveHooks_.selection = engineSelection_.get();
    // The ruler marks the caret's column while the caret is on screen.
    options_.caretColumn = -1;
    const TextPosition caret = engine_->caret();
    const int row = layout_.screenRowOf(caret.line, caret.offset);
    if (row >= 0 && row < layout_.geometry().visibleRows)
        options_.caretColumn = layout_.displayColumn(caret.line, layout_.rows()[row].stOfs, caret.offset);
    fillCells(layout_, effectiveHooks_, options_);
    buildDisplayList(layout_, effectiveHooks_, options_, list_);
    computeCaret();
    frameDirty_ = true;
}

void EditorView::computeCaret() {
    QRect rect;
    const ViewGeometry& g = layout_.geometry();
    if (engine_ && buffer_ && buffer_->lineCount() > 0 && g.valid()) {
        const TextPosition caret = engine_->caret();
        const int r = layout_.screenRowOf(caret.line, caret.offset);
        if (r >= 0 && r < g.visibleRows) {
            const ScreenRow& row = layout_.rows()[r];
            int x = -1;
            const size_t guess = static_cast<size_t>(std::max(0, caret.offset - row.stOfs));
            if (guess < row.cells.size() && row.cells[guess].ln == caret.line && row.cells[guess].ofs == caret.offset)
                x = row.cells[guess].x;
            for (size_t i = 0; x < 0 && i < row.cells.size(); ++i)
                if (row.cells[i].ln == caret.line && row.cells[i].ofs == caret.offset) x = row.cells[i].x;
            if (x < 0) x = layout_.pixelX(caret.line, row.stOfs, caret.offset);
            const int px = x + list_.gutter - list_.scrollPixels;
            const int py = g.top + r * g.rowHeight;
            const int width = macroRecording_ ? 5 : (engine_->insertMode() ? 2 : std::max(1, g.cw - 2));
            if (px >= list_.gutter && px < layout_.clientWidth()) rect = QRect(px, py, width, layout_.font().fontHeight());
        }
    }
    const TextPosition caret = engine_ ? engine_->caret() : TextPosition{-1, -1};
    const bool moved = rect != caretRect_ || !(caret == caretSeen_);
    if (rect != caretRect_) {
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
    const bool wasPainting = std::exchange(painting_, true);
    const QRect area = textArea();
    const QSize size = area.size().expandedTo(QSize(1, 1));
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
    if (painting_ || problems_.isEmpty() || problemsQueued_) return;
    problemsQueued_ = true;
    QMetaObject::invokeMethod(this, &EditorView::flushProblems, Qt::QueuedConnection);
}

void EditorView::paintOverlay(QPainter&) {}

QRect EditorView::visualCaretRect() const {
    if (preedit_.isEmpty() || caretRect_.isEmpty()) return caretRect_;
    const QFontMetrics fm(fonts_.text(0));
    return caretRect_.translated(fm.horizontalAdvance(preedit_.left(preeditCursor_)), 0);
}

void EditorView::paintPreedit(QPainter& p) {
    if (preedit_.isEmpty() || caretRect_.isEmpty()) return;
    const QFont& font = fonts_.text(FONT_UNDERLINE);
    const QFontMetrics fm(font);
    const int height = layout_.font().fontHeight();
    const QRect box(caretRect_.left(), caretRect_.top(), fm.horizontalAdvance(preedit_), height);
    p.fillRect(box, colorOf(BACKGROUND_COLOR));
    p.setFont(font);
    p.setPen(colorOf(TEXT_COLOR));
    p.drawText(QPoint(box.left(), box.top() + std::min(fm.ascent(), height)), preedit_);
}

void EditorView::paintCaret(QPainter& p, const QImage& under) {
    const QRect r = visualCaretRect() & QRect(QPoint(0, 0), under.size());
    if (r.isEmpty()) return;
    if (!preedit_.isEmpty()) {
        p.fillRect(r, colorOf(TEXT_COLOR));
        return;
    }
    QImage piece = under.copy(r);
    piece.invertPixels();
    p.drawImage(r.topLeft(), piece);
}

void EditorView::paintEvent(QPaintEvent* event) {
    painting_ = true;
    if (frameDirty_) renderFrame();
    QPainter p(this);
    p.setClipRegion(event->region());
    const QRect area = textArea();
    const QRect r = event->rect() & area;
    if (!r.isEmpty()) p.drawImage(r.topLeft(), frame_, r);
    if (vShown_ && hShown_) {
        const int ext = barExtent();
        p.fillRect(QRect(width() - ext, height() - ext, ext, ext), palette().window());
    }
    paintPreedit(p);
    if (caretShown()) paintCaret(p, frame_);
    painting_ = false;
    queueProblems();
}

QImage EditorView::renderImage() {
    if (frameDirty_) renderFrame();
    QImage image = frame_.copy();
    QPainter p(&image);
    paintPreedit(p);
    if (caretShown()) {
        const QImage under = image.copy();
        paintCaret(p, under);
    }
    return image;
}

// ---- messages ----

void EditorView::reportProblem(const QString& text) {
    if (!painting_) {
        plat::messageBox(text, plat::MB_OK);
        return;
    }
    problems_ << text;
}

void EditorView::flushProblems() {
    problemsQueued_ = false;
    const QStringList texts = std::exchange(problems_, {});
    for (const QString& t : texts) plat::messageBox(t, plat::MB_OK);
}

}  // namespace pleko
