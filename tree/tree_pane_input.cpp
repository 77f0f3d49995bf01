#include "tree/tree_pane_input.h"

#include <algorithm>

#include "document/tree_flags.h"
#include "platform/core/virtual_keys.h"

namespace pleko {

TreePaneInput::TreePaneInput(OutlineTree& outline)
    : outline_(outline), tree_(outline.tree()), inner_(outline.tree().events()) {
    tree_.setEvents(this);
}

TreePaneInput::~TreePaneInput() {
    if (tree_.events() == this) tree_.setEvents(inner_);
}

bool TreePaneInput::keyDown(int vk) {
    if (vk == plat::VK_SHIFT) shiftHeld_ = true;
    if (vk == plat::VK_CONTROL) ctrlHeld_ = true;
    if (!ctrlHeld_) return false;
    // Tree undo and redo change the outline: nothing while the document is read-only.
    if ((vk == plat::VK_BACK || vk == plat::VK_HOME) && outline_.document().isReadOnly()) return true;
    if (vk == plat::VK_BACK) {
        if (treeUndo) treeUndo();
        return true;
    }
    if (vk == plat::VK_HOME) {
        if (treeRedo) treeRedo();
        return true;
    }
    return false;
}

bool TreePaneInput::leftClick(plat::TreeItem item) {
    TreePaneState& state = outline_.state();
    if (item && item == state.selectedItem && ctrlHeld_ && !state.marked.empty()) {
        markItem(isMarked(item) ? -1 : 1, item);
        return true;
    }
    // The title follows the first line typed so far before the click moves anything.
    if (state.selectedItem && tree_.selectedItem() == state.selectedItem) outline_.refreshTitleFromEditBuffer();
    return false;
}

bool TreePaneInput::isMarked(plat::TreeItem item) const { return itemFlagsOf(tree_, item) & TF_MARK; }

void TreePaneInput::markItem(int mode, plat::TreeItem item) {
    if (!tree_.isItem(item)) return;
    std::vector<plat::TreeItem>& marked = outline_.state().marked;
    if (mode > 0) {
        if (isMarked(item)) return;
        marked.push_back(item);
        setItemFlags(tree_, item, TF_MARK, FlagMode::Or);
    } else {
        marked.erase(std::remove(marked.begin(), marked.end(), item), marked.end());
        setItemFlags(tree_, item, ~TF_MARK, FlagMode::And);
    }
}

void TreePaneInput::clearMarks() { outline_.clearMarks(); }

bool TreePaneInput::markRange(plat::TreeItem from, plat::TreeItem to) {
    if (!tree_.isItem(from) || !tree_.isItem(to) || tree_.parentItem(from) != tree_.parentItem(to)) return false;
    // Siblings stand in document order, so sibling order is the order of their first lines.
    if (tree_.rowOf(to) < tree_.rowOf(from)) std::swap(from, to);
    for (plat::TreeItem item = from; item; item = tree_.nextSiblingItem(item)) {
        markItem(1, item);
        if (item == to) break;
    }
    return true;
}

bool TreePaneInput::selChanging(plat::TreeItem oldItem, plat::TreeItem newItem, plat::TreeCause cause) {
    if (inner_ && inner_->selChanging(oldItem, newItem, cause)) return true;
    TreePaneState& state = outline_.state();
    if (state.building || state.inSelectionChange || state.itemCount <= 0 || !tree_.isItem(newItem)) return false;
    const plat::TreeItem selected = state.selectedItem;
    if (!ctrlHeld_) {
        if (!state.marked.empty()) clearMarks();
    } else if (newItem == selected) {
        markItem(isMarked(newItem) ? -1 : 1, newItem);
    } else if (tree_.isItem(selected) && tree_.parentItem(newItem) == tree_.parentItem(selected)) {
        if (state.marked.empty()) {
            markItem(1, selected);
            markItem(1, newItem);
        } else {
            markItem(isMarked(newItem) ? -1 : 1, newItem);
        }
    } else {
        clearMarks();
        markItem(1, newItem);
    }
    if (shiftHeld_ && newItem != selected) {
        clearMarks();
        // A range of siblings is marked and the current item stays: the control keeps its selection.
        if (markRange(selected, newItem)) return true;
    }
    return false;
}

void TreePaneInput::selChanged(plat::TreeItem oldItem, plat::TreeItem newItem, plat::TreeCause cause) {
    if (inner_) inner_->selChanged(oldItem, newItem, cause);
    TreePaneState& state = outline_.state();
    if (state.building) return;
    // Storing the left item can replace shown link copies: marks on replaced items are gone with
    // them. The list drops them, and the item the switch landed on keeps the mark it was given.
    std::vector<plat::TreeItem>& marked = state.marked;
    const size_t before = marked.size();
    const bool newWasMarked = std::find(marked.begin(), marked.end(), newItem) != marked.end();
    std::erase_if(marked, [this](plat::TreeItem item) { return !tree_.isItem(item); });
    if (marked.size() != before && newWasMarked && !tree_.isItem(newItem)) markItem(1, state.selectedItem);
    if (state.itemCount <= 1) return;
    state.linkCopyAllowed = !isEmptyItem(state.selectedItem) && state.marked.size() < 2;
}

bool TreePaneInput::isEmptyItem(plat::TreeItem item) const {
    if (!tree_.isItem(item) || tree_.hasChildren(item)) return false;
    const int number = itemNumberOf(tree_, item);
    Document& doc = outline_.document();
    if (!doc.items().isLive(number)) return false;
    const LineRange lines = doc.itemLines(number);
    if (!lines.valid() || lines.last != lines.first) return false;
    return doc.documentBuffer().lineContent(lines.first).empty();
}

bool TreePaneInput::itemExpanding(plat::TreeItem item, plat::TreeAction action, plat::TreeCause cause) {
    return inner_ && inner_->itemExpanding(item, action, cause);
}

void TreePaneInput::itemExpanded(plat::TreeItem item, plat::TreeAction action, plat::TreeCause cause) {
    if (inner_) inner_->itemExpanded(item, action, cause);
}

void TreePaneInput::setFocus() {
    if (inner_) inner_->setFocus();
    look_.textPaneFocused = false;
    tree_.selectDropTarget(plat::TREE_NULL);
}

void TreePaneInput::killFocus() {
    if (inner_) inner_->killFocus();
    ctrlHeld_ = false;
    // The question or progress of a running command takes the focus: its marks stay until it ends.
    if (!outline_.state().marked.empty() && !outline_.state().inCommand) clearMarks();
}

void TreePaneInput::itemColors(plat::TreeItem item, uint32_t state, plat::TreeColors& colors) {
    if (inner_) inner_->itemColors(item, state, colors);
    colors = treeItemColours(itemFlagsOf(tree_, item), state, tree_.hasFocus(), look_, colors);
}

}  // namespace pleko
