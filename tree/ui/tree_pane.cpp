/*
 * Shows the tree-control model in a QTreeView and hands user input back to the control instead of
 * letting the view act on it: the view's own selection, expansion and editing are off, while
 * mouse, key, focus, resize and scroll events become control calls. The adapter's signals mirror
 * the control's expansion, scroll position and look back into the view, and mirroring_ keeps
 * scrolls the pane applies itself from being written back. With an OutlineTree, a TreePaneInput
 * sees clicks and keys first, and the pane runs tree edits, icon, link-display and font commands
 * and builds the context menu.
 */
#include "tree/ui/tree_pane.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include "platform/core/cp932.h"
#include "platform/core/dialog_requests.h"
#include "platform/core/message_box.h"
#include "platform/core/services.h"
#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"
#include "tree/ui/tree_item_delegate.h"

namespace pleko {

namespace {

// Only keys the control or the input handle are mapped; any other key gives 0, which keyPressEvent
// treats as no virtual key.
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
    case Qt::Key_Shift: return plat::VK_SHIFT;
    case Qt::Key_Control: return plat::VK_CONTROL;
    default: return 0;
    }
}

}  // namespace

// This pane has no outline or input, so there are no marks, no tree undo keys and no tree-edit
// commands; the icon state is read from the control, a negative image list meaning icons off with
// set 0.
TreePane::TreePane(plat::TreeCtrl& tree, QWidget* parent)
    : QTreeView(parent), tree_(tree), adapter_(new TreeModelAdapter(tree, this)) {
    setUp();
    iconsOn_ = tree_.imageList() >= 0;
    iconSet_ = std::max(tree_.imageList(), 0);
}

TreePane::TreePane(OutlineTree& outline, QWidget* parent)
    : QTreeView(parent),
      tree_(outline.tree()),
      adapter_(new TreeModelAdapter(outline.tree(), this)),
      outline_(&outline),
      input_(std::make_unique<TreePaneInput>(outline)) {
    setUp();
    // Ctrl+Backspace and Ctrl+Home: the tree undo and redo commands, under their rules.
    input_->treeUndo = [this] { return runTreeEdit(*outline_, TreeEdit::Undo, readOnly()); };
    input_->treeRedo = [this] { return runTreeEdit(*outline_, TreeEdit::Redo, readOnly()); };
    // The outline pane fixes the control's colours to the pane constants, then pushes its icon
    // choice to the control.
    tree_.setBkColor(PANE_BACK_COLOUR);
    tree_.setTextColor(PANE_TEXT_COLOUR);
    applyIcons();
}

// Shared by both constructors; the text measure lets the control size labels with the pane's
// current font.
void TreePane::setUp() {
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
    setIconSize(QSize(plat::TreeCtrl::ICON_SIZE, plat::TreeCtrl::ICON_SIZE));
    setItemDelegate(new TreeItemDelegate(this));
    tree_.setTextMeasure([this](std::string_view text) { return fontMetrics().horizontalAdvance(plat::toQString(text)); });
    // A reset leaves the view's new indexes collapsed and at the top, so the control's expansion
    // and scroll are applied again.
    connect(adapter_, &TreeModelAdapter::resetDone, this, [this] {
        applyExpansion();
        applyScroll();
    });
    connect(adapter_, &TreeModelAdapter::expansionChanged, this,
            [this](plat::TreeItem item, bool expanded) { mirrorExpansion(item, expanded); });
    connect(adapter_, &TreeModelAdapter::viewChanged, this, [this] {
        setIndentation(tree_.indent());
        applyScroll();
        // Every selection move reports a view change too; the rows it changed and a scroll repaint
        // themselves, so the whole pane is repainted only when the look of every row changed.
        const ViewLook now = viewLook();
        if (now != shownLook_) {
            shownLook_ = now;
            viewport()->update();
        }
    });
    applyGeometry();
    applyExpansion();
}

TreePane::~TreePane() {
    // The control keeps the measure lambda, which captures this, so it is cleared before the pane
    // goes.
    tree_.setTextMeasure({});
    // The listener seat goes back to the outline before the model adapter lets go of the control.
    input_.reset();
}

// The settings whose change alters every row; the viewChanged handler compares them with
// shownLook_.
TreePane::ViewLook TreePane::viewLook() const {
    return {tree_.itemHeight(), tree_.indent(),   tree_.horizontalOffset(), tree_.style(),
            tree_.imageList(),  tree_.bkColor(),  tree_.textColor()};
}

// -1 tells the control to show no icons; iconSet_ keeps the chosen set, so turning icons back on
// restores it.
void TreePane::applyIcons() { tree_.setImageList(iconsOn_ ? iconSet_ : -1); }

void TreePane::setIconsShown(bool on) {
    iconsOn_ = on;
    applyIcons();
    // Only a set being shown is reported for storing; turning icons off leaves the stored set
    // alone.
    if (on && iconSetStored) iconSetStored(iconSet_);
}

void TreePane::setIconSet(int set) {
    iconSet_ = iconSetFromSetting(set);
    setIconsShown(true);
}

