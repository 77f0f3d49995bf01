#pragma once
// TreePane: the tree pane widget, a QTreeView over the tree-control model (through TreeModelAdapter).
// The model is the only truth: the view does not expand, select or scroll on its own; clicks, keys and
// scrolling become model calls, and the view mirrors the model's expansion, scroll offset and geometry
// (uniform rows of the model's item height, so visualRect matches the model's item rectangles). After
// each model reset (a build) the expanded items are re-applied in one pass, then the scroll position.
#include <QTreeView>

#include "platform/core/tree_ctrl.h"
#include "tree/ui/tree_model_adapter.h"

namespace pleko {

class TreePane : public QTreeView {
    Q_OBJECT
public:
    // tree must outlive the pane.
    explicit TreePane(plat::TreeCtrl& tree, QWidget* parent = nullptr);
    ~TreePane() override;

    plat::TreeCtrl& treeCtrl() const { return tree_; }
    TreeModelAdapter& adapter() const { return *adapter_; }
    QModelIndex indexOf(plat::TreeItem item) const { return adapter_->indexOf(item); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyGeometry();
    void applyExpansion();
    void applyScroll();
    void mirrorExpansion(plat::TreeItem item, bool expanded);

    plat::TreeCtrl& tree_;
    TreeModelAdapter* adapter_;
    bool mirroring_ = false;
};

}  // namespace pleko
