/*
 * Implements a tree-view model without a native control. Nodes live in a vector of slots, and the
 * hidden root is the first slot. Item handles pack a slot with that slot's generation; freeing a
 * slot bumps the generation, so old handles stop matching. Three things are rebuilt lazily, when
 * next read: the row numbers of siblings (staleFrom), the flat list of shown rows (rows_,
 * rowOfSlot_), and the scroll position (settleScroll). An observer hears begin/end pairs around
 * each change except inside a batch. The listener in events_ can veto selection and expansion.
 * That listener may also change the tree, so handles are checked again after every call to it.
 */
#include "platform/core/tree_ctrl.h"

#include <algorithm>
#include <utility>

#include "platform/core/cp932.h"
#include "platform/core/virtual_keys.h"

namespace plat {

// The fields are ordered so that a node takes 96 bytes (the 4-byte fields together).
struct TreeCtrl::Node {
    // Stored in the upper 32 bits of each handle; freeSubtree bumps it, so a handle to a freed and
    // reused slot no longer matches.
    uint32_t generation = 1;
    // NO_SLOT while the slot is free.
    uint32_t parent = NO_SLOT;
    mutable uint32_t row = 0;       // index in the parent's children (see staleFrom)
    // The children from this index on may carry old row numbers (NO_SLOT: none do): an insertion or
    // deletion among many siblings renumbers them once, when a row is next asked for, not every time.
    mutable uint32_t staleFrom = NO_SLOT;
    int image = 0;
    int selectedImage = 0;
    // The selection and focus are not stored here; itemState adds TIS_SELECTED and TIS_FOCUSED
    // from selected_ and focused_.
    uint32_t state = 0;             // TIS_BOLD, TIS_EXPANDED, TIS_DROPHILITED
    // False for free and retired slots; slotOf refuses any handle to them.
    bool live = false;
    TreeItemData data;
    std::vector<uint32_t> children;
    std::string text;
};

namespace {

// A slot whose generation reaches this is retired, so no handle can equal a sentinel.
constexpr uint32_t LAST_GENERATION = 0xFFFFFFF0u;
// Label width per byte until the view tells the real font.
constexpr int DEFAULT_BYTE_WIDTH = 8;
// Default colours of a selected item (COLORREF): the system highlight, and a grey when unfocused.
constexpr uint32_t HIGHLIGHT_TEXT = 0xFFFFFF;
constexpr uint32_t HIGHLIGHT_BACK = 0xD77800;
constexpr uint32_t INACTIVE_BACK = 0xF0F0F0;

// A static, so itemTextRef can return a reference even for an invalid handle.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// The root is live and expanded from the start and is never freed, so top-level items always count
// as shown.
TreeCtrl::TreeCtrl() {
    nodes_.emplace_back();
    nodes_[ROOT_SLOT].live = true;
    nodes_[ROOT_SLOT].state = TIS_EXPANDED;
}

TreeCtrl::~TreeCtrl() = default;

// ---- Handles -------------------------------------------------------------------------------------------

uint32_t TreeCtrl::slotOf(TreeItem item) const {
    // TREE_ROOT maps straight to the root; every other handle is decoded.
    if (item == TREE_ROOT) return ROOT_SLOT;
    // Low 32 bits give the slot, high 32 bits the generation: slot 5 at generation 3 is the value
    // 0x0000000300000005.
    const uint32_t slot = static_cast<uint32_t>(item.value & 0xFFFFFFFFu);
    const uint32_t generation = static_cast<uint32_t>(item.value >> 32);
    // A handle that encodes the root slot is refused, so only TREE_ROOT reaches the root.
    if (slot == ROOT_SLOT || slot >= nodes_.size()) return NO_SLOT;
    const Node& node = nodes_[slot];
    return node.live && node.generation == generation ? slot : NO_SLOT;
}

// For operations that need a real item: the root counts as no item here.
uint32_t TreeCtrl::itemSlot(TreeItem item) const {
    const uint32_t slot = slotOf(item);
    return slot == ROOT_SLOT ? NO_SLOT : slot;
}

// Uses the slot's current generation, so the handle stays valid until the slot is freed.
TreeItem TreeCtrl::handleOf(uint32_t slot) const {
    if (slot == NO_SLOT) return TREE_NULL;
    if (slot == ROOT_SLOT) return TREE_ROOT;
    return TreeItem{(uint64_t{nodes_[slot].generation} << 32) | slot};
}

bool TreeCtrl::isItem(TreeItem item) const { return itemSlot(item) != NO_SLOT; }

// The most recently freed slot is reused first; its generation was already bumped when it was
// freed. A new slot starts at generation 1.
uint32_t TreeCtrl::allocateSlot() {
    if (!freeSlots_.empty()) {
        const uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    nodes_.emplace_back();
    return static_cast<uint32_t>(nodes_.size() - 1);
}

// Reserves room only for the slots the free list cannot supply: 10 items with 4 free slots reserve
// 6 more. The next 10 inserts then do not reallocate nodes_.
void TreeCtrl::reserve(int items) {
    if (items <= 0) return;
    const size_t fresh = static_cast<size_t>(items) - std::min(freeSlots_.size(), static_cast<size_t>(items));
    if (nodes_.size() + fresh > nodes_.capacity()) nodes_.reserve(nodes_.size() + fresh);
}

// Works from an explicit stack, so deep trees need no recursion. It does not unlink the subtree's
// top from its parent's children; callers erase it themselves.
void TreeCtrl::freeSubtree(uint32_t slot) {
    std::vector<uint32_t> pending{slot};
    while (!pending.empty()) {
        const uint32_t s = pending.back();
        pending.pop_back();
        Node& node = nodes_[s];
        pending.insert(pending.end(), node.children.begin(), node.children.end());
        node.live = false;
        node.children = {};
        node.text = {};
        node.state = 0;
        node.parent = NO_SLOT;
        // liveCount_ counts live non-root nodes; checkInvariants compares it against a full scan.
        --liveCount_;
        // A slot whose generation reaches LAST_GENERATION is never put back on the free list, so
        // no handle can ever equal a sentinel. The data and image fields are left as they are
        // here; insertItem resets them.
        if (++node.generation < LAST_GENERATION) freeSlots_.push_back(s);
    }
}

// Only lowers staleFrom; the renumbering waits for the next rowIn. When first is past the end (the
// last child was removed), nothing is marked.
void TreeCtrl::renumberFrom(uint32_t parentSlot, size_t first) {
    Node& parent = nodes_[parentSlot];
    if (first < parent.children.size()) parent.staleFrom = std::min(parent.staleFrom, static_cast<uint32_t>(first));
}

// Renumbers the stale tail of the parent's children in one pass, then returns the cached row.
// After inserting x at 1 into [a,b,c,d], a single call sets x=1, b=2, c=3, d=4. The fields are
// mutable, so const methods can do this.
uint32_t TreeCtrl::rowIn(uint32_t slot) const {
    if (slot == ROOT_SLOT) return 0;
    const Node& parent = nodes_[nodes_[slot].parent];
    if (parent.staleFrom != NO_SLOT) {
        const auto& children = parent.children;
        for (size_t i = parent.staleFrom; i < children.size(); ++i) nodes_[children[i]].row = static_cast<uint32_t>(i);
        parent.staleFrom = NO_SLOT;
    }
    return nodes_[slot].row;
}

// Finds the row without writing to any cache. When nothing is stale, staleFrom is NO_SLOT and
// every row is below it, so the cached value is returned.
uint32_t TreeCtrl::findRow(uint32_t slot) const {
    if (slot == ROOT_SLOT) return 0;
    const Node& node = nodes_[slot];
    const Node& parent = nodes_[node.parent];
    // A row below the stale part has not moved since it was numbered: every insertion or deletion at
    // index i marks the rows from i on, and everything that moved was at i or later.
    if (node.row < parent.staleFrom) return node.row;
    const auto& children = parent.children;
    // Otherwise the row is searched only from the stale index on.
    return static_cast<uint32_t>(std::find(children.begin() + parent.staleFrom, children.end(), slot) - children.begin());
}

// ---- Insert and delete -----------------------------------------------------------------------------------

TreeItem TreeCtrl::insertItem(std::string_view text, TreeItem parent, TreeItem insertAfter) {
    // Plain insert: both images are 0.
    return insertItem(text, 0, 0, parent, insertAfter);
}

TreeItem TreeCtrl::insertItem(std::string_view text, int image, int selectedImage, TreeItem parent,
                              TreeItem insertAfter) {
    // slotOf accepts TREE_ROOT, so the root and any item can be the parent.
    const uint32_t parentSlot = slotOf(parent);
    if (parentSlot == NO_SLOT) return TREE_NULL;
    const size_t siblings = nodes_[parentSlot].children.size();
    // Default is appending; this covers TREE_LAST and any insertAfter that is not a child of
    // parent.
    size_t position = siblings;
    if (insertAfter == TREE_FIRST) {
        position = 0;
    } else if (insertAfter == TREE_SORT) {
        position = sortedPosition(parentSlot, text);
    } else if (insertAfter != TREE_LAST) {
        const uint32_t after = itemSlot(insertAfter);
        if (after != NO_SLOT && nodes_[after].parent == parentSlot) position = findRow(after) + 1;
    }

    // Inside a batch the observer hears only the batch's beginReset and endReset.
    const bool tell = observer_ && batchDepth_ == 0;
    // The row is worked out before anything changes, so the observer is told about it while it
    // still sees the old tree.
    if (tell) observer_->beginInsertRows(handleOf(parentSlot), int(position), int(position));
    // allocateSlot may grow nodes_ and move every node, so node and children are fetched only
    // after it.
    const uint32_t slot = allocateSlot();
    Node& node = nodes_[slot];
    node.live = true;
    node.parent = parentSlot;
    node.text.assign(text);
    // A reused slot still holds its old data and images, so every field is set; the generation is
    // kept.
    node.data = {};
    node.image = image;
    node.selectedImage = selectedImage;
    node.state = 0;
    node.staleFrom = NO_SLOT;
    auto& children = nodes_[parentSlot].children;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(position), slot);
    node.row = static_cast<uint32_t>(position);
    // Appending moves no sibling. Inserting at 1 among 3 siblings shifts rows 1 and 2, so they are
    // marked stale from 1.
    if (position + 1 < children.size()) renumberFrom(parentSlot, position);
    ++liveCount_;
    // The flat list of shown rows is rebuilt when next read.
    markRowsDirty();
    if (tell) observer_->endInsertRows();
    return handleOf(slot);
}

// Returns the index of the first child whose text sorts after the new text, ignoring case. An
// equal name goes after the ones already there, so equal names keep their insertion order. Each
// sibling's text is converted on each call.
uint32_t TreeCtrl::sortedPosition(uint32_t parentSlot, std::string_view text) const {
    const QString key = toQString(text);
    const auto& children = nodes_[parentSlot].children;
    for (size_t i = 0; i < children.size(); ++i) {
        if (QString::compare(toQString(nodes_[children[i]].text), key, Qt::CaseInsensitive) > 0)
            return static_cast<uint32_t>(i);
    }
    return static_cast<uint32_t>(children.size());
}

bool TreeCtrl::deleteItem(TreeItem item) {
    uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;

    // The selection leaves the subtree first, to the next sibling, else the previous, else the parent.
    auto inSubtree = [this](uint32_t s, uint32_t top) {
        // Walks up from s; true when top is s itself or one of its ancestors.
        for (; s != NO_SLOT && s != ROOT_SLOT; s = nodes_[s].parent)
            if (s == top) return true;
        return false;
    };
    const uint32_t selectedSlot = itemSlot(selected_);
    if (selectedSlot != NO_SLOT && inSubtree(selectedSlot, slot)) {
        const Node& node = nodes_[slot];
        const auto& siblings = nodes_[node.parent].children;
        // rowIn refreshes the cached rows, so the neighbours below are read at their current
        // positions.
        const uint32_t row = rowIn(slot);
        uint32_t replacement = NO_SLOT;
        if (row + 1 < siblings.size())
            replacement = siblings[row + 1];
        else if (row > 0)
            replacement = siblings[row - 1];
        else if (node.parent != ROOT_SLOT)
            replacement = node.parent;
        // force makes the move ignore a selChanging veto; selChanged still fires.
        moveSelection(replacement, TreeCause::Code, true);
        // A selection listener may have deleted or moved things, so the handle is checked again.
        slot = itemSlot(item);  // the listener may have changed the tree
        // The listener already deleted the item, so there is nothing left to do.
        if (slot == NO_SLOT) return true;
    }
    const uint32_t dropSlot = itemSlot(dropHighlight_);
    // The drop highlight is dropped with the subtree; its state bit goes when the node is freed.
    if (dropSlot != NO_SLOT && inSubtree(dropSlot, slot)) dropHighlight_ = TREE_NULL;

    const uint32_t parentSlot = nodes_[slot].parent;
    const uint32_t row = findRow(slot);
    const bool tell = observer_ && batchDepth_ == 0;
    if (tell) observer_->beginRemoveRows(handleOf(parentSlot), int(row), int(row));
    auto& children = nodes_[parentSlot].children;
    children.erase(children.begin() + row);
    // The siblings after the removed row move up by one.
    renumberFrom(parentSlot, row);
    freeSubtree(slot);
    // A parent left without children loses its expanded flag, in line with changeExpansion
    // refusing childless items.
    if (children.empty() && parentSlot != ROOT_SLOT) nodes_[parentSlot].state &= ~TIS_EXPANDED;
    // A selection still pointing into the freed subtree is cleared.
    if (itemSlot(selected_) == NO_SLOT) selected_ = TREE_NULL;
    markRowsDirty();
    // Only marks the scroll for reclamping; the reclamp happens on the next read.
    clampScroll();
    if (tell) observer_->endRemoveRows();
    return true;
}

// Clears everything in one reset. selected_ is cleared directly, so no selection events fire.
void TreeCtrl::deleteAllItems() {
    const bool tell = observer_ && batchDepth_ == 0;
    if (tell) observer_->beginReset();
    // The top-level list is moved out first, so the root is already empty while the subtrees are
    // freed.
    auto topLevel = std::move(nodes_[ROOT_SLOT].children);
    nodes_[ROOT_SLOT].children.clear();
    // Freeing in reverse pushes the first item's slots onto the free list last, so they are reused
    // first.
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) freeSubtree(*it);
    selected_ = TREE_NULL;
    dropHighlight_ = TREE_NULL;
    scrollTop_ = 0;
    scrollDirty_ = false;
    pendingShow_ = TREE_NULL;
    hOffset_ = 0;
    markRowsDirty();
    if (tell) observer_->endReset();
}

// ---- Navigation ----------------------------------------------------------------------------------------

TreeItem TreeCtrl::rootItem() const { return childItem(TREE_ROOT); }

// A top-level item's parent is TREE_NULL, not TREE_ROOT.
TreeItem TreeCtrl::parentItem(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT || nodes_[slot].parent == ROOT_SLOT) return TREE_NULL;
    return handleOf(nodes_[slot].parent);
}

