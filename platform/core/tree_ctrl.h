#pragma once
// TreeCtrl: an in-memory tree control. It holds the items (text in CP932 bytes, images, state, data
// word), the selection, the expansion and the geometry (item height, indent, client size, scroll
// offset), so the tree logic and its tests run headless and a view only mirrors it. It is the only
// truth: a view turns clicks and keys into calls here with their cause.
//
// Notifications (TreeEvents, one listener): expanding or collapsing from code notifies nothing;
// userExpand (button, double click, + - * Left Right) sends expanding then expanded; selecting an item
// hidden under collapsed ancestors (or ensureVisible of it) first expands those ancestors, outermost
// first, each with expanding/expanded (cause Code); selectItem sends selChanging/selChanged with its
// cause; deleting the selected item (or an ancestor of it) selects the next sibling of the deleted
// item, else the previous one, else the parent, notified with cause Code; collapsing an ancestor of the
// selected item selects that ancestor; deleteAllItems and clearTree notify nothing.
//
// Cost: handle lookup O(1); append O(1) amortised; insert or delete among siblings O(siblings);
// childAt / rowOf O(1); next-visible O(depth); visible-row questions (itemRect, hitTest, ensureVisible,
// visibleRow, scrollTop) rebuild a row index in O(visible items) once after any number of changes in
// structure or expansion, then O(1). Handles are never reused: a freed slot's generation moves on. Single-threaded.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/tree_events.h"
#include "platform/core/tree_item.h"

namespace plat {

class TreeCtrl {
public:
    TreeCtrl();
    ~TreeCtrl();
    TreeCtrl(const TreeCtrl&) = delete;
    TreeCtrl& operator=(const TreeCtrl&) = delete;

    void setEvents(TreeEvents* events) { events_ = events; }
    void setObserver(TreeObserver* observer) { observer_ = observer; }
    TreeEvents* events() const { return events_; }
    TreeObserver* observer() const { return observer_; }

    // ---- Items -------------------------------------------------------------------------------------
    // Inserts under parent (TREE_ROOT = top level) after insertAfter (a child of parent, TREE_FIRST,
    // TREE_LAST or TREE_SORT). An insertAfter that is not a child of parent inserts last. Returns the
    // new item, or TREE_NULL when parent is not an item.
    TreeItem insertItem(std::string_view text, TreeItem parent = TREE_ROOT, TreeItem insertAfter = TREE_LAST);
    TreeItem insertItem(std::string_view text, int image, int selectedImage, TreeItem parent = TREE_ROOT,
                        TreeItem insertAfter = TREE_LAST);
    // Deletes item and its subtree. False for a stale handle.
    bool deleteItem(TreeItem item);
    // Makes room for this many more items, so a build of known size allocates its table once.
    void reserve(int items);
    // Deletes everything; no notifications, selection becomes null.
    void deleteAllItems();
    // Empties the control without selection churn (the tree rebuild's way): as deleteAllItems.
    void clearTree() { deleteAllItems(); }
    bool isItem(TreeItem item) const;
    int count() const { return liveCount_; }

    // ---- Navigation (TREE_NULL when there is none) --------------------------------------------------
    TreeItem rootItem() const;                         // first top-level item
    TreeItem parentItem(TreeItem item) const;          // null for a top-level item
    TreeItem childItem(TreeItem item) const;           // first child; TREE_ROOT gives the root item
    TreeItem lastChildItem(TreeItem item) const;
    TreeItem nextSiblingItem(TreeItem item) const;
    TreeItem prevSiblingItem(TreeItem item) const;
    TreeItem nextVisibleItem(TreeItem item) const;     // next in display order, skipping collapsed subtrees
    TreeItem prevVisibleItem(TreeItem item) const;
    TreeItem firstVisibleItem() const;                 // the item shown at the top (scroll offset)
    TreeItem lastVisibleItem() const;                  // the last item of the expanded tree
    TreeItem selectedItem() const { return selected_; }
    TreeItem dropHighlightItem() const { return dropHighlight_; }
    int childCount(TreeItem item) const;               // TREE_ROOT counts top-level items
    TreeItem childAt(TreeItem parent, int row) const;  // TREE_ROOT for top level
    int rowOf(TreeItem item) const;                    // index among its siblings; -1 for a stale handle
    int depthOf(TreeItem item) const;                  // 0 for top level; -1 for a stale handle
    bool hasChildren(TreeItem item) const { return childCount(item) > 0; }
    // True when every ancestor is expanded (the item has a row in the display).
    bool isShown(TreeItem item) const;