void TreePane::setLinkDisplay(bool on) {
    // Without an input the switch is only remembered in plainLinkDisplay_; with one it goes into
    // the look that colours the items.
    if (input_) input_->look().linkDisplay = on;
    else plainLinkDisplay_ = on;
    viewport()->update();
}

bool TreePane::linkDisplay() const { return input_ ? input_->look().linkDisplay : plainLinkDisplay_; }

void TreePane::setTextPaneFocused(bool focused) {
    if (input_) input_->look().textPaneFocused = focused;
    viewport()->update();
}

void TreePane::setTreeFont(const FontChoice& choice) {
    QFont font(choice.face);
    // The stored height is used as a pixel size by its magnitude, and 0 becomes 1.
    font.setPixelSize(std::max(std::abs(choice.height), 1));
    font.setWeight(QFont::Normal);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    adapter_->setBaseFont(font);
    applyGeometry();
    viewport()->update();
}

bool TreePane::chooseTreeFont(FontChoice& stored) {
    plat::FontRequest request;
    request.caption = QStringLiteral(u"項目名 書体選択");
    request.label = QStringLiteral(u"書体選択");
    request.sample = QStringLiteral(u"Aaあぁアァ亜宇");
    request.face = stored.face.isEmpty() ? font().family() : stored.face;
    request.pixelHeight = std::abs(stored.height);
    // A cancelled dialog, an empty face or a non-positive height leaves the stored choice
    // untouched and returns false.
    if (!plat::runDialog(request) || request.face.isEmpty() || request.pixelHeight <= 0) return false;
    const QString text = QStringLiteral(u"フォント名：%1\n\nサイズ：%2pt").arg(request.face).arg(request.points);
    plat::messageBoxOwned(nullptr, text, QStringLiteral(u"項目名 書体変更"), plat::MB_OK);
    stored.face = request.face;
    stored.height = std::abs(request.pixelHeight);
    stored.created = true;
    setTreeFont(stored);
    return true;
}

bool TreePane::readOnly() const { return menuConditions && menuConditions().readOnly; }

// True when the pane ran the id itself; tree edits need an outline and FONT needs a font store,
// otherwise they fall through to false.
bool TreePane::runCommand(int id) {
    if (const std::optional<TreeEdit> edit = treeEditOf(id); edit && outline_) {
        runTreeEdit(*outline_, *edit, readOnly());
        return true;
    }
    if (id == cmd::TREE_ICONS) {
        setIconsShown(!iconsOn_);
        return true;
    }
    if (id >= cmd::TREE_ICON_TYPE_1 && id <= cmd::TREE_ICON_TYPE_4) {
        setIconSet(id - cmd::TREE_ICON_TYPE_1);
        return true;
    }
    if (id == cmd::LINK_DISPLAY) {
        setLinkDisplay(!linkDisplay());
        return true;
    }
    if (id == cmd::FONT && treeFontStore) {
        chooseTreeFont(*treeFontStore);
        return true;
    }
    return false;
}

CommandState TreePane::commandState(int id) const {
    // Tree edits are enabled by canRunTreeEdit under the read-only rule; FONT with a store is
    // always enabled, and every other id, FONT without a store included, gets its state from
    // treeCommandState.
    if (const std::optional<TreeEdit> edit = treeEditOf(id); edit && outline_)
        return {true, canRunTreeEdit(*outline_, *edit, readOnly()), false};
    if (id == cmd::FONT && treeFontStore) return {true, true, false};
    return treeCommandState(id, iconsOn_, iconSet_, linkDisplay());
}

QMenu* TreePane::makeContextMenu(QWidget* parent) {
    // The outline's own enable flags and item count override the caller's conditions;
    // linkCopyPending is taken from the outline only when no caller supplies conditions.
    TreeMenuConditions conditions = menuConditions ? menuConditions() : TreeMenuConditions{};
    if (outline_) {
        const TreePaneState& state = outline_->state();
        conditions.linkCopyAllowed = state.linkCopyAllowed;
        conditions.moveAllowed = state.moveAllowed;
        conditions.itemCount = state.itemCount;
        if (!menuConditions) conditions.linkCopyPending = state.linkCopyPending;
    }
    auto* menu = new QMenu(parent);
    for (const res::MenuEntry& row : treeContextRows(conditions)) {
        QAction* action = menu->addAction(QString::fromUtf8(res::menuLabel(row).c_str()));
        action->setData(row.id);
        const int id = row.id;
        // Only the pane's own commands run from here; the tree commands not built yet are shown disabled.
        const CommandState state = commandState(id);
        action->setEnabled(state.handled && state.enabled);
        connect(action, &QAction::triggered, this, [this, id] {
            // A command the pane does not run itself goes to whoever listens to commandTriggered.
            if (!runCommand(id)) emit commandTriggered(id);
        });
    }
    return menu;
}