// Accepts TREE_ROOT, which is how rootItem finds the first top-level item.
TreeItem TreeCtrl::childItem(TreeItem item) const {
    const uint32_t slot = slotOf(item);
    if (slot == NO_SLOT || nodes_[slot].children.empty()) return TREE_NULL;
    return handleOf(nodes_[slot].children.front());
}

TreeItem TreeCtrl::lastChildItem(TreeItem item) const {
    const uint32_t slot = slotOf(item);
    if (slot == NO_SLOT || nodes_[slot].children.empty()) return TREE_NULL;
    return handleOf(nodes_[slot].children.back());
}

TreeItem TreeCtrl::nextSiblingItem(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return TREE_NULL;
    const auto& siblings = nodes_[nodes_[slot].parent].children;
    // The neighbours are read from the parent's children at the item's current row.
    const uint32_t next = rowIn(slot) + 1;
    return next < siblings.size() ? handleOf(siblings[next]) : TREE_NULL;
}

TreeItem TreeCtrl::prevSiblingItem(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return TREE_NULL;
    const uint32_t row = rowIn(slot);
    return row == 0 ? TREE_NULL : handleOf(nodes_[nodes_[slot].parent].children[row - 1]);
}

// childCount(TREE_ROOT) gives the number of top-level items.
int TreeCtrl::childCount(TreeItem item) const {
    const uint32_t slot = slotOf(item);
    return slot == NO_SLOT ? 0 : static_cast<int>(nodes_[slot].children.size());
}

