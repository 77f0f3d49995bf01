#pragma once
// TreeModelAdapter: a QAbstractItemModel over the tree-control model, so a QTreeView can show it. The
// tree-control model stays the only truth; the adapter mirrors its structure (the internal pointer of
// an index is the item's handle) and reports its changes as model signals. A batch in the tree-control
// model (a whole build) is one model reset; resetDone() then lets the view re-apply expansion.
// Icons (DecorationRole) come from the control's image list (the icon set, -1 none) and the item's
// image, or its selected image while selected. Colours are the control's custom-draw colours.
// Cost: index/parent/rowCount are O(1); data() decodes the item's text on every call (visible rows only).
#include <QAbstractItemModel>
#include <QFont>
#include <QPixmap>
#include <array>
#include <memory>
#include <vector>

#include "platform/core/tree_ctrl.h"

namespace pleko {

class TreeModelAdapter : public QAbstractItemModel {
    Q_OBJECT
public:
    // Registers itself as the control's observer; the control must outlive it.
    explicit TreeModelAdapter(plat::TreeCtrl& tree, QObject* parent = nullptr);
    ~TreeModelAdapter() override;

    plat::TreeCtrl& tree() const { return tree_; }
    QModelIndex indexOf(plat::TreeItem item) const;
    plat::TreeItem itemOf(const QModelIndex& index) const;
    void setBaseFont(const QFont& font) { baseFont_ = font; }
    const QFont& baseFont() const { return baseFont_; }
    // Image `image` (0..9) of icon set `set` (0..3); a null pixmap when out of range. Strips load once.
    QPixmap treeIcon(int set, int image) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The model was reset (a build): the view re-applies expansion, scroll position and selection.
    void resetDone();
    void expansionChanged(plat::TreeItem item, bool expanded);
    // Scroll offset, item height, indent, colours or styles changed.
    void viewChanged();

private:
    class Bridge;
    friend class Bridge;
    plat::TreeCtrl& tree_;
    std::unique_ptr<Bridge> bridge_;
    QFont baseFont_;
    mutable std::array<std::vector<QPixmap>, 4> icons_;
};

}  // namespace pleko