    // ---- Item fields -------------------------------------------------------------------------------
    std::string itemText(TreeItem item) const;         // CP932 bytes; empty for a stale handle
    const std::string& itemTextRef(TreeItem item) const;
    bool setItemText(TreeItem item, std::string_view text);
    TreeItemData itemData(TreeItem item) const;
    bool setItemData(TreeItem item, TreeItemData data);
    int itemImage(TreeItem item) const;
    int itemSelectedImage(TreeItem item) const;
    bool setItemImage(TreeItem item, int image, int selectedImage);
    // State bits TIS_*: selection, drop highlight, bold, expanded (focus from the control's focus).
    uint32_t itemState(TreeItem item) const;
    bool setBold(TreeItem item, bool bold);
    bool isBold(TreeItem item) const { return itemState(item) & TIS_BOLD; }
    bool isExpanded(TreeItem item) const { return itemState(item) & TIS_EXPANDED; }

    // ---- Selection and expansion -------------------------------------------------------------------
    // Selects item (TREE_NULL clears the selection), opening hidden ancestors first and scrolling it
    // into view. Notifies even when called from code. False when refused or item is stale.
    bool selectItem(TreeItem item, TreeCause cause = TreeCause::Code);
    // Drop-target highlight (null clears it); no notification.
    bool selectDropTarget(TreeItem item);
    // Expand or collapse from code: no notification. False when nothing changed or item has no children
    // (expanding) or is stale.
    bool expand(TreeItem item, TreeAction action);
    // A user's expand or collapse (button, double click, keys): expanding/expanded notifications.
    bool userExpand(TreeItem item, TreeAction action, TreeCause cause);
    // Expands item and every descendant with children, notifying each ('*').
    void userExpandAll(TreeItem item, TreeCause cause);
    // Opens hidden ancestors (notified) and scrolls so item is on screen. True when it was scrolled.
    bool ensureVisible(TreeItem item);
    // Sorts the children of parent (TREE_ROOT for top level) by decoded text, ignoring case; stable.
    bool sortChildren(TreeItem parent);
    // Moves item with its subtree one place among its siblings (up: before its previous sibling); the
    // handles stay valid. False when it has no sibling that way.
    bool moveAmongSiblings(TreeItem item, bool up);

    // ---- Focus and input (the view forwards these) -------------------------------------------------
    void setFocused(bool focused);
    bool hasFocus() const { return focused_; }
    // Left button press at point: a button toggles (cause Mouse), an item row selects it.
    void mousePress(QPoint point);
    // Double click: toggles the item under point (cause Mouse).
    void mouseDoubleClick(QPoint point);
    // Navigation keys (VK codes): Up, Down, Prior, Next, Home, End, Left, Right, Back, Add, Subtract,
    // Multiply. With ctrl, the arrows and paging keys scroll without selecting. True when handled.
    bool keyDown(int vk, bool ctrl = false);
    // Type-ahead: selects the next shown item after the selection whose decoded text starts with
    // prefix (case-insensitive), wrapping. True when one was found.
    bool typeAhead(const QString& prefix);

    // ---- Appearance and geometry -------------------------------------------------------------------
    void setItemHeight(int pixels);
    int itemHeight() const { return itemHeight_; }
    void setIndent(int pixels);
    int indent() const { return indent_; }
    void setClientSize(QSize size);
    QSize clientSize() const { return clientSize_; }
    // Rows fully shown in the client area (at least 1).
    int visibleCount() const;
    // Number of rows in the expanded tree.
    int shownRowCount() const;
    // Display row of a shown item (0 = first row of the expanded tree); -1 when hidden or stale.
    int visibleRow(TreeItem item) const;
    TreeItem itemAtRow(int row) const;
    // Scroll offset: the display row shown at the top, kept within 0 .. shownRowCount - visibleCount.
    void setScrollTop(int row);
    int scrollTop() const;
    void setHorizontalOffset(int pixels);
    int horizontalOffset() const { return hOffset_; }

    // The row rectangle of item in client coordinates, or only its label (after indentation and icon)
    // when textOnly. False when the item is hidden or stale (the rectangle may lie outside the client
    // area when the item is scrolled away).
    bool itemRect(TreeItem item, QRect* rect, bool textOnly = false) const;
    TreeHitResult hitTest(QPoint point) const;