TreeItem TreeCtrl::childAt(TreeItem parent, int row) const {
    const uint32_t slot = slotOf(parent);
    if (slot == NO_SLOT || row < 0 || size_t(row) >= nodes_[slot].children.size()) return TREE_NULL;
    return handleOf(nodes_[slot].children[size_t(row)]);
}

int TreeCtrl::rowOf(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    return slot == NO_SLOT ? -1 : static_cast<int>(rowIn(slot));
}

// Top-level items have depth 0; each ancestor below the root adds 1.
int TreeCtrl::depthOf(TreeItem item) const {
    uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return -1;
    int depth = 0;
    while (nodes_[slot].parent != ROOT_SLOT) {
        slot = nodes_[slot].parent;
        ++depth;
    }
    return depth;
}

// Shown means every ancestor is expanded; the loop stops at the root, which always counts as
// expanded.
bool TreeCtrl::slotShown(uint32_t slot) const {
    for (uint32_t p = nodes_[slot].parent; p != ROOT_SLOT; p = nodes_[p].parent)
        if (!(nodes_[p].state & TIS_EXPANDED)) return false;
    return true;
}

bool TreeCtrl::isShown(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    return slot != NO_SLOT && slotShown(slot);
}

// Follows last children while they are expanded, which gives the bottom shown row of this subtree.
uint32_t TreeCtrl::lastShownDescendant(uint32_t slot) const {
    while ((nodes_[slot].state & TIS_EXPANDED) && !nodes_[slot].children.empty()) slot = nodes_[slot].children.back();
    return slot;
}

// Gives the next row in preorder over shown items. That is the first child when this item is
// expanded. Otherwise it is the next sibling of the item itself or of its nearest ancestor that
// has one, and NO_SLOT past the last row.
uint32_t TreeCtrl::nextVisibleSlot(uint32_t slot) const {
    const Node& node = nodes_[slot];
    if ((node.state & TIS_EXPANDED) && !node.children.empty()) return node.children.front();
    while (slot != ROOT_SLOT) {
        const Node& n = nodes_[slot];
        const auto& siblings = nodes_[n.parent].children;
        const uint32_t row = rowIn(slot);
        if (row + 1 < siblings.size()) return siblings[row + 1];
        slot = n.parent;
    }
    return NO_SLOT;
}

