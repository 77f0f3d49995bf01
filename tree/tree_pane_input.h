#pragma once
// TreePaneInput: the tree pane's answers to the user between the tree-control model and the outline
// logic. It stands in as the control's event listener and passes every notice on to the OutlineTree,
// adding what the pane itself does:
//  - marking: Ctrl+click marks siblings of the selected item (the selected one first); an item under
//    another parent clears the marks and is marked alone; Ctrl+click on a marked item unmarks it.
//    Shift+click on a sibling marks every sibling between the two (both included) and keeps the
//    current item; Shift+click elsewhere switches as usual. A click without Ctrl clears the marks.
//    Marks are TF_MARK in the data word and the ordered list TreePaneState::marked; they always belong
//    to siblings of one parent. Losing the focus clears them.
//  - keys: Ctrl and Shift held flags (cleared by any key-up), Ctrl+Backspace tree undo, Ctrl+Home tree redo.
//  - colours: every item's label colours from treeItemColours (custom draw).
//  - after a switch: link copy is allowed for a non-empty item while fewer than two items are marked.
// Cost: marking O(1) per item, a Shift range O(siblings); colours O(1). Single-threaded.
#include <functional>

#include "platform/core/tree_ctrl.h"
#include "tree/outline_tree.h"
#include "tree/tree_pane_look.h"

namespace pleko {

class TreePaneInput : public plat::TreeEvents {
public:
    // Takes the control's listener seat (the outline's) and gives it back when destroyed.
    explicit TreePaneInput(OutlineTree& outline);
    ~TreePaneInput() override;
    TreePaneInput(const TreePaneInput&) = delete;
    TreePaneInput& operator=(const TreePaneInput&) = delete;

    // ---- keys and clicks (the view forwards these before the control sees them) ----
    // Key-down of a virtual key; true when the pane used it (Ctrl+Backspace, Ctrl+Home; both do nothing
    // while the document is read-only).
    bool keyDown(int vk);
    void keyUp() noexcept { ctrlHeld_ = shiftHeld_ = false; }
    // The modifiers seen with a click (a click can come without key events reaching the pane).
    void setHeld(bool ctrl, bool shift) noexcept { ctrlHeld_ = ctrl, shiftHeld_ = shift; }
    bool ctrlHeld() const noexcept { return ctrlHeld_; }
    bool shiftHeld() const noexcept { return shiftHeld_; }
    // A left click on item (null: none) before the control handles it. Returns true when the click
    // was used up (Ctrl+click on the selected item while marks exist toggles its mark).
    bool leftClick(plat::TreeItem item);

    // ---- marks ----
    void markItem(int mode, plat::TreeItem item);  // mode 1 marks, -1 unmarks
    void clearMarks();
    const std::vector<plat::TreeItem>& marked() const noexcept { return outline_.state().marked; }
    bool isMarked(plat::TreeItem item) const;

    // ---- appearance ----
    TreeLook& look() noexcept { return look_; }
    const TreeLook& look() const noexcept { return look_; }

    // Tree undo and redo (the tree commands' owner sets them); each returns whether it ran.
    std::function<bool()> treeUndo;
    std::function<bool()> treeRedo;

    // plat::TreeEvents
    bool selChanging(plat::TreeItem oldItem, plat::TreeItem newItem, plat::TreeCause cause) override;
    void selChanged(plat::TreeItem oldItem, plat::TreeItem newItem, plat::TreeCause cause) override;
    bool itemExpanding(plat::TreeItem item, plat::TreeAction action, plat::TreeCause cause) override;
    void itemExpanded(plat::TreeItem item, plat::TreeAction action, plat::TreeCause cause) override;
    void setFocus() override;
    void killFocus() override;
    void itemColors(plat::TreeItem item, uint32_t state, plat::TreeColors& colors) override;

private:
    bool markRange(plat::TreeItem from, plat::TreeItem to);
    bool isEmptyItem(plat::TreeItem item) const;

    OutlineTree& outline_;
    plat::TreeCtrl& tree_;
    plat::TreeEvents* inner_;
    TreeLook look_;
    bool ctrlHeld_ = false;
    bool shiftHeld_ = false;
};

}  // namespace pleko
