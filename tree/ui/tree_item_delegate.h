#pragma once
// TreeItemDelegate: draws a tree row the way the pane's items look: icon and text as usual, the
// item's background colour only behind its label (not under the icon or the rest of the row), and no
// style selection, hover or focus frame (the selection is drawn from the model's colours).
#include <QStyledItemDelegate>

namespace pleko {

class TreeItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace pleko