// Gives the row above: the bottom shown descendant of the previous sibling, else the parent. The
// first top-level item has none.
uint32_t TreeCtrl::prevVisibleSlot(uint32_t slot) const {
    const Node& node = nodes_[slot];
    const uint32_t row = rowIn(slot);
    if (row > 0) return lastShownDescendant(nodes_[node.parent].children[row - 1]);
    return node.parent == ROOT_SLOT ? NO_SLOT : node.parent;
}

TreeItem TreeCtrl::nextVisibleItem(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    // A hidden item has no visible neighbours.
    if (slot == NO_SLOT || !slotShown(slot)) return TREE_NULL;
    return handleOf(nextVisibleSlot(slot));
}

TreeItem TreeCtrl::prevVisibleItem(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT || !slotShown(slot)) return TREE_NULL;
    return handleOf(prevVisibleSlot(slot));
}

// The item in the top row under the current scroll position.
TreeItem TreeCtrl::firstVisibleItem() const { return itemAtRow(scrollTop()); }

TreeItem TreeCtrl::lastVisibleItem() const {
    if (nodes_[ROOT_SLOT].children.empty()) return TREE_NULL;
    return handleOf(lastShownDescendant(ROOT_SLOT));
}

// ---- Item fields ---------------------------------------------------------------------------------------

std::string TreeCtrl::itemText(TreeItem item) const { return itemTextRef(item); }

// The reference lives until the text changes, the item is freed, or nodes_ grows.
const std::string& TreeCtrl::itemTextRef(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    return slot == NO_SLOT ? emptyText() : nodes_[slot].text;
}

bool TreeCtrl::setItemText(TreeItem item, std::string_view text) {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    nodes_[slot].text.assign(text);
    notifyChanged(slot);
    return true;
}

TreeItemData TreeCtrl::itemData(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    return slot == NO_SLOT ? TreeItemData{} : nodes_[slot].data;
}

bool TreeCtrl::setItemData(TreeItem item, TreeItemData data) {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    nodes_[slot].data = data;
    notifyChanged(slot);
    return true;
}

int TreeCtrl::itemImage(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    return slot == NO_SLOT ? 0 : nodes_[slot].image;
}

int TreeCtrl::itemSelectedImage(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    return slot == NO_SLOT ? 0 : nodes_[slot].selectedImage;
}

bool TreeCtrl::setItemImage(TreeItem item, int image, int selectedImage) {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    nodes_[slot].image = image;
    nodes_[slot].selectedImage = selectedImage;
    notifyChanged(slot);
    return true;
}

uint32_t TreeCtrl::itemState(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return 0;
    uint32_t state = nodes_[slot].state;
    // The handle is compared whole, so only the current handle to the selected item reports
    // TIS_SELECTED; TIS_FOCUSED is added while the control has focus.
    if (item == selected_) state |= focused_ ? uint32_t(TIS_SELECTED | TIS_FOCUSED) : uint32_t(TIS_SELECTED);
    return state;
}

bool TreeCtrl::setBold(TreeItem item, bool bold) {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    if (bold)
        nodes_[slot].state |= TIS_BOLD;
    else
        nodes_[slot].state &= ~TIS_BOLD;
    notifyChanged(slot);
    return true;
}

// Ignores NO_SLOT and the root, so callers can pass the result of itemSlot straight in.
void TreeCtrl::notifyChanged(uint32_t slot) {
    if (observer_ && batchDepth_ == 0 && slot != NO_SLOT && slot != ROOT_SLOT) observer_->itemChanged(handleOf(slot));
}

void TreeCtrl::notifyView() {
    if (observer_ && batchDepth_ == 0) observer_->viewChanged();
}

// ---- Selection and expansion ---------------------------------------------------------------------------

bool TreeCtrl::selectItem(TreeItem item, TreeCause cause) {
    // A null handle clears the selection, with the usual events; an invalid non-null handle is
    // refused.
    if (!item) return moveSelection(NO_SLOT, cause, false);
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    return moveSelection(slot, cause, false);
}

// Ordering matters because listeners may change the tree. Reselecting the current item only opens
// its ancestors and scrolls to it, with no events. Otherwise the ancestors are opened first, which
// may call expansion listeners. Then the item is checked again, selChanging is asked, and the item
// is checked once more. Only then is selected_ changed, and selChanged is told last.
bool TreeCtrl::moveSelection(uint32_t slot, TreeCause cause, bool force) {
    const TreeItem oldItem = selected_;
    const TreeItem newItem = handleOf(slot);
    if (newItem == oldItem) {
        if (slot != NO_SLOT) {
            openAncestors(slot);
            showLater(slot);
        }
        return true;
    }
    if (slot != NO_SLOT) {
        openAncestors(slot);
        if (slotOf(newItem) == NO_SLOT) return false;
    }
    // selChanging returning true is a veto, unless force. Ancestors were opened before this call,
    // so they stay open after a veto.
    if (events_ && events_->selChanging(oldItem, newItem, cause) && !force) return false;
    if (slot != NO_SLOT && slotOf(newItem) == NO_SLOT) return false;
    selected_ = newItem;
    // Both the old and the new item are repainted; an old handle that no longer names an item is
    // skipped.
    notifyChanged(itemSlot(oldItem));
    if (slot != NO_SLOT) {
        notifyChanged(slot);
        showLater(slot);
    }
    if (events_) events_->selChanged(oldItem, newItem, cause);
    return true;
}

// A null handle clears the highlight; an invalid non-null handle is refused. The TIS_DROPHILITED
// bit moves from the old item to the new one.
bool TreeCtrl::selectDropTarget(TreeItem item) {
    const uint32_t slot = itemSlot(item);
    if (item && slot == NO_SLOT) return false;
    const uint32_t oldSlot = itemSlot(dropHighlight_);
    if (oldSlot != NO_SLOT) nodes_[oldSlot].state &= ~TIS_DROPHILITED;
    dropHighlight_ = handleOf(slot);
    if (slot != NO_SLOT) nodes_[slot].state |= TIS_DROPHILITED;
    notifyChanged(oldSlot);
    notifyChanged(slot);
    return true;
}

