#include "tree/ui/tree_pane.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include "platform/core/cp932.h"
#include "platform/core/virtual_keys.h"

namespace pleko {

namespace {

int virtualKeyOf(int key) {
    switch (key) {
    case Qt::Key_Up: return plat::VK_UP;
    case Qt::Key_Down: return plat::VK_DOWN;
    case Qt::Key_Left: return plat::VK_LEFT;
    case Qt::Key_Right: return plat::VK_RIGHT;
    case Qt::Key_PageUp: return plat::VK_PRIOR;
    case Qt::Key_PageDown: return plat::VK_NEXT;
    case Qt::Key_Home: return plat::VK_HOME;
    case Qt::Key_End: return plat::VK_END;
    case Qt::Key_Backspace: return plat::VK_BACK;
    case Qt::Key_Plus: return plat::VK_ADD;
    case Qt::Key_Minus: return plat::VK_SUBTRACT;
    case Qt::Key_Asterisk: return plat::VK_MULTIPLY;
    default: return 0;
    }
}

}  // namespace

TreePane::TreePane(plat::TreeCtrl& tree, QWidget* parent)
    : QTreeView(parent), tree_(tree), adapter_(new TreeModelAdapter(tree, this)) {
    setObjectName(QStringLiteral("treePane"));
    adapter_->setBaseFont(font());
    setModel(adapter_);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAnimated(false);
    setRootIsDecorated(true);
    tree_.setTextMeasure([this](std::string_view text) { return fontMetrics().horizontalAdvance(plat::toQString(text)); });
    connect(adapter_, &TreeModelAdapter::resetDone, this, [this] {
        applyExpansion();
        applyScroll();
    });
    connect(adapter_, &TreeModelAdapter::expansionChanged, this,
            [this](plat::TreeItem item, bool expanded) { mirrorExpansion(item, expanded); });
    connect(adapter_, &TreeModelAdapter::viewChanged, this, [this] {
        setIndentation(tree_.indent());
        applyScroll();
        viewport()->update();
    });
    applyGeometry();
    applyExpansion();
}

TreePane::~TreePane() { tree_.setTextMeasure({}); }

void TreePane::applyGeometry() {
    const int height = std::max(fontMetrics().height() + 2, 16);
    if (tree_.itemHeight() != height) tree_.setItemHeight(height);
    setIndentation(tree_.indent());
    tree_.setClientSize(viewport()->size());
}

void TreePane::applyExpansion() {
    // One pass over the model's expanded items while the view's layout is still pending.
    mirroring_ = true;
    for (plat::TreeItem item = tree_.rootItem(); item;) {
        if (tree_.isExpanded(item) && tree_.hasChildren(item)) setExpanded(adapter_->indexOf(item), true);
        if (plat::TreeItem child = tree_.childItem(item)) {
            item = child;
            continue;
        }
        while (item && !tree_.nextSiblingItem(item)) item = tree_.parentItem(item);
        if (item) item = tree_.nextSiblingItem(item);
    }
    mirroring_ = false;
}

void TreePane::mirrorExpansion(plat::TreeItem item, bool expanded) {
    mirroring_ = true;
    setExpanded(adapter_->indexOf(item), expanded);
    mirroring_ = false;
    applyScroll();
}

void TreePane::applyScroll() {
    mirroring_ = true;
    verticalScrollBar()->setValue(tree_.scrollTop());
    mirroring_ = false;
}

void TreePane::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    if (!mirroring_ && dy != 0) tree_.setScrollTop(verticalScrollBar()->value());
}

void TreePane::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) tree_.mousePress(event->position().toPoint());
    event->accept();
}

void TreePane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) tree_.mouseDoubleClick(event->position().toPoint());
    event->accept();
}

void TreePane::keyPressEvent(QKeyEvent* event) {
    const int vk = virtualKeyOf(event->key());
    if (vk && tree_.keyDown(vk, event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    if (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        tree_.typeAhead(event->text());
        event->accept();
        return;
    }
    event->ignore();
}

void TreePane::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    tree_.setClientSize(viewport()->size());
}

void TreePane::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    tree_.setFocused(true);
}

void TreePane::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    tree_.setFocused(false);
}

}  // namespace pleko
