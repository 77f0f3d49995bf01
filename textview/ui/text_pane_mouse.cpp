// TextPane: the mouse, auto-scroll and the context menu.
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/core/services.h"
#include "resources/command_ids.h"
#include "resources/menu_table.h"
#include "textview/drag_move.h"
#include "textview/ui/text_pane.h"

namespace pleko {

PointHit TextPane::hitAt(const QPoint& p) {
    EditEngine* e = model().engine();
    const ScreenLayout& layout = model().layout();
    const ViewGeometry& g = layout.geometry();
    PointGeometry pg;
    pg.gutter = g.gutter;
    pg.top = g.top;
    pg.rowHeight = g.rowHeight;
    // The column scroll is converted to pixels, e.g. 5 columns at cw 8 gives 40.
    pg.horizontalPixels = layout.horizontalScroll() * g.cw;
    const RowWalker rows(e->buffer(), e->rules());
    return positionAtPoint(rows, e->viewport(), pg, p.x(), p.y());
}

bool TextPane::inTextArea(const QPoint& p) const {
    const ViewGeometry& g = model().layout().geometry();
    // The text area excludes everything above g.top.
    return textArea().contains(p) && p.y() >= g.top;
}

int TextPane::foldStripLine(const QPoint& p, bool firstRow) const {
    if (!model().foldsOn()) return -1;
    const ScreenLayout& layout = model().layout();
    const ViewGeometry& g = layout.geometry();
    // The strip is the FOLD_STRIP_WIDTH pixels just left of the gutter's edge; rowHeight <= 0
    // returns -1 before the division below.
    if (p.x() < g.gutter - FOLD_STRIP_WIDTH || p.x() >= g.gutter || p.y() < g.top || g.rowHeight <= 0) return -1;
    const int i = (p.y() - g.top) / g.rowHeight;
    const std::vector<ScreenRow>& rows = layout.rows();
    // Rows past the visible or laid-out rows, and rows with ln < 0, belong to no line.
    if (i >= g.visibleRows || i >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(i)].ln < 0) return -1;
    const ScreenRow& row = rows[static_cast<size_t>(i)];
    // A row is its line's first when the row above shows another line; the top row has none above,
    // so it counts as first when it starts at offset 0 or heads a fold.
    const bool first = i == 0 ? row.stOfs == 0 || row.headsFold : rows[static_cast<size_t>(i) - 1].ln != row.ln;
    return !firstRow || first ? row.ln : -1;
}

void TextPane::hoverFoldStrip(const QPoint& p) {
    if (!model().foldsOn()) return;
    FoldState& folds = model().folds();
    const int line = foldStripLine(p, false);
    const FoldRegion* region = line >= 0 ? folds.regionAround(line) : nullptr;
    const int first = region ? region->startLine : -1;
    // The highlight and refresh change only when the lit region changes, compared by its start
    // line.
    if (first == hoveredRegion_) return;
    hoveredRegion_ = first;
    folds.setHighlight(region);
    model().refresh();
}

bool TextPane::onSelection(const PointHit& hit) {
    EditEngine* e = model().engine();
    // An empty selection, or a point in the left margin, never counts as on the selection.
    return e && e->hasSelection() && !e->selection().empty() && !hit.leftMargin &&
           e->selectionContains(hit.position, hit.column);
}