// Collects the closed ancestors as handles, nearest first, then opens them from the outermost
// down. Each opening asks the expansion listener, which may veto it or delete items, so each
// handle is checked again before use.
void TreeCtrl::openAncestors(uint32_t slot) {
    std::vector<TreeItem> closed;
    for (uint32_t p = nodes_[slot].parent; p != ROOT_SLOT; p = nodes_[p].parent)
        if (!(nodes_[p].state & TIS_EXPANDED)) closed.push_back(handleOf(p));
    for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
        const uint32_t p = itemSlot(*it);
        if (p != NO_SLOT) changeExpansion(p, true, true, TreeCause::Code);
    }
}

// Returns false for an item without children or already in the wanted state. When notify is set, a
// true answer from itemExpanding vetoes the change.
bool TreeCtrl::changeExpansion(uint32_t slot, bool expandIt, bool notify, TreeCause cause) {
    Node* node = &nodes_[slot];
    if (node->children.empty()) return false;
    if (bool(node->state & TIS_EXPANDED) == expandIt) return false;
    const TreeItem item = handleOf(slot);
    const TreeAction action = expandIt ? TreeAction::Expand : TreeAction::Collapse;
    if (notify && events_ && events_->itemExpanding(item, action, cause)) return false;
    // The listener may have deleted the item.
    slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    // The listener may have inserted items and so moved nodes_, so the node is looked up again.
    node = &nodes_[slot];
    if (expandIt)
        node->state |= TIS_EXPANDED;
    else
        node->state &= ~TIS_EXPANDED;
    markRowsDirty();
    if (observer_ && batchDepth_ == 0) observer_->expansionChanged(item, expandIt);
    if (!expandIt) {
        // The selection cannot stay hidden: it moves up to the collapsed item.
        uint32_t s = itemSlot(selected_);
        if (s != NO_SLOT) {
            // Walks up from the selection's parent; stopping at slot means the collapsed item is
            // one of its ancestors.
            for (s = nodes_[s].parent; s != ROOT_SLOT && s != slot; s = nodes_[s].parent) {}
            // force: a selChanging veto cannot keep the selection inside a collapsed branch.
            if (s == slot) moveSelection(slot, TreeCause::Code, true);
        }
    }
    clampScroll();
    // itemExpanded comes after the state, the rows and the selection are all updated.
    if (notify && events_) events_->itemExpanded(item, action, cause);
    return true;
}

// For code: no itemExpanding or itemExpanded calls. A collapse can still move the selection, which
// fires the selection events. Toggle flips the current state.
bool TreeCtrl::expand(TreeItem item, TreeAction action) {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    const bool expandIt = action == TreeAction::Toggle ? !(nodes_[slot].state & TIS_EXPANDED)
                                                       : action == TreeAction::Expand;
    return changeExpansion(slot, expandIt, false, TreeCause::Code);
}

// For user actions: the listener can veto through itemExpanding.
bool TreeCtrl::userExpand(TreeItem item, TreeAction action, TreeCause cause) {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    const bool expandIt = action == TreeAction::Toggle ? !(nodes_[slot].state & TIS_EXPANDED)
                                                       : action == TreeAction::Expand;
    return changeExpansion(slot, expandIt, true, cause);
}

// Expands the subtree depth-first. Children are pushed in reverse, so the first child is handled
// first. Handles are checked after each expansion, since listeners may delete items. A vetoed
// item's children are still visited.
void TreeCtrl::userExpandAll(TreeItem item, TreeCause cause) {
    std::vector<TreeItem> pending{item};
    while (!pending.empty()) {
        const TreeItem current = pending.back();
        pending.pop_back();
        const uint32_t slot = itemSlot(current);
        if (slot == NO_SLOT || nodes_[slot].children.empty()) continue;
        changeExpansion(slot, true, true, cause);
        const uint32_t again = itemSlot(current);
        if (again == NO_SLOT) continue;
        const auto& children = nodes_[again].children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(handleOf(*it));
    }
}

bool TreeCtrl::ensureVisible(TreeItem item) {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    openAncestors(slot);
    const uint32_t again = itemSlot(item);
    if (again == NO_SLOT) return false;
    // Pending scroll work is settled first, so the reveal works from the real position.
    settleScroll();
    // Returns whether the view scrolled: false when the item was already in view.
    return scrollToShow(again);
}

// Sorts only the direct children, ignoring case. Each text is converted once, and the sort is
// stable, so equal names keep their order. TREE_ROOT sorts the top level, and fewer than two
// children return true with no observer calls.
bool TreeCtrl::sortChildren(TreeItem parent) {
    const uint32_t slot = slotOf(parent);
    if (slot == NO_SLOT) return false;
    auto& children = nodes_[slot].children;
    if (children.size() < 2) return true;
    std::vector<std::pair<QString, uint32_t>> keyed;
    keyed.reserve(children.size());
    for (uint32_t child : children) keyed.emplace_back(toQString(nodes_[child].text), child);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    const bool tell = observer_ && batchDepth_ == 0;
    if (tell) observer_->beginReorder(handleOf(slot));
    for (size_t i = 0; i < keyed.size(); ++i) children[i] = keyed[i].second;
    // Every row may have moved, so all rows are marked stale.
    renumberFrom(slot, 0);
    markRowsDirty();
    if (tell) observer_->endReorder();
    return true;
}

// Swaps an item with its neighbour above or below; false at the edge, so row 0 cannot move up.
bool TreeCtrl::moveAmongSiblings(TreeItem item, bool up) {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return false;
    const uint32_t parentSlot = nodes_[slot].parent;
    auto& children = nodes_[parentSlot].children;
    const size_t row = rowIn(slot);
    if (up ? row == 0 : row + 1 >= children.size()) return false;
    const size_t other = up ? row - 1 : row + 1;
    const bool tell = observer_ && batchDepth_ == 0;
    if (tell) observer_->beginReorder(handleOf(parentSlot));
    std::swap(children[row], children[other]);
    // Only the two swapped rows changed, and marking from the lower one covers both.
    renumberFrom(parentSlot, std::min(row, other));
    markRowsDirty();
    if (tell) observer_->endReorder();
    return true;
}

// ---- Focus and input -----------------------------------------------------------------------------------

void TreeCtrl::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // The selected item is repainted because TIS_FOCUSED and its colours depend on focus.
    notifyChanged(itemSlot(selected_));
    if (events_) {
        if (focused)
            events_->setFocus();
        else
            events_->killFocus();
    }
}