void TreePane::contextMenuEvent(QContextMenuEvent* event) {
    // The menu belongs to the selected item: a right click elsewhere shows nothing.
    const plat::TreeItem selected = tree_.selectedItem();
    // A menu opened from the keyboard skips the hit test and belongs to the selected item.
    if (event->reason() == QContextMenuEvent::Mouse && tree_.hitTest(event->pos()).item != selected) return;
    if (!selected) return;
    // The menu is owned here and deleted once exec returns, after any triggered action has run.
    std::unique_ptr<QMenu> menu(makeContextMenu(this));
    menu->exec(event->globalPos());
}

void TreePane::applyGeometry() {
    // Font height plus 2, at least 16: a 13-pixel font gives 16 rows, an 18-pixel font gives 20.
    const int height = std::max(fontMetrics().height() + 2, 16);
    if (tree_.itemHeight() != height) tree_.setItemHeight(height);
    setIndentation(tree_.indent());
    // The control gets the viewport's size, which leaves out the scroll bars and frame.
    tree_.setClientSize(viewport()->size());
}

void TreePane::applyExpansion() {
    // One pass over the model's expanded items while the view's layout is still pending.
    mirroring_ = true;
    // Depth-first walk in document order: go to the first child, else climb to the nearest item
    // with a next sibling; the walk ends when it climbs past the top.
    for (plat::TreeItem item = tree_.rootItem(); item;) {
        // Only items with children are expanded in the view, but the walk also enters the children
        // of collapsed items.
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
    // Any scroll caused by setExpanded is kept from the control; the control's own scroll position
    // is applied afterwards.
    setExpanded(adapter_->indexOf(item), expanded);
    mirroring_ = false;
    applyScroll();
}

void TreePane::applyScroll() {
    mirroring_ = true;
    // The control's scroll top and the bar's value share one unit, since each is written into the
    // other.
    verticalScrollBar()->setValue(tree_.scrollTop());
    mirroring_ = false;
}

void TreePane::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    // Only scrolls the pane did not apply itself reach the control, and only vertical ones.
    if (!mirroring_ && dy != 0) tree_.setScrollTop(verticalScrollBar()->value());
}

void TreePane::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        if (input_) {
            const Qt::KeyboardModifiers mods = event->modifiers();
            input_->setHeld(mods & Qt::ControlModifier, mods & Qt::ShiftModifier);
            const plat::TreeHitResult hit = tree_.hitTest(point);
            // A click in the row's indent, on the label or right of it counts as on the item;
            // anywhere else the input is told of no item.
            const bool onRow = hit.item && (hit.flags & (plat::THT_ONITEM | plat::THT_ONITEMRIGHT | plat::THT_ONITEMINDENT));
            if (input_->leftClick(onRow ? hit.item : plat::TREE_NULL)) {
                event->accept();
                return;
            }
        }
        // A click right of a label selects its row, as a click on the label does.
        const plat::TreeHitResult hit = tree_.hitTest(point);
        if (hit.item && (hit.flags & plat::THT_ONITEMRIGHT)) tree_.selectItem(hit.item, plat::TreeCause::Mouse);
        else tree_.mousePress(point);
    }
    // Every press is accepted, right and middle ones included, so the view's default press
    // handling never runs.
    event->accept();
}

void TreePane::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double clicks go to the control only; the view's expand-on-double-click is off.
    if (event->button() == Qt::LeftButton) tree_.mouseDoubleClick(event->position().toPoint());
    event->accept();
}

void TreePane::keyPressEvent(QKeyEvent* event) {
    const int vk = virtualKeyOf(event->key());
    if (input_ && vk) {
        // The held flags only gain from this event's modifiers here; the next key release clears
        // both.
        input_->setHeld(input_->ctrlHeld() || (event->modifiers() & Qt::ControlModifier),
                        input_->shiftHeld() || (event->modifiers() & Qt::ShiftModifier));
        if (input_->keyDown(vk)) {
            event->accept();
            return;
        }
        // With an input, a bare Ctrl or Shift press is swallowed once recorded, so the control
        // never sees it.
        if (vk == plat::VK_SHIFT || vk == plat::VK_CONTROL) {
            event->accept();
            return;
        }
    }
    if (vk && tree_.keyDown(vk, event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    // Printable text without Ctrl goes to the control's type-ahead; a key with neither a virtual
    // key nor text is ignored, so it passes to the parent.
    if (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        tree_.typeAhead(event->text());
        event->accept();
        return;
    }
    event->ignore();
}

void TreePane::keyReleaseEvent(QKeyEvent* event) {
    // Any release clears both held flags, even that of an unrelated key while Ctrl stays down.
    if (input_) input_->keyUp();
    QTreeView::keyReleaseEvent(event);
}

void TreePane::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // Sent after the base class has resized the viewport, so the control gets the new size.
    tree_.setClientSize(viewport()->size());
}

void TreePane::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    tree_.setFocused(true);
}

void TreePane::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    // A menu opening (the menu bar's or the context menu) leaves the pane its focus and its marks.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason) return;
    tree_.setFocused(false);
}

}  // namespace pleko
