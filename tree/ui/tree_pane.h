#pragma once
// TreePane: the tree pane widget, a QTreeView over the tree-control model (through TreeModelAdapter).
// The model is the only truth: the view does not expand, select or scroll on its own; clicks, keys and
// scrolling become model calls, and the view mirrors the model's expansion, scroll offset and geometry
// (uniform rows of the model's item height, so visualRect matches the model's item rectangles). After
// each model reset (a build) the expanded items are re-applied in one pass, then the scroll position.
// A pane made over an OutlineTree also marks siblings on Ctrl/Shift clicks, answers its own keys,
// colours the items (selection, marks, focus, link display), shows the icon set and the tree font, and
// opens the context menu of the selected item. Rows are drawn by TreeItemDelegate.
#include <QTreeView>
#include <functional>
#include <memory>

#include "document/view_options.h"
#include "platform/core/tree_ctrl.h"
#include "tree/outline_tree.h"
#include "tree/tree_pane_input.h"
#include "tree/ui/tree_model_adapter.h"
#include "tree/ui/tree_pane_menu.h"

class QMenu;

namespace pleko {

class TreePane : public QTreeView {
    Q_OBJECT
public:
    // tree must outlive the pane. A pane made over the control alone shows it and passes clicks on.
    explicit TreePane(plat::TreeCtrl& tree, QWidget* parent = nullptr);
    // The document's pane: marking, the pane's keys, colours and the context menu over outline's
    // logic (TreePaneInput takes the control's listener seat). outline must outlive the pane.
    explicit TreePane(OutlineTree& outline, QWidget* parent = nullptr);
    ~TreePane() override;

    // Null for a pane made over the control alone.
    TreePaneInput* input() const { return input_.get(); }

    // ---- appearance ----
    // Icons on or off (command 32798) and the icon set 0..3 (commands 32831-32834).
    void setIconsShown(bool on);
    bool iconsShown() const { return iconsOn_; }
    void setIconSet(int set);
    int iconSet() const { return iconSet_; }
    // Link display (command 32856): link items and sources in their colours.
    void setLinkDisplay(bool on);
    bool linkDisplay() const;
    // The text pane of the same window took (true) or the tree pane (false) has the focus flag.
    void setTextPaneFocused(bool focused);
    // The tree font: pixel height as stored (its absolute value), fixed pitch, the given face.
    void setTreeFont(const FontChoice& choice);
    // The font command (32808): the font dialog over the pane's font; on OK the choice is shown in a
    // message, stored in `stored` (absolute height, face, created) and applied. False when cancelled.
    bool chooseTreeFont(FontChoice& stored);
    // The document's tree font the font command works on (set by the window; null: not answered here).
    FontChoice* treeFontStore = nullptr;

    // ---- commands ----
    // Runs a command the pane answers itself (icons, icon types, link display, and over an outline the
    // tree editing commands, each checking its rule first); false for others.
    bool runCommand(int id);
    CommandState commandState(int id) const;
    // The context menu for the current conditions (the caller owns it); actions carry the id in data().
    // Entries the pane does not carry out (tree commands not built yet) are disabled.
    QMenu* makeContextMenu(QWidget* parent = nullptr);
    // What the context menu depends on beyond the pane's state (read-only, paste, pending link copy).
    std::function<TreeMenuConditions()> menuConditions;
    // The icon set became visible (the settings keep it as "treetype").
    std::function<void(int set)> iconSetStored;

    plat::TreeCtrl& treeCtrl() const { return tree_; }
    TreeModelAdapter& adapter() const { return *adapter_; }
    QModelIndex indexOf(plat::TreeItem item) const { return adapter_->indexOf(item); }

signals:
    // A context-menu entry the pane does not answer itself.
    void commandTriggered(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setUp();
    bool readOnly() const;
    void applyGeometry();
    void applyIcons();
    void applyExpansion();
    void applyScroll();
    void mirrorExpansion(plat::TreeItem item, bool expanded);

    // What every row's painting depends on in the control's view state.
    struct ViewLook {
        int itemHeight = 0, indent = 0, horizontalOffset = 0;
        uint32_t style = 0;
        int imageList = -1;
        uint32_t background = 0, text = 0;
        bool operator==(const ViewLook&) const = default;
    };
    ViewLook viewLook() const;

    plat::TreeCtrl& tree_;
    TreeModelAdapter* adapter_;
    ViewLook shownLook_;
    OutlineTree* outline_ = nullptr;
    std::unique_ptr<TreePaneInput> input_;
    bool mirroring_ = false;
    bool iconsOn_ = true;
    int iconSet_ = 0;
    bool plainLinkDisplay_ = false;  // for a pane without input
};

}  // namespace pleko