void TreeCtrl::mousePress(QPoint point) {
    const TreeHitResult hit = hitTest(point);
    // A click on the button toggles expansion and a click on the item selects it; clicks elsewhere
    // do nothing.
    if (hit.flags & THT_ONITEMBUTTON)
        userExpand(hit.item, TreeAction::Toggle, TreeCause::Mouse);
    else if (hit.flags & THT_ONITEM)
        selectItem(hit.item, TreeCause::Mouse);
}

void TreeCtrl::mouseDoubleClick(QPoint point) {
    const TreeHitResult hit = hitTest(point);
    if (hit.flags & (THT_ONITEM | THT_ONITEMBUTTON)) userExpand(hit.item, TreeAction::Toggle, TreeCause::Mouse);
}

bool TreeCtrl::keyDown(int vk, bool ctrl) {
    // An empty tree handles no key, so the caller gets false.
    if (nodes_[ROOT_SLOT].children.empty()) return false;
    // A page keeps one row of overlap: 10 rows in view give a page of 9.
    const int page = std::max(1, visibleCount() - 1);
    // With Ctrl held, these keys only scroll; the selection stays where it is.
    if (ctrl) {
        switch (vk) {
        case VK_UP: setScrollTop(scrollTop() - 1); return true;
        case VK_DOWN: setScrollTop(scrollTop() + 1); return true;
        case VK_PRIOR: setScrollTop(scrollTop() - page); return true;
        case VK_NEXT: setScrollTop(scrollTop() + page); return true;
        case VK_HOME: setScrollTop(0); return true;
        // Scrolling past the end is clamped by setScrollTop to the last full page.
        case VK_END: setScrollTop(shownRowCount()); return true;
        case VK_LEFT: setHorizontalOffset(hOffset_ - indent_); return true;
        case VK_RIGHT: setHorizontalOffset(hOffset_ + indent_); return true;
        default: break;
        }
    }
    // With no selection, every navigation key selects the top row in view.
    const uint32_t slot = itemSlot(selected_);
    if (slot == NO_SLOT) {
        // Nothing selected yet: any navigation key selects the first shown item.
        switch (vk) {
        case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
        case VK_LEFT: case VK_RIGHT:
            return selectItem(firstVisibleItem() ? firstVisibleItem() : rootItem(), TreeCause::Keyboard);
        default: return false;
        }
    }
    const TreeItem item = selected_;
    const Node& node = nodes_[slot];
    const int row = visibleRow(item);
    switch (vk) {
    case VK_UP: {
        const uint32_t prev = prevVisibleSlot(slot);
        if (prev != NO_SLOT) selectItem(handleOf(prev), TreeCause::Keyboard);
        return true;
    }
    case VK_DOWN: {
        const uint32_t next = nextVisibleSlot(slot);
        if (next != NO_SLOT) selectItem(handleOf(next), TreeCause::Keyboard);
        return true;
    }
    // From row 12 with a page of 9, Page Up selects row 3; the result is clamped at row 0.
    case VK_PRIOR: selectItem(itemAtRow(std::max(0, row - page)), TreeCause::Keyboard); return true;
    // Clamped to the last shown row.
    case VK_NEXT: selectItem(itemAtRow(std::min(shownRowCount() - 1, row + page)), TreeCause::Keyboard); return true;
    case VK_HOME: selectItem(itemAtRow(0), TreeCause::Keyboard); return true;
    case VK_END: selectItem(itemAtRow(shownRowCount() - 1), TreeCause::Keyboard); return true;
    // Left collapses an open item, otherwise moves to its parent; it does nothing on a top-level
    // item.
    case VK_LEFT:
        if ((node.state & TIS_EXPANDED) && !node.children.empty())
            userExpand(item, TreeAction::Collapse, TreeCause::Keyboard);
        else if (node.parent != ROOT_SLOT)
            selectItem(handleOf(node.parent), TreeCause::Keyboard);
        return true;
    // Right expands a closed item, or else moves to its first child; it does nothing on a leaf.
    case VK_RIGHT:
        if (!node.children.empty()) {
            if (!(node.state & TIS_EXPANDED))
                userExpand(item, TreeAction::Expand, TreeCause::Keyboard);
            else
                selectItem(handleOf(node.children.front()), TreeCause::Keyboard);
        }
        return true;
    case VK_BACK:
        if (node.parent != ROOT_SLOT) selectItem(handleOf(node.parent), TreeCause::Keyboard);
        return true;
    case VK_ADD: userExpand(item, TreeAction::Expand, TreeCause::Keyboard); return true;
    case VK_SUBTRACT: userExpand(item, TreeAction::Collapse, TreeCause::Keyboard); return true;
    // The keypad star expands the whole subtree under the selection.
    case VK_MULTIPLY: userExpandAll(item, TreeCause::Keyboard); return true;
    // Unknown keys return false so the caller can handle them; handled keys return true even when
    // nothing moved.
    default: return false;
    }
}

bool TreeCtrl::typeAhead(const QString& prefix) {
    const int total = shownRowCount();
    if (prefix.isEmpty() || total == 0) return false;
    const int current = visibleRow(selected_);
    // A single character moves on to the next match; a longer prefix may stay on the current item.
    int start = current < 0 ? 0 : (prefix.size() == 1 ? current + 1 : current);
    for (int i = 0; i < total; ++i) {
        // The search wraps around the shown rows once.
        const TreeItem candidate = itemAtRow((start + i) % total);
        if (toQString(itemTextRef(candidate)).startsWith(prefix, Qt::CaseInsensitive))
            return selectItem(candidate, TreeCause::Keyboard);
    }
    return false;
}

// ---- Geometry ------------------------------------------------------------------------------------------

void TreeCtrl::markRowsDirty() { rowsDirty_ = true; }

// Builds the list of shown rows in preorder. The stack holds a parent and the index of its next
// child, and the walk only goes into expanded items. rowOfSlot_ covers every slot, with -1 for
// hidden items, free slots and the root.
void TreeCtrl::rebuildRows() const {
    rows_.clear();
    rowOfSlot_.assign(nodes_.size(), -1);
    std::vector<std::pair<uint32_t, size_t>> stack{{ROOT_SLOT, 0}};
    while (!stack.empty()) {
        auto& [slot, next] = stack.back();
        const Node& node = nodes_[slot];
        if (next >= node.children.size()) {
            stack.pop_back();
            continue;
        }
        // next is advanced before emplace_back, which may reallocate the stack and invalidate the
        // reference.
        const uint32_t child = node.children[next++];
        rowOfSlot_[child] = static_cast<int>(rows_.size());
        rows_.push_back(child);
        const Node& c = nodes_[child];
        // Only expanded items with children get their children listed.
        if ((c.state & TIS_EXPANDED) && !c.children.empty()) stack.emplace_back(child, 0);
    }
    rowsDirty_ = false;
}