void TextPane::mousePressEvent(QMouseEvent* event) {
    EditEngine* e = model().engine();
    const QPoint p = event->position().toPoint();
    if (!e || !inTextArea(p)) return;
    // The controller syncs before the hit test so the hit uses the current layout.
    controller_->sync();
    const PointHit hit = hitAt(p);
    // A right press starts a copy drag only on the selection; otherwise nothing happens until the
    // release.
    if (event->button() == Qt::RightButton) {
        if (onSelection(hit)) {
            dragState_ = DragState::CopySelection;
            setCursor(Qt::DragCopyCursor);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    controller_->host().textPressed();
    if (const int line = foldStripLine(p, true); line >= 0) {
        // The strip beside a region's first row toggles it; elsewhere on the strip nothing happens.
        if (controller_->toggleFold(line)) {
            // -2 matches neither a region's start line nor -1, so the hover update below always
            // relights after the fold changed.
            hoveredRegion_ = -2;
            hoverFoldStrip(p);
        }
        return;
    }
    leftDown_ = true;
    lineDrag_ = false;
    if (hit.leftMargin) {
        // A margin press selects the whole line, and later moves extend from it.
        lineDrag_ = true;
        model().command([&hit](EditEngine& engine) {
            engine.selectLine(hit.position.line);
            return true;
        });
        return;
    }
    if (onSelection(hit)) {
        // A left press on the selection starts a move drag instead of placing the caret.
        dragState_ = DragState::MoveSelection;
        setCursor(Qt::DragMoveCursor);
        return;
    }
    dragState_ = DragState::None;
    // The press time starts the wait before a drag begins a selection.
    lastCellTick_ = plat::tickMs();
    model().command([&hit](EditEngine& engine) {
        engine.cancelSelection();
        engine.setCaret(hit.position);
        return true;
    });
}

void TextPane::dragTo(const QPoint& p) {
    const PointHit hit = hitAt(p);
    const bool fixedPitch = !model().layout().font().proportional();
    model().command([&](EditEngine& e) {
        if (lineDrag_) {
            // A line drag extends the selection to the point at once, with no wait.
            e.selectTo(hit.position);
            e.setCaret(hit.position);
            e.keepCaretVisible();
            return true;
        }
        const TextPosition before = e.caret();
        // A move that stays in the caret's cell changes nothing.
        if (hit.position == before) return false;
        const int rowBefore = e.caretPlace().row;
        e.setCaret(hit.position);
        if (!e.hasSelection()) {
            // A selection starts only after a pause: the caret entering another cell more than 100 ms after
            // the previous such step (or the press) anchors it where the caret was.
            const int64_t now = plat::tickMs();
            if (now - lastCellTick_ > DRAG_SELECT_DELAY_MS) {
                e.selectFrom(before);
                // With a fixed-pitch font, a first step that changes the row switches to a box
                // selection, which then passes the column.
                if (fixedPitch && e.caretPlace().row != rowBefore) e.setColumnMode(true);
                e.selectTo(hit.position, e.selection().columnMode() ? hit.column : -1);
            }
            // Only steps before a selection exists update the tick, so each one restarts the wait:
            // cells entered at 0, 60 and 120 ms never select, but a step at 250 ms (130 ms after
            // the last) does.
            lastCellTick_ = now;
        } else {
            e.selectTo(hit.position, e.selection().columnMode() ? hit.column : -1);
        }
        e.keepCaretVisible();
        return true;
    });
}

void TextPane::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (ignoreNextMove_) {
        // The move right after a double click is dropped so it cannot drag the word selection.
        ignoreNextMove_ = false;
        return;
    }
    if (!model().engine()) return;
    // Without a left press from this pane, moves only update the fold hover and the cursor.
    if (!(event->buttons() & Qt::LeftButton) || !leftDown_) {
        hoverFoldStrip(p);
        updateCursorShape(p);
        return;
    }
    // A move drag leaves the text alone until the release.
    if (dragState_ == DragState::MoveSelection) return;
    dragTo(p);
    updateAutoScroll(p);
}

void TextPane::mouseReleaseEvent(QMouseEvent* event) {
    EditEngine* e = model().engine();
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        leftDown_ = false;
        lineDrag_ = false;
        stopAutoScroll();
        controller_->host().clearHitAnchor();
        if (dragState_ == DragState::MoveSelection && e && inTextArea(p)) {
            const PointHit hit = hitAt(p);
            // Dropping on the selection, in the margin or on a read-only document does nothing;
            // false here moves the text, true below copies it.
            if (!hit.leftMargin && !onSelection(hit) && controller_->editable()) {
                if (model().command([&hit](EditEngine& engine) { return dropSelection(engine, hit.position, hit.column, false); }))
                    controller_->host().textModified();
            }
        }
        dragState_ = DragState::None;
        updateCursorShape(p);
        return;
    }
    if (event->button() != Qt::RightButton) return;
    // The state is cleared before updateCursorShape so the cursor leaves the drag shape.
    const DragState state = dragState_;
    dragState_ = DragState::None;
    updateCursorShape(p);
    if (state == DragState::CopySelection && e && inTextArea(p)) {
        const PointHit hit = hitAt(p);
        // A copy drop outside the selection consumes the release even when nothing is copied; on
        // the selection or outside the text the context menu opens instead.
        if (!hit.leftMargin && !onSelection(hit)) {
            if (controller_->editable() &&
                model().command([&hit](EditEngine& engine) { return dropSelection(engine, hit.position, hit.column, true); }))
                controller_->host().textModified();
            return;
        }
    }
    showContextMenu(event->globalPosition().toPoint());
}

void TextPane::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !model().engine() || !inTextArea(p)) return;
    if (foldStripLine(p, false) >= 0) return;  // the press toggled already
    const PointHit hit = hitAt(p);
    if (hit.leftMargin) return;
    // The double click ends the left press, so later moves do not drag.
    leftDown_ = false;
    // A double click on the mark of a collapsed fold expands it.
    if (const CollapsedFold* fold = model().foldsOn() ? model().folds().collapsedAt(hit.position.line) : nullptr;
        fold && hit.position.offset > fold->headEndOfs) {
        // Only clicks past the fold's head, offset > headEndOfs, hit the collapsed mark.
        controller_->expandFold(hit.position.line);
        ignoreNextMove_ = true;
        return;
    }
    model().command([&hit](EditEngine& e) { return e.selectWordAt(hit.position); });
    ignoreNextMove_ = true;
}

