// The tree-control model: notification sequences, navigation, sorting, handles, geometry, and a seeded
// random run against a plain model.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>

#include "platform/core/tree_ctrl.h"
#include "platform/core/virtual_keys.h"

namespace plat {
namespace {

using namespace Qt::StringLiterals;

// Short labels used in the logged lines; "?" covers values outside the enum.
const char* causeName(TreeCause cause) {
    switch (cause) {
    case TreeCause::Code: return "code";
    case TreeCause::Mouse: return "mouse";
    case TreeCause::Keyboard: return "key";
    }
    return "?";
}

const char* actionName(TreeAction action) {
    // Anything but Expand or Collapse is logged as toggle.
    return action == TreeAction::Expand ? "expand" : action == TreeAction::Collapse ? "collapse" : "toggle";
}

// Records every notification as one readable line, naming items by their text.
class EventLog : public TreeEvents {
public:
    // Registers itself as the tree's event sink when constructed, so declaring it after the tree
    // in a fixture is enough.
    explicit EventLog(TreeCtrl& tree) : tree_(tree) { tree.setEvents(this); }

    // Returning vetoSelection as true refuses the change, as the veto test shows.
    bool selChanging(TreeItem o, TreeItem n, TreeCause c) override {
        lines.push_back("selChanging " + name(o) + "->" + name(n) + " " + causeName(c));
        return vetoSelection;
    }
    void selChanged(TreeItem o, TreeItem n, TreeCause c) override {
        lines.push_back("selChanged " + name(o) + "->" + name(n) + " " + causeName(c));
    }
    // Returning vetoExpansion as true refuses the expand or collapse.
    bool itemExpanding(TreeItem i, TreeAction a, TreeCause c) override {
        lines.push_back("expanding " + name(i) + " " + actionName(a) + " " + causeName(c));
        return vetoExpansion;
    }
    void itemExpanded(TreeItem i, TreeAction a, TreeCause c) override {
        lines.push_back("expanded " + name(i) + " " + actionName(a) + " " + causeName(c));
    }
    void setFocus() override { lines.push_back("setFocus"); }
    void killFocus() override { lines.push_back("killFocus"); }