int TreeCtrl::shownRowCount() const {
    if (rowsDirty_) rebuildRows();
    return static_cast<int>(rows_.size());
}

int TreeCtrl::visibleRow(TreeItem item) const {
    const uint32_t slot = itemSlot(item);
    if (slot == NO_SLOT) return -1;
    if (rowsDirty_) rebuildRows();
    // -1 for an item that is hidden.
    return rowOfSlot_[slot];
}

TreeItem TreeCtrl::itemAtRow(int row) const {
    if (rowsDirty_) rebuildRows();
    if (row < 0 || size_t(row) >= rows_.size()) return TREE_NULL;
    return handleOf(rows_[size_t(row)]);
}

// Counts only whole rows, at least 1: a height of 100 with 16-pixel rows gives 6.
int TreeCtrl::visibleCount() const { return std::max(1, clientSize_.height() / std::max(1, itemHeight_)); }

// Only marks the scroll; settleScroll clamps it once, on the next read, however many changes came
// before.
void TreeCtrl::clampScroll() { scrollDirty_ = true; }

// Only the most recent request is kept: a later call replaces an earlier one.
void TreeCtrl::showLater(uint32_t slot) {
    pendingShow_ = handleOf(slot);
    scrollDirty_ = true;
    notifyView();
}

// const and lazy: it updates mutable scroll state on the first read after a change. With 6 rows in
// view and scrollTop 10, a pending row 20 gives top 15 and a pending row 4 gives top 4. The result
// is then clamped so the last page is full: 30 rows give at most 24.
void TreeCtrl::settleScroll() const {
    if (!scrollDirty_) return;
    scrollDirty_ = false;
    if (rowsDirty_) rebuildRows();
    const uint32_t show = itemSlot(pendingShow_);
    pendingShow_ = TREE_NULL;
    // A pending item that is now hidden is ignored.
    if (show != NO_SLOT && rowOfSlot_[show] >= 0) {
        const int row = rowOfSlot_[show];
        if (row < scrollTop_)
            scrollTop_ = row;
        else if (row >= scrollTop_ + visibleCount())
            scrollTop_ = row - visibleCount() + 1;
    }
    scrollTop_ = std::clamp(scrollTop_, 0, std::max(0, static_cast<int>(rows_.size()) - visibleCount()));
}

int TreeCtrl::scrollTop() const {
    settleScroll();
    return scrollTop_;
}

// Scrolls by the least amount that brings the row into view. Returns false, with no view
// notification, when the item is hidden or the view does not move.
bool TreeCtrl::scrollToShow(uint32_t slot) {
    settleScroll();
    if (rowsDirty_) rebuildRows();
    const int row = rowOfSlot_[slot];
    if (row < 0) return false;
    int top = scrollTop_;
    if (row < top)
        top = row;
    else if (row >= top + visibleCount())
        top = row - visibleCount() + 1;
    top = std::clamp(top, 0, std::max(0, shownRowCount() - visibleCount()));
    if (top == scrollTop_) return false;
    scrollTop_ = top;
    notifyView();
    return true;
}

void TreeCtrl::setScrollTop(int row) {
    settleScroll();
    const int old = scrollTop_;
    // Clamped: with 30 rows and 6 in view, 100 becomes 24.
    scrollTop_ = std::clamp(row, 0, std::max(0, shownRowCount() - visibleCount()));
    if (scrollTop_ != old) notifyView();
}

void TreeCtrl::setHorizontalOffset(int pixels) {
    pixels = std::max(0, pixels);
    if (pixels == hOffset_) return;
    hOffset_ = pixels;
    notifyView();
}

void TreeCtrl::setItemHeight(int pixels) {
    // The first settle places any pending item under the old height; the clamp after it reapplies
    // under the new height.
    settleScroll();
    itemHeight_ = std::max(1, pixels);
    clampScroll();
    notifyView();
}

void TreeCtrl::setIndent(int pixels) {
    indent_ = std::max(0, pixels);
    notifyView();
}

void TreeCtrl::setClientSize(QSize size) {
    // Same order as setItemHeight: pending work is settled with the old size, then the scroll is
    // reclamped for the new one.
    settleScroll();
    clientSize_ = size;
    clampScroll();
    notifyView();
}

void TreeCtrl::setStyle(uint32_t style) {
    style_ = style;
    notifyView();
}

void TreeCtrl::setImageList(int iconSet) {
    // Any negative value is stored as -1, meaning no icons; itemRect and hitTest only reserve icon
    // space for values of 0 or more.
    imageList_ = iconSet < 0 ? -1 : iconSet;
    notifyView();
}

void TreeCtrl::setBkColor(uint32_t colour) {
    bkColor_ = colour;
    notifyView();
}

void TreeCtrl::setTextColor(uint32_t colour) {
    textColor_ = colour;
    notifyView();
}

void TreeCtrl::setTextMeasure(std::function<int(std::string_view)> measure) { measure_ = std::move(measure); }

int TreeCtrl::labelWidth(uint32_t slot) const {
    const std::string& text = nodes_[slot].text;
    // Without a measure function each byte counts 8 pixels: "abc" gives 24 plus the padding on
    // both sides.
    const int width = measure_ ? measure_(text) : static_cast<int>(text.size()) * DEFAULT_BYTE_WIDTH;
    return width + 2 * LABEL_PADDING;
}

int TreeCtrl::rowLeft(uint32_t slot) const {
    // One indent step per ancestor below the root, plus one when LINES_AT_ROOT is set, minus the
    // horizontal scroll. With indent 19 and LINES_AT_ROOT, a child of a top-level item starts at
    // 38 - hOffset_.
    int level = (style_ & LINES_AT_ROOT) ? 1 : 0;
    for (uint32_t p = nodes_[slot].parent; p != ROOT_SLOT; p = nodes_[p].parent) ++level;
    return level * indent_ - hOffset_;
}