    enum Style : uint32_t { HAS_BUTTONS = 1, HAS_LINES = 2, LINES_AT_ROOT = 4, SHOW_SEL_ALWAYS = 0x20 };
    void setStyle(uint32_t style);
    uint32_t style() const { return style_; }
    // Image list: -1 = none (no icons); otherwise the icon set index (0..3), 16x16 icons.
    void setImageList(int iconSet);
    int imageList() const { return imageList_; }
    static constexpr int ICON_SIZE = 16;
    static constexpr int ICON_GAP = 3;
    static constexpr int LABEL_PADDING = 2;
    void setBkColor(uint32_t colour);
    void setTextColor(uint32_t colour);
    uint32_t bkColor() const { return bkColor_; }
    uint32_t textColor() const { return textColor_; }
    // Colours for drawing item: the control's defaults for its state, then TreeEvents::itemColors.
    TreeColors itemColors(TreeItem item) const;
    // Label width in pixels of a CP932 text; default 8 pixels per byte until the view sets its font's.
    void setTextMeasure(std::function<int(std::string_view)> measure);

    // ---- Batch ---------------------------------------------------------------------------------------
    // A batch is one model reset for the observer: beginReset at the outermost begin, endReset at its
    // end, nothing in between (so a whole-tree build is one reset). Events still go out at once.
    void beginBatch();
    void endBatch();
    bool inBatch() const { return batchDepth_ > 0; }
    class Batch {
    public:
        explicit Batch(TreeCtrl& tree) : tree_(tree) { tree_.beginBatch(); }
        ~Batch() { tree_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TreeCtrl& tree_;
    };

    // Checks internal consistency (parent/child links, rows, counts); false on a broken invariant.
    bool checkInvariants() const;
    // One line per item in display order of the whole tree: indentation, text, markers; for tests.
    std::string dump() const;

private:
    struct Node;
    static constexpr uint32_t NO_SLOT = 0xFFFFFFFFu;
    static constexpr uint32_t ROOT_SLOT = 0;

    uint32_t slotOf(TreeItem item) const;      // NO_SLOT when stale; TREE_ROOT -> ROOT_SLOT
    uint32_t itemSlot(TreeItem item) const;    // as slotOf but TREE_ROOT -> NO_SLOT
    TreeItem handleOf(uint32_t slot) const;
    uint32_t allocateSlot();
    void freeSubtree(uint32_t slot);
    void renumberFrom(uint32_t parentSlot, size_t first);  // marks the rows from first on stale
    uint32_t rowIn(uint32_t slot) const;                    // the slot's row, renumbering stale siblings
    uint32_t findRow(uint32_t slot) const;                  // the same without renumbering (a search)
    uint32_t sortedPosition(uint32_t parentSlot, std::string_view text) const;
    bool slotShown(uint32_t slot) const;
    bool changeExpansion(uint32_t slot, bool expand, bool notify, TreeCause cause);
    void openAncestors(uint32_t slot);
    bool moveSelection(uint32_t slot, TreeCause cause, bool force);
    uint32_t nextVisibleSlot(uint32_t slot) const;
    uint32_t prevVisibleSlot(uint32_t slot) const;
    uint32_t lastShownDescendant(uint32_t slot) const;
    void rebuildRows() const;
    void markRowsDirty();
    // The scroll offset is settled lazily: changes of rows only mark it, so a run of expansions or
    // deletions costs one row-index rebuild at the next question, not one per change.
    void clampScroll();
    void showLater(uint32_t slot);
    void settleScroll() const;
    bool scrollToShow(uint32_t slot);
    int labelWidth(uint32_t slot) const;
    int rowLeft(uint32_t slot) const;
    void notifyChanged(uint32_t slot);
    void notifyView();

    std::vector<Node> nodes_;
    std::vector<uint32_t> freeSlots_;
    int liveCount_ = 0;
    TreeItem selected_;
    TreeItem dropHighlight_;
    TreeEvents* events_ = nullptr;
    TreeObserver* observer_ = nullptr;

    int itemHeight_ = 18;
    int indent_ = 19;
    QSize clientSize_{200, 400};
    mutable int scrollTop_ = 0;
    mutable bool scrollDirty_ = false;
    mutable TreeItem pendingShow_;          // item to bring into view at the next settle
    int hOffset_ = 0;
    uint32_t style_ = HAS_BUTTONS | HAS_LINES | LINES_AT_ROOT | SHOW_SEL_ALWAYS;
    int imageList_ = -1;
    uint32_t bkColor_ = 0xFFFFFF;
    uint32_t textColor_ = 0;
    bool focused_ = false;
    std::function<int(std::string_view)> measure_;

    int batchDepth_ = 0;

    mutable std::vector<uint32_t> rows_;     // display order of shown items
    mutable std::vector<int> rowOfSlot_;     // display row per slot, -1 when hidden
    mutable bool rowsDirty_ = true;
};

}  // namespace plat
