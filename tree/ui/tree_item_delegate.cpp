/*
 * Paints a tree row through the style's own item drawing after stripping its selected, hover and
 * focus states, and paints the model's background brush itself, over the label's width only
 * instead of the whole row.
 */
#include "tree/ui/tree_item_delegate.h"

#include <QApplication>
#include <QPainter>

#include "platform/core/tree_ctrl.h"

namespace pleko {

void TreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
    const QBrush background = opt.backgroundBrush;
    opt.backgroundBrush = Qt::NoBrush;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // Label width is the text advance plus the control's label padding on both sides and two
    // pixels, clipped to the text rectangle.
    const int width = opt.fontMetrics.horizontalAdvance(opt.text) + 2 * plat::TreeCtrl::LABEL_PADDING + 2;
    if (background.style() != Qt::NoBrush)
        painter->fillRect(QRect(text.left(), opt.rect.top(), std::min(width, text.width()), opt.rect.height()), background);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

}  // namespace pleko