bool TreeCtrl::itemRect(TreeItem item, QRect* rect, bool textOnly) const {
    const int row = visibleRow(item);
    // Hidden items have no rectangle.
    if (row < 0) return false;
    const uint32_t slot = itemSlot(item);
    // Relative to the top row in view, so rows scrolled away get a negative top or one past the
    // bottom.
    const int top = (row - scrollTop()) * itemHeight_;
    if (!textOnly) {
        if (rect) *rect = QRect(0, top, clientSize_.width(), itemHeight_);
        return true;
    }
    int left = rowLeft(slot);
    if (imageList_ >= 0) left += ICON_SIZE + ICON_GAP;
    if (rect) *rect = QRect(left, top, labelWidth(slot), itemHeight_);
    return true;
}

TreeHitResult TreeCtrl::hitTest(QPoint point) const {
    uint32_t outside = 0;
    // Points outside the client area combine flags, for example above and to the left.
    if (point.y() < 0) outside |= THT_ABOVE;
    if (point.y() >= clientSize_.height()) outside |= THT_BELOW;
    if (point.x() < 0) outside |= THT_TOLEFT;
    if (point.x() >= clientSize_.width()) outside |= THT_TORIGHT;
    if (outside) return {TREE_NULL, outside};
    const int row = scrollTop() + point.y() / std::max(1, itemHeight_);
    const TreeItem item = itemAtRow(row);
    // A point under the last row hits nothing.
    if (!item) return {TREE_NULL, THT_NOWHERE};
    const uint32_t slot = itemSlot(item);
    const int left = rowLeft(slot);
    const int x = point.x();
    if (x < left) {
        // A button shows only with HAS_BUTTONS on an item that has children; a top-level item also
        // needs LINES_AT_ROOT. It fills the indent step just left of the item: with left 38 and
        // indent 19, x from 19 to 37 is the button and x below 19 is indent.
        const bool buttonShown = (style_ & HAS_BUTTONS) && !nodes_[slot].children.empty() &&
                                 (nodes_[slot].parent != ROOT_SLOT || (style_ & LINES_AT_ROOT));
        return {item, buttonShown && x >= left - indent_ ? uint32_t(THT_ONITEMBUTTON) : uint32_t(THT_ONITEMINDENT)};
    }
    const int labelLeft = left + (imageList_ >= 0 ? ICON_SIZE + ICON_GAP : 0);
    if (x < labelLeft) return {item, THT_ONITEMICON};
    if (x < labelLeft + labelWidth(slot)) return {item, THT_ONITEMLABEL};
    return {item, THT_ONITEMRIGHT};
}

TreeColors TreeCtrl::itemColors(TreeItem item) const {
    TreeColors colors{textColor_, bkColor_};
    const uint32_t state = itemState(item);
    // A drop highlight, or the selection while focused, gets the full highlight; an unfocused
    // selection turns grey only with SHOW_SEL_ALWAYS.
    if ((state & TIS_DROPHILITED) || ((state & TIS_SELECTED) && focused_)) {
        colors = {HIGHLIGHT_TEXT, HIGHLIGHT_BACK};
    } else if ((state & TIS_SELECTED) && (style_ & SHOW_SEL_ALWAYS)) {
        colors.background = INACTIVE_BACK;
    }
    // The listener gets the last word on the colours of real items.
    if (events_ && itemSlot(item) != NO_SLOT) events_->itemColors(item, state, colors);
    return colors;
}

// ---- Batch, checks -------------------------------------------------------------------------------------

void TreeCtrl::beginBatch() {
    // Batches nest. Only the outermost begin and end tell the observer, and every other
    // notification is held back while the depth is above zero.
    if (batchDepth_++ == 0 && observer_) observer_->beginReset();
}

void TreeCtrl::endBatch() {
    // An end without a matching begin is ignored.
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) {
        // The scroll is reclamped once for the whole batch.
        clampScroll();
        if (observer_) observer_->endReset();
    }
}

// Checks consistency for tests. The root must be live and free slots must be childless. Each live
// node must sit at its cached row in a live parent, with a generation below retirement. The live
// count must match, the selection must be valid and shown, and the scroll must be in range. rowIn
// refreshes the row caches while it checks.
bool TreeCtrl::checkInvariants() const {
    if (!nodes_[ROOT_SLOT].live) return false;
    int live = 0;
    for (uint32_t slot = 1; slot < nodes_.size(); ++slot) {
        const Node& node = nodes_[slot];
        if (!node.live) {
            if (!node.children.empty()) return false;
            continue;
        }
        ++live;
        if (node.parent >= nodes_.size() || !nodes_[node.parent].live) return false;
        const auto& siblings = nodes_[node.parent].children;
        const uint32_t row = rowIn(slot);
        if (row >= siblings.size() || siblings[row] != slot) return false;
        if (node.generation >= LAST_GENERATION) return false;
    }
    if (live != liveCount_) return false;
    if (selected_ && itemSlot(selected_) == NO_SLOT) return false;
    if (selected_ && !slotShown(itemSlot(selected_))) return false;
    const int top = scrollTop();
    if (top < 0 || top > std::max(0, shownRowCount() - visibleCount())) return false;
    return true;
}

// Lists the tree in preorder, two spaces per level, with marks for expanded, selected, bold and
// drop highlight: "a [es]\n  b\n".
std::string TreeCtrl::dump() const {
    std::string out;
    std::vector<std::pair<uint32_t, int>> stack;
    const auto& top = nodes_[ROOT_SLOT].children;
    // Top-level items are pushed in reverse so they come off the stack in order.
    for (auto it = top.rbegin(); it != top.rend(); ++it) stack.emplace_back(*it, 0);
    while (!stack.empty()) {
        const auto [slot, depth] = stack.back();
        stack.pop_back();
        const Node& node = nodes_[slot];
        out.append(size_t(depth) * 2, ' ');
        out += node.text;
        std::string marks;
        if (node.state & TIS_EXPANDED) marks += 'e';
        if (handleOf(slot) == selected_) marks += 's';
        if (node.state & TIS_BOLD) marks += 'b';
        if (node.state & TIS_DROPHILITED) marks += 'd';
        if (!marks.empty()) out += " [" + marks + "]";
        out += '\n';
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) stack.emplace_back(*it, depth + 1);
    }
    return out;
}

}  // namespace plat