    // Hands back the lines logged since the last call and empties the log.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    bool vetoSelection = false;
    bool vetoExpansion = false;

private:
    // Names items by their text, or "null", so expected logs read like the outline.
    std::string name(TreeItem item) const { return item ? tree_.itemText(item) : std::string("null"); }
    TreeCtrl& tree_;
};

using Lines = std::vector<std::string>;

// A
//   A1
//     A11
//   A2
// B
// C
struct SmallTree : ::testing::Test {
    SmallTree() {
        // insertItem without a parent appends at the end of the top level.
        a = tree.insertItem("A");
        a1 = tree.insertItem("A1", a);
        a11 = tree.insertItem("A11", a1);
        a2 = tree.insertItem("A2", a);
        b = tree.insertItem("B");
        c = tree.insertItem("C");
    }
    // Every test in this fixture ends with the tree's own consistency check.
    void TearDown() override { EXPECT_TRUE(tree.checkInvariants()); }
    TreeCtrl tree;
    EventLog log{tree};
    TreeItem a, a1, a11, a2, b, c;
};

TEST_F(SmallTree, SelectFromCodeNotifiesWithCauseCode) {
    EXPECT_TRUE(tree.selectItem(b));
    EXPECT_EQ(log.take(), (Lines{"selChanging null->B code", "selChanged null->B code"}));
    // Selecting the current item still returns true but sends nothing.
    EXPECT_TRUE(tree.selectItem(b));  // already selected: nothing
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(tree.selectItem(c, TreeCause::Mouse));
    EXPECT_EQ(log.take(), (Lines{"selChanging B->C mouse", "selChanged B->C mouse"}));
    // The selected item carries the TIS_SELECTED state bit.
    EXPECT_EQ(tree.itemState(c) & TIS_SELECTED, uint32_t(TIS_SELECTED));
}

TEST_F(SmallTree, SelectionVetoKeepsTheOldItem) {
    tree.selectItem(b);
    log.take();
    log.vetoSelection = true;
    EXPECT_FALSE(tree.selectItem(c));
    EXPECT_EQ(tree.selectedItem(), b);
    // A refused change logs only selChanging and leaves the old item selected.
    EXPECT_EQ(log.take(), (Lines{"selChanging B->C code"}));
}

// expand from code sends no notifications and returns whether the state changed; a leaf cannot be
// expanded.
TEST_F(SmallTree, ExpandFromCodeNotifiesNothing) {
    EXPECT_TRUE(tree.expand(a, TreeAction::Expand));
    EXPECT_TRUE(tree.isExpanded(a));
    EXPECT_FALSE(tree.expand(a, TreeAction::Expand));  // no change
    EXPECT_FALSE(tree.expand(b, TreeAction::Expand));  // no children
    EXPECT_FALSE(tree.isExpanded(b));
    EXPECT_TRUE(tree.expand(a, TreeAction::Toggle));
    EXPECT_FALSE(tree.isExpanded(a));
    EXPECT_TRUE(log.take().empty());
}

TEST_F(SmallTree, UserToggleSendsExpandingThenExpandedAndCanBeRefused) {
    EXPECT_TRUE(tree.userExpand(a, TreeAction::Toggle, TreeCause::Mouse));
    // Toggle is logged as the action it resolved to, expand here.
    EXPECT_EQ(log.take(), (Lines{"expanding A expand mouse", "expanded A expand mouse"}));
    log.vetoExpansion = true;
    EXPECT_FALSE(tree.userExpand(a, TreeAction::Toggle, TreeCause::Keyboard));
    EXPECT_TRUE(tree.isExpanded(a));
    // The refusal stops the change, so no expanded line follows and the item stays open.
    EXPECT_EQ(log.take(), (Lines{"expanding A collapse key"}));
}

TEST_F(SmallTree, SelectingAHiddenItemOpensItsAncestorsOutermostFirst) {
    tree.selectItem(a11, TreeCause::Code);
    // Ancestors open outermost first, each with its own pair of lines, before the selection lines.
    EXPECT_EQ(log.take(), (Lines{"expanding A expand code", "expanded A expand code", "expanding A1 expand code",
                                 "expanded A1 expand code", "selChanging null->A11 code",
                                 "selChanged null->A11 code"}));
    EXPECT_TRUE(tree.isShown(a11));
}

TEST_F(SmallTree, EnsureVisibleOfAHiddenItemOpensAncestorsWithNotifications) {
    tree.expand(a, TreeAction::Expand);
    tree.ensureVisible(a11);
    // A is already open, so only A1 opens.
    EXPECT_EQ(log.take(), (Lines{"expanding A1 expand code", "expanded A1 expand code"}));
}

TEST_F(SmallTree, CollapsingAnAncestorOfTheSelectionSelectsIt) {
    tree.selectItem(a11);
    log.take();
    tree.userExpand(a, TreeAction::Collapse, TreeCause::Mouse);
    EXPECT_EQ(tree.selectedItem(), a);
    // The selection moves while the collapse is in progress, between expanding and expanded, and
    // that move is logged with cause code even though the click came from the mouse.
    EXPECT_EQ(log.take(), (Lines{"expanding A collapse mouse", "selChanging A11->A code", "selChanged A11->A code",
                                 "expanded A collapse mouse"}));
}

TEST_F(SmallTree, DeletingTheSelectionSelectsNextElsePreviousElseParent) {
    tree.selectItem(a1);
    log.take();
    // The selection moves to the next sibling when there is one.
    tree.deleteItem(a1);  // next sibling A2
    EXPECT_EQ(log.take(), (Lines{"selChanging A1->A2 code", "selChanged A1->A2 code"}));
    tree.selectItem(c);
    log.take();
    tree.deleteItem(c);  // no next: previous B
    EXPECT_EQ(tree.selectedItem(), b);
    tree.selectItem(a2);
    log.take();
    tree.deleteItem(a2);  // only child: parent
    EXPECT_EQ(log.take(), (Lines{"selChanging A2->A code", "selChanged A2->A code"}));
    // A parent that loses its last child is no longer expanded.
    EXPECT_FALSE(tree.isExpanded(a));  // no children left
    // In dump, "[s]" marks the selected item.
    EXPECT_EQ(tree.dump(), "A [s]\nB\n");
}

TEST_F(SmallTree, DeletingAnAncestorOfTheSelectionMovesItOutOfTheSubtree) {
    tree.selectItem(a11);
    log.take();
    // Deleting A removes its whole subtree, and the selection moves to A's next sibling.
    tree.deleteItem(a);
    EXPECT_EQ(tree.selectedItem(), b);
    EXPECT_EQ(log.take(), (Lines{"selChanging A11->B code", "selChanged A11->B code"}));
    EXPECT_FALSE(tree.isItem(a11));
    // Only B and C are left.
    EXPECT_EQ(tree.count(), 2);
}

TEST_F(SmallTree, DeleteAllAndClearTreeNotifyNothing) {
    tree.selectItem(a11);
    log.take();
    tree.deleteAllItems();
    // Deleting everything leaves no selection but sends no selection notifications.
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(tree.count(), 0);
    EXPECT_FALSE(tree.selectedItem());
    EXPECT_FALSE(tree.rootItem());
    const TreeItem x = tree.insertItem("X");
    tree.selectItem(x);
    log.take();
    tree.clearTree();
    EXPECT_TRUE(log.take().empty());
}

TEST_F(SmallTree, NavigationAndNextVisible) {
    EXPECT_EQ(tree.rootItem(), a);
    EXPECT_FALSE(tree.parentItem(a));
    EXPECT_EQ(tree.parentItem(a11), a1);
    EXPECT_EQ(tree.childItem(a), a1);
    EXPECT_EQ(tree.nextSiblingItem(a1), a2);
    EXPECT_EQ(tree.prevSiblingItem(a2), a1);
    EXPECT_FALSE(tree.prevSiblingItem(a));
    EXPECT_EQ(tree.childAt(a, 1), a2);
    // rowOf is the position among siblings: C is the third top-level item.
    EXPECT_EQ(tree.rowOf(c), 2);
    // Top-level items have depth 0, so A11 is at depth 2.
    EXPECT_EQ(tree.depthOf(a11), 2);

    auto walk = [&] {
        std::string out;
        // Walks the shown rows in display order, skipping the children of collapsed items.
        for (TreeItem i = tree.rootItem(); i; i = tree.nextVisibleItem(i)) out += tree.itemText(i) + " ";
        return out;
    };
    EXPECT_EQ(walk(), "A B C ");
    tree.expand(a, TreeAction::Expand);
    EXPECT_EQ(walk(), "A A1 A2 B C ");
    tree.expand(a1, TreeAction::Expand);
    EXPECT_EQ(walk(), "A A1 A11 A2 B C ");
    // The previous visible row of A2 is the deepest open row above it.
    EXPECT_EQ(tree.prevVisibleItem(a2), a11);
    EXPECT_EQ(tree.lastVisibleItem(), c);
    tree.expand(a, TreeAction::Collapse);
    // Hidden items have no next visible row.
    EXPECT_FALSE(tree.nextVisibleItem(a11));  // hidden items have no display neighbours
    // Only A, B and C are shown once A is collapsed.
    EXPECT_EQ(tree.shownRowCount(), 3);
}

TEST_F(SmallTree, InsertPositions) {
    // A new item goes first, after a given sibling, or last.
    tree.insertItem("first", TREE_ROOT, TREE_FIRST);
    tree.insertItem("afterB", TREE_ROOT, b);
    tree.insertItem("last", TREE_ROOT, TREE_LAST);
    // An "after" item that is not a child of the parent puts the new item last.
    tree.insertItem("stray", TREE_ROOT, a11);  // not a child of the root: goes last
    EXPECT_EQ(tree.dump(), "first\nA\n  A1\n    A11\n  A2\nB\nafterB\nC\nlast\nstray\n");
    // An unknown parent handle makes insertItem return a null item.
    EXPECT_FALSE(tree.insertItem("x", TreeItem{12345}));
}

TEST(TreeSort, ChildSortIsCaseInsensitiveOnDecodedTextAndStable) {
    TreeCtrl tree;
    // 0xE040 is a kanji (U+6F3E), 0xB1 a half-width katakana (U+FF71): byte order would put 0xB1 first.
    for (const char* text : {"b", "\xB1", "A", "\xE0\x40", "a", "B"}) tree.insertItem(text);
    // Sorting ignores case on decoded text and keeps insertion order for equal keys: A before a, b
    // before B.
    ASSERT_TRUE(tree.sortChildren(TREE_ROOT));
    EXPECT_EQ(tree.dump(), "A\na\nb\nB\n\xE0\x40\n\xB1\n");
    const TreeItem p = tree.rootItem();
    // TREE_SORT inserts at the sorted place among the parent's children, after any equal text.
    tree.insertItem("m", p, TREE_SORT);
    tree.insertItem("Z", p, TREE_SORT);
    tree.insertItem("M", p, TREE_SORT);  // equal texts: after the existing one
    tree.insertItem("a", p, TREE_SORT);
    EXPECT_EQ(tree.dump(), "A\n  a\n  m\n  M\n  Z\na\nb\nB\n\xE0\x40\n\xB1\n");
    EXPECT_TRUE(tree.checkInvariants());
}

TEST(TreeSort, MoveAmongSiblingsKeepsHandlesAndSubtrees) {
    TreeCtrl tree;
    const TreeItem a = tree.insertItem("A");
    tree.insertItem("A1", a);
    const TreeItem b = tree.insertItem("B");
    const TreeItem c = tree.insertItem("C");
    // true moves the item up; an item already at that end stays and false is returned.
    EXPECT_FALSE(tree.moveAmongSiblings(a, true)) << "already first";
    EXPECT_FALSE(tree.moveAmongSiblings(c, false)) << "already last";
    ASSERT_TRUE(tree.moveAmongSiblings(a, false));
    // A moves with its subtree and keeps its handle.
    EXPECT_EQ(tree.dump(), "B\nA\n  A1\nC\n");
    EXPECT_EQ(tree.rowOf(a), 1);
    EXPECT_EQ(tree.rowOf(b), 0);
    ASSERT_TRUE(tree.moveAmongSiblings(c, true));
    ASSERT_TRUE(tree.moveAmongSiblings(c, true));
    EXPECT_EQ(tree.dump(), "C\nB\nA\n  A1\n");
    // Moving C to the front makes it the root item.
    EXPECT_EQ(tree.rootItem(), c);
    EXPECT_EQ(tree.prevSiblingItem(a), b);
    EXPECT_TRUE(tree.checkInvariants());
}

TEST(TreeHandles, AreNeverReused) {
    TreeCtrl tree;
    std::vector<TreeItem> seen;
    // Each round alternates between deleting one item and deleting all, so both paths are checked
    // for handle reuse.
    for (int round = 0; round < 50; ++round) {
        const TreeItem x = tree.insertItem("x");
        const TreeItem y = tree.insertItem("y", x);
        for (TreeItem old : seen) {
            EXPECT_NE(x, old);
            EXPECT_NE(y, old);
        }
        seen.push_back(x);
        seen.push_back(y);
        if (round % 2)
            tree.deleteItem(x);
        else
            tree.deleteAllItems();
        EXPECT_FALSE(tree.isItem(x));
        EXPECT_FALSE(tree.isItem(y));
        // A dead handle reads as empty text, and the calls that change or delete return false.
        EXPECT_EQ(tree.itemText(y), "");
        EXPECT_FALSE(tree.setItemText(x, "dead"));
        EXPECT_FALSE(tree.deleteItem(y));
    }
    EXPECT_EQ(tree.count(), 0);
}

TEST(TreeFields, TextDataImagesBold) {
    TreeCtrl tree;
    // Image and selected image are set at insertion.
    const TreeItem x = tree.insertItem("\x83\x5C", 6, 7);  // ソ: the trail byte is '\\'
    EXPECT_EQ(tree.itemText(x), "\x83\x5C");
    EXPECT_EQ(tree.itemImage(x), 6);
    EXPECT_EQ(tree.itemSelectedImage(x), 7);
    tree.setItemData(x, {0x14, 100000});  // item numbers above 16 bits survive
    EXPECT_EQ(tree.itemData(x), (TreeItemData{0x14, 100000}));
    tree.setBold(x, true);
    EXPECT_TRUE(tree.isBold(x));
    tree.selectDropTarget(x);
    // Exactly these two bits, so the item is neither selected nor expanded.
    EXPECT_EQ(tree.itemState(x), uint32_t(TIS_BOLD | TIS_DROPHILITED));
    // Selecting a null drop target clears the highlight.
    tree.selectDropTarget(TREE_NULL);
    EXPECT_EQ(tree.itemState(x), uint32_t(TIS_BOLD));
}

// ---- Geometry ------------------------------------------------------------------------------------------

struct Geometry : ::testing::Test {
    Geometry() {
        tree.setItemHeight(18);
        tree.setIndent(19);
        // 90 px at 18 px per row gives five whole rows.
        tree.setClientSize({200, 90});  // five rows
        // Text width is 9 px per byte, so label widths are exact.
        tree.setTextMeasure([](std::string_view s) { return int(s.size()) * 9; });
        for (int i = 0; i < 20; ++i) items.push_back(tree.insertItem("item" + std::to_string(i)));
        // The child stays hidden until item2 is expanded.
        child = tree.insertItem("kid", items[2]);
    }
    TreeCtrl tree;
    EventLog log{tree};
    std::vector<TreeItem> items;
    TreeItem child;
};

TEST_F(Geometry, ItemRectFollowsRowIndentIconAndScroll) {
    QRect r;
    ASSERT_TRUE(tree.itemRect(items[3], &r));
    // The full-row rectangle is row 3 at 3*18 = 54 and spans the client width.
    EXPECT_EQ(r, QRect(0, 54, 200, 18));
    ASSERT_TRUE(tree.itemRect(items[3], &r, true));
    // The text-only rectangle starts one indent in, and "item3" is 5 bytes wide plus 4 px.
    EXPECT_EQ(r, QRect(19, 54, 5 * 9 + 4, 18));  // lines at root: one indent
    tree.setImageList(0);
    ASSERT_TRUE(tree.itemRect(items[3], &r, true));
    // With an image list the label starts after the icon and its gap.
    EXPECT_EQ(r.left(), 19 + TreeCtrl::ICON_SIZE + TreeCtrl::ICON_GAP);
    EXPECT_FALSE(tree.itemRect(child, &r));  // hidden
    tree.expand(items[2], TreeAction::Expand);
    ASSERT_TRUE(tree.itemRect(child, &r, true));
    // Expanding item2 puts the child on row 3, so it gets y = 54.
    EXPECT_EQ(r.topLeft(), QPoint(38 + 19, 54));
    tree.setScrollTop(2);
    ASSERT_TRUE(tree.itemRect(items[0], &r));
    // Scrolled by two rows, item0 is at (0-2)*18 = -36 and still gets a rectangle.
    EXPECT_EQ(r.top(), -36);  // scrolled away, still answered
}

TEST_F(Geometry, HitTestZones) {
    tree.expand(items[2], TreeAction::Expand);
    const struct {
        QPoint p;
        int item;  // -1 = none
        uint32_t flags;
    } cases[] = {
        {{25, 5}, 0, THT_ONITEMLABEL},   {{5, 40}, 2, THT_ONITEMBUTTON}, {{5, 5}, 0, THT_ONITEMINDENT},
        {{150, 5}, 0, THT_ONITEMRIGHT},  {{5, -1}, -1, THT_ABOVE},       {{5, 90}, -1, THT_BELOW},
        {{-1, 5}, -1, THT_TOLEFT},       {{200, 5}, -1, THT_TORIGHT},
    };
    for (const auto& c : cases) {
        const TreeHitResult hit = tree.hitTest(c.p);
        EXPECT_EQ(hit.flags, c.flags) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(hit.item, c.item < 0 ? TREE_NULL : items[size_t(c.item)]) << c.p.x() << "," << c.p.y();
    }
    // Row 3 is the child once item2 is open; only the item is checked.
    EXPECT_EQ(tree.hitTest({30, 3 * 18 + 2}).item, child);
    tree.setClientSize({200, 900});
    // With room for more rows, a point below the last of the 21 shown rows is nowhere rather than
    // below.
    EXPECT_EQ(tree.hitTest({30, 21 * 18 + 2}).flags, uint32_t(THT_NOWHERE));  // below the last item
}

TEST_F(Geometry, ClicksSelectOrToggleWithCauseMouse) {
    // A click on the button toggles with cause mouse and leaves the selection alone.
    tree.mousePress({5, 2 * 18 + 3});  // button of item2
    EXPECT_EQ(log.take(), (Lines{"expanding item2 expand mouse", "expanded item2 expand mouse"}));
    // The child's label starts two indents in, at 38.
    tree.mousePress({45, 3 * 18 + 3});  // label of the child row (two indents in)
    EXPECT_EQ(log.take(), (Lines{"selChanging null->kid mouse", "selChanged null->kid mouse"}));
    // A double-click on the label toggles item2 closed; the hidden selected child gives way to
    // item2, logged with cause code.
    tree.mouseDoubleClick({25, 2 * 18 + 3});
    EXPECT_EQ(log.take(), (Lines{"expanding item2 collapse mouse", "selChanging kid->item2 code",
                                 "selChanged kid->item2 code", "expanded item2 collapse mouse"}));
}

TEST_F(Geometry, SelectingScrollsIntoViewAndScrollIsClamped) {
    tree.selectItem(items[10]);
    // Scrolling only far enough leaves item10 as the last of five rows: rows 6 to 10.
    EXPECT_EQ(tree.scrollTop(), 6);  // the item becomes the last full row
    EXPECT_EQ(tree.firstVisibleItem(), items[6]);
    tree.selectItem(items[1]);
    // Scrolling up puts the selected item on the top row.
    EXPECT_EQ(tree.scrollTop(), 1);
    tree.setScrollTop(100);
    // The child is hidden, so 20 shown rows minus 5 gives a largest scroll of 15.
    EXPECT_EQ(tree.scrollTop(), 15);  // 20 rows, 5 shown
    tree.deleteItem(items[19]);
    // One row fewer lowers the largest scroll to 14, and the scroll is pulled back.
    EXPECT_EQ(tree.scrollTop(), 14);
    EXPECT_TRUE(tree.checkInvariants());
}

TEST_F(Geometry, NavigationKeysMoveTheSelectionWithCauseKeyboard) {
    tree.selectItem(items[2]);
    log.take();
    // Right on a closed item with children expands it with cause key.
    tree.keyDown(VK_RIGHT);
    EXPECT_EQ(log.take(), (Lines{"expanding item2 expand key", "expanded item2 expand key"}));
    // Right on an open item moves to its first child.
    tree.keyDown(VK_RIGHT);
    EXPECT_EQ(tree.selectedItem(), child);
    tree.keyDown(VK_DOWN);
    EXPECT_EQ(tree.selectedItem(), items[3]);
    tree.keyDown(VK_UP);
    // Up returns to the child; Left on a leaf goes to its parent.
    tree.keyDown(VK_LEFT);  // leaf: to the parent
    EXPECT_EQ(tree.selectedItem(), items[2]);
    log.take();
    tree.keyDown(VK_LEFT);  // expanded: collapse
    EXPECT_EQ(log.take(), (Lines{"expanding item2 collapse key", "expanded item2 collapse key"}));
    tree.keyDown(VK_END);
    EXPECT_EQ(tree.selectedItem(), items[19]);
    tree.keyDown(VK_PRIOR);
    // Page up moves four rows here, from 19 to 15.
    EXPECT_EQ(tree.selectedItem(), items[15]);
    tree.keyDown(VK_HOME);
    EXPECT_EQ(tree.selectedItem(), items[0]);
    // Type-ahead ignores case and takes the first shown item in order whose text starts with the
    // string, item1 before item10.
    EXPECT_TRUE(tree.typeAhead(u"ITEM1"_s));
    EXPECT_EQ(tree.selectedItem(), items[1]);
    // A failed search leaves the selection where it was.
    EXPECT_FALSE(tree.typeAhead(u"kid"_s));  // hidden items are not searched
    EXPECT_EQ(tree.selectedItem(), items[1]);
}

TEST_F(Geometry, FocusNotifiesAndColorsFollowState) {
    tree.selectItem(items[0]);
    log.take();
    tree.setFocused(true);
    // A repeated setFocused(true) sends nothing.
    tree.setFocused(true);
    tree.setFocused(false);
    EXPECT_EQ(log.take(), (Lines{"setFocus", "killFocus"}));
    EXPECT_EQ(tree.itemColors(items[1]).background, 0xFFFFFFu);
    // The selected item keeps a non-white background even without focus.
    EXPECT_NE(tree.itemColors(items[0]).background, 0xFFFFFFu);  // show-selection-always
}

// ---- Observer and batch --------------------------------------------------------------------------------

struct CountingObserver : TreeObserver {
    // inReset is the number of resets open; it returns to 0 once begin and end are balanced.
    int inserts = 0, removes = 0, resets = 0, changes = 0, inReset = 0;
    void beginInsertRows(TreeItem, int, int) override { ++inserts; }
    void beginRemoveRows(TreeItem, int, int) override { ++removes; }
    void beginReset() override { ++inReset; }
    void endReset() override {
        --inReset;
        ++resets;
    }
    void itemChanged(TreeItem) override { ++changes; }
};

TEST(TreeBatch, AWholeTreeBuildIsOneReset) {
    TreeCtrl tree;
    CountingObserver observer;
    tree.setObserver(&observer);
    {
        // Inside a batch every change goes into one beginReset and endReset pair, with no per-row
        // insert or change calls.
        TreeCtrl::Batch batch(tree);
        tree.deleteAllItems();
        TreeItem parent = tree.insertItem("top");
        for (int i = 0; i < 1000; ++i) {
            const TreeItem item = tree.insertItem("x", parent);
            tree.setBold(item, true);
            // Every hundredth item becomes the next parent, so the build also nests items deeply.
            if (i % 100 == 0) parent = item;
        }
    }
    EXPECT_EQ(observer.resets, 1);
    EXPECT_EQ(observer.inReset, 0);
    EXPECT_EQ(observer.inserts, 0);
    EXPECT_EQ(observer.changes, 0);
    tree.insertItem("after");
    // After the batch, inserts are reported one by one again.
    EXPECT_EQ(observer.inserts, 1);
    // 1002 = "top", the 1000 items and "after".
    EXPECT_EQ(tree.count(), 1002);
    EXPECT_TRUE(tree.checkInvariants());
}

// ---- Random operations against a plain model -----------------------------------------------------------

struct ModelNode {
    // A plain mirror of one tree item, updated by the random test alongside the real tree.
    std::string text;
    bool expanded = false;
    ModelNode* parent = nullptr;
    std::vector<std::unique_ptr<ModelNode>> kids;
};

// Emits the same text as tree.dump: two spaces per depth and " [e]" for an expanded item; the
// root's own line is not emitted.
void dumpModel(const ModelNode& node, int depth, std::string& out) {
    for (const auto& kid : node.kids) {
        out.append(size_t(depth) * 2, ' ');
        out += kid->text;
        if (kid->expanded) out += " [e]";
        out += '\n';
        dumpModel(*kid, depth + 1, out);
    }
}

// Collects the shown nodes in display order, entering only expanded nodes.
void shownModel(const ModelNode& node, std::vector<const ModelNode*>& out) {
    for (const auto& kid : node.kids) {
        out.push_back(kid.get());
        if (kid->expanded) shownModel(*kid, out);
    }
}

TEST(TreeRandom, MatchesAPlainModelAfterEveryStep) {
    // A fixed seed makes every run the same, and it is printed with each failure so a failing step
    // can be replayed.
    const unsigned seed = 20240917;
    std::mt19937 rng(seed);
    TreeCtrl tree;
    ModelNode root;
    std::unordered_map<TreeItem, ModelNode*> toModel;
    std::vector<TreeItem> live;
    // Uniform over 0..n-1; every caller makes sure n is at least 1.
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };

    for (int step = 0; step < 3000; ++step) {
        const int op = int(pick(10));
        // Half the steps insert, and an empty tree always inserts.
        if (op < 5 || live.empty()) {  // insert
            // About a quarter of inserts go to the top level.
            const bool top = live.empty() || pick(4) == 0;
            const TreeItem parent = top ? TREE_ROOT : live[pick(live.size())];
            ModelNode* mp = top ? &root : toModel[parent];
            const std::string text(1, char('a' + pick(6)));
            size_t pos = mp->kids.size();
            TreeItem after = TREE_LAST;
            // 0 inserts first, 1 after a random existing child at position r+1, and 2 (or 1 with
            // no children) last.
            const int where = int(pick(3));
            if (where == 0) {
                after = TREE_FIRST;
                pos = 0;
            } else if (where == 1 && !mp->kids.empty()) {
                const int r = int(pick(mp->kids.size()));
                after = tree.childAt(parent, r);
                pos = size_t(r) + 1;
            }
            const TreeItem item = tree.insertItem(text, parent, after);
            auto node = std::make_unique<ModelNode>();
            node->text = text;
            node->parent = mp;
            toModel[item] = node.get();
            mp->kids.insert(mp->kids.begin() + std::ptrdiff_t(pos), std::move(node));
            live.push_back(item);
        } else if (op < 7) {  // delete
            const TreeItem item = live[pick(live.size())];
            ModelNode* node = toModel[item];
            ModelNode* mp = node->parent;
            tree.deleteItem(item);
            // Gathers the deleted node and all its descendants breadth-first, appending to the
            // list while walking it.
            std::vector<ModelNode*> gone{node};
            for (size_t i = 0; i < gone.size(); ++i)
                for (auto& kid : gone[i]->kids) gone.push_back(kid.get());
            // Drops the handles of every removed node; their toModel entries stay but are never
            // looked up again.
            std::erase_if(live, [&](TreeItem t) { return std::find(gone.begin(), gone.end(), toModel[t]) != gone.end(); });
            std::erase_if(mp->kids, [&](const auto& k) { return k.get() == node; });
            // Mirrors the tree's rule that a parent losing its last child is no longer expanded.
            if (mp->kids.empty()) mp->expanded = false;
        } else if (op < 9) {  // expand or collapse from code
            const TreeItem item = live[pick(live.size())];
            ModelNode* node = toModel[item];
            const bool want = pick(2) == 0;
            tree.expand(item, want ? TreeAction::Expand : TreeAction::Collapse);
            // Expanding a leaf changes nothing in the tree, so the model leaves it alone too.
            if (!node->kids.empty()) node->expanded = want;
        } else {  // sort
            const TreeItem item = pick(3) == 0 ? TREE_ROOT : live[pick(live.size())];
            ModelNode* node = item == TREE_ROOT ? &root : toModel[item];
            tree.sortChildren(item);
            // Texts are single lowercase letters, so byte order matches the tree's
            // case-insensitive order, and stable_sort matches its stability.
            std::stable_sort(node->kids.begin(), node->kids.end(),
                             [](const auto& x, const auto& y) { return x->text < y->text; });
        }
        // Invariants and the full dump are checked after every step, so a failure names the first
        // wrong step.
        ASSERT_TRUE(tree.checkInvariants()) << "seed " << seed << " step " << step;
        std::string expected;
        dumpModel(root, 0, expected);
        ASSERT_EQ(tree.dump(), expected) << "seed " << seed << " step " << step;
        // Every 50 steps the shown rows are also compared one by one through itemAtRow.
        if (step % 50 == 0) {
            std::vector<const ModelNode*> shown;
            shownModel(root, shown);
            ASSERT_EQ(tree.shownRowCount(), int(shown.size())) << "step " << step;
            for (size_t r = 0; r < shown.size(); ++r)
                ASSERT_EQ(toModel[tree.itemAtRow(int(r))], shown[r]) << "step " << step << " row " << r;
        }
    }
}

// Insertions after an item and deletions among many siblings leave the later rows to be numbered when
// one is next asked for. The positions found on the way and the rows asked between edits must match a
// plain list of the siblings.
TEST(TreeRandom, RowsAmongManySiblingsStayRightBetweenEdits) {
    std::mt19937 rng(77);
    TreeCtrl tree;
    std::vector<TreeItem> model;  // the root's children in order
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    for (int step = 0; step < 6000; ++step) {
        const size_t op = pick(8);
        // Half the steps insert, and so does every step while fewer than two items exist, so a
        // delete never empties the list.
        if (op < 4 || model.size() < 2) {
            const size_t where = pick(4);
            size_t pos = model.size();
            TreeItem after = TREE_LAST;
            // 0 inserts first, 1 last, and 2 or 3 after a random sibling, pos++ placing the item
            // just past it.
            if (where == 0) {
                after = TREE_FIRST;
                pos = 0;
            } else if (where > 1 && !model.empty()) {
                pos = pick(model.size());
                after = model[pos++];
            }
            const TreeItem item = tree.insertItem("x", TREE_ROOT, after);
            model.insert(model.begin() + std::ptrdiff_t(pos), item);
        } else if (op < 6) {
            const size_t pos = pick(model.size());
            ASSERT_TRUE(tree.deleteItem(model[pos]));
            model.erase(model.begin() + std::ptrdiff_t(pos));
        } else if (op == 6) {
            // Checks the row and both neighbours of a random item against the plain list.
            const size_t pos = pick(model.size());
            ASSERT_EQ(tree.rowOf(model[pos]), int(pos)) << "step " << step;
            ASSERT_EQ(tree.nextSiblingItem(model[pos]), pos + 1 < model.size() ? model[pos + 1] : TREE_NULL);
            ASSERT_EQ(tree.prevSiblingItem(model[pos]), pos > 0 ? model[pos - 1] : TREE_NULL);
        } else {
            const size_t pos = pick(model.size());
            // Looks the item up by row in the other direction.
            ASSERT_EQ(tree.childAt(TREE_ROOT, int(pos)), model[pos]) << "step " << step;
        }
        // Every 1000 steps all rows are checked, not only the ones picked at random.
        if (step % 1000 == 999) {
            ASSERT_TRUE(tree.checkInvariants()) << "step " << step;
            for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(tree.rowOf(model[i]), int(i)) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace plat
