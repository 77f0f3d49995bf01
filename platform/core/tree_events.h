#pragma once
// Listeners of the tree-control model.
//  TreeEvents: the one logic listener (the tree pane), called synchronously in this order:
//    selection:  selChanging(old, new, cause) [may veto] -> state changes -> selChanged(old, new, cause)
//    expansion:  itemExpanding(item, action, cause) [may veto] -> state changes -> itemExpanded(...)
//    focus:      setFocus / killFocus;  custom draw: itemColors(item, state, colours)
//  TreeObserver: the view adapter, told about structure and appearance so it can mirror the model
//    (QAbstractItemModel-style begin/end pairs). A batch is one reset: nothing is heard in between.
#include <cstdint>

#include "platform/core/tree_item.h"

namespace plat {

class TreeEvents {
public:
    virtual ~TreeEvents() = default;
    // Return true to keep the old selection.
    virtual bool selChanging(TreeItem oldItem, TreeItem newItem, TreeCause cause) { return false; }
    virtual void selChanged(TreeItem oldItem, TreeItem newItem, TreeCause cause) {}
    // action is Expand or Collapse (a toggle arrives resolved). Return true to refuse the change.
    virtual bool itemExpanding(TreeItem item, TreeAction action, TreeCause cause) { return false; }
    virtual void itemExpanded(TreeItem item, TreeAction action, TreeCause cause) {}
    virtual void setFocus() {}
    virtual void killFocus() {}
    // Custom draw: colours arrive with the control's defaults for state (TIS_* bits); change them in place.
    virtual void itemColors(TreeItem item, uint32_t state, TreeColors& colors) {}
};

class TreeObserver {
public:
    virtual ~TreeObserver() = default;
    // parent is TREE_ROOT for the top level; rows are child indices under parent.
    virtual void beginInsertRows(TreeItem parent, int first, int last) {}
    virtual void endInsertRows() {}
    virtual void beginRemoveRows(TreeItem parent, int first, int last) {}
    virtual void endRemoveRows() {}
    // Children of parent were reordered (sort).
    virtual void beginReorder(TreeItem parent) {}
    virtual void endReorder() {}
    virtual void beginReset() {}
    virtual void endReset() {}
    // Text, image, state, data, selection or drop highlight of item changed.
    virtual void itemChanged(TreeItem item) {}
    virtual void expansionChanged(TreeItem item, bool expanded) {}
    // Scroll offset, item height, indent, styles, colours or image list changed.
    virtual void viewChanged() {}
};

}  // namespace plat