void TextPane::wheelEvent(QWheelEvent* event) {
    // The wheel is swallowed while the assist popup is shown.
    if (controller_->host().assistPopupShown()) {
        event->accept();
        return;
    }
    EditorView::wheelEvent(event);
}

void TextPane::hideEvent(QHideEvent* event) {
    // Hiding ends any press, drag and auto-scroll, since the release may never arrive.
    leftDown_ = false;
    dragState_ = DragState::None;
    stopAutoScroll();
    EditorView::hideEvent(event);
}

void TextPane::updateAutoScroll(const QPoint& p) {
    EditEngine* e = model().engine();
    const ViewGeometry& g = model().layout().geometry();
    int direction = 0;
    // Auto-scroll only when the document has more lines than fit. E.g. top 20, rowHeight 16 and 30
    // rows: y < 28 scrolls up and y > 500 scrolls down.
    if (e && e->buffer().lineCount() > g.visibleRows) {
        if (p.y() < g.top + g.rowHeight / 2) direction = -1;
        else if (p.y() > g.top + g.visibleRows * g.rowHeight) direction = 1;
    }
    // The timer is only reset when the direction changes, so staying in a zone keeps its interval.
    if (direction == scrollDirection_) return;
    scrollDirection_ = direction;
    if (direction == 0) plat::killTimer(this, AUTOSCROLL_TIMER);
    else plat::setTimer(this, AUTOSCROLL_TIMER, direction < 0 ? AUTOSCROLL_UP_MS : AUTOSCROLL_DOWN_MS);
}

void TextPane::stopAutoScroll() {
    scrollDirection_ = 0;
    plat::killTimer(this, AUTOSCROLL_TIMER);
}

void TextPane::onTimer(int id) {
    if (id != AUTOSCROLL_TIMER) return;
    // A tick after the press ended or with no direction stops the timer.
    if (!leftDown_ || scrollDirection_ == 0 || !model().engine()) {
        stopAutoScroll();
        return;
    }
    // Each tick scrolls two rows.
    const int rows = 2 * scrollDirection_;
    model().command([rows, this](EditEngine& e) {
        // Scrolling up from the document's first row changes nothing.
        if (rows < 0 && e.viewport().top == RowStart{0, 0}) return false;
        e.scrollView(rows);
        // The caret moves by the same rows, and an existing selection follows it.
        e.caretRows(rows);
        if (e.hasSelection()) e.selectTo(e.caret());
        e.keepCaretVisible();
        return true;
    });
}

void TextPane::updateCursorShape(const QPoint& p) {
    // The wait cursor wins over every other shape while loading.
    if (loading_) {
        setCursor(Qt::WaitCursor);
        return;
    }
    if (controller_->host().assistPopupShown() || !model().engine()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (dragState_ == DragState::MoveSelection) {
        setCursor(Qt::DragMoveCursor);
        return;
    }
    if (dragState_ == DragState::CopySelection) {
        setCursor(Qt::DragCopyCursor);
        return;
    }
    if (!inTextArea(p)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    const bool over = onSelection(hitAt(p));
    // Only here is OverSelection set; each earlier return leaves dragState_ as it was.
    dragState_ = over ? DragState::OverSelection : DragState::None;
    setCursor(over ? Qt::ArrowCursor : Qt::IBeamCursor);
}

std::unique_ptr<QMenu> TextPane::buildContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const EditEngine* e = model().engine();
    const bool selected = e && e->hasSelection() && !e->selection().empty();
    for (const res::MenuEntry& row : res::menuRows(res::TEXT_CONTEXT_MENU)) {
        // Entries flagged for a selection are left out when nothing is selected.
        if ((row.flags & res::WITH_SELECTION_ONLY) && !selected) continue;
        QAction* action = menu->addAction(QString::fromUtf8(res::menuLabel(row)));
        action->setData(row.id);
        // Every entry shown is enabled by its command's current state.
        action->setEnabled(controller_->commandState(row.id).enabled);
    }
    return menu;
}

void TextPane::showContextMenu(const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu = buildContextMenu();
    int id = 0;
    if (menuRunner_) {
        // A runner set by setMenuRunner replaces exec and returns the id itself.
        id = menuRunner_(*menu, globalPos);
    } else if (QAction* chosen = menu->exec(globalPos)) {
        id = chosen->data().toInt();
    }
    // 0 means no choice, so nothing runs.
    if (id != 0) controller_->runCommand(id);
}

}  // namespace pleko
