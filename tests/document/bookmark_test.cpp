// The bookmark list: reading and checking the profile string, writing it back, following line changes,
// resolving groups against a hand-built tree, the edit buffer's marks and the profile.
#include <gtest/gtest.h>

#include "document/bookmarks/bookmark_list.h"
#include "document/bookmarks/bookmark_tree.h"
#include "document/links/link_tree_walk.h"
#include "document/tree_flags.h"
#include "platform/core/message_box.h"
#include "platform/core/profile.h"
#include "platform/core/tree_ctrl.h"
#include "platform/testing/test_services.h"
#include "subtree_test_util.h"

namespace pleko {
namespace {

TEST(BookmarkList, ReadsAGroupAndWritesItBack) {
    BookmarkList list;
    // fromString returns the number of groups it dropped, and no line may reach the limit of 100.
    // The marks -1 and -4 become offsets {0, 3} from the first line, 12.
    EXPECT_EQ(list.fromString("10,12,14,1,-1,-4,", 100), 0);
    ASSERT_EQ(list.count(), 1);
    const BookmarkGroup& g = list.group(0);
    EXPECT_EQ(g.itemLine, 10);
    EXPECT_EQ(g.first, 12);
    EXPECT_EQ(g.last, 14);
    EXPECT_EQ(g.occurrence, 1);
    EXPECT_EQ(g.pathLength(), 3);
    EXPECT_EQ(g.marks, (std::vector<int>{0, 3}));
    EXPECT_EQ(list.toString(), "10,12,14,1,-1,-4,");

    // The extra value 40 before 41, 45 and 2 is kept as the path, and pathLength counts it on top
    // of the three it has without a path.
    EXPECT_EQ(list.fromString("30,40,41,45,2,-2,10,12,14,0,-1,", 100), 0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.group(0).path, (std::vector<int>{40}));
    EXPECT_EQ(list.group(0).pathLength(), 4);
    EXPECT_EQ(list.toString(), "30,40,41,45,2,-2,10,12,14,0,-1,");
}

TEST(BookmarkList, DropsMalformedGroupsWhole) {
    struct Row {
        const char* name;
        const char* text;
        int kept;
        int dropped;
    };
    // A group is dropped whole on any of these: fewer than four values before its first mark, a
    // line at or past the limit, a non-number or overflowing value, first after last, a mark past
    // the last line (-5 means offset 4 from 12, beyond 14), or trailing values with no mark. A
    // missing final comma is fine.
    const Row rows[] = {
        {"mark first", "-1,10,12,14,1,-1,", 1, 1},
        {"mark at index 1", "10,-1,", 0, 1},
        {"mark at index 2", "10,12,-1,", 0, 1},
        {"three values before the mark", "10,12,14,-1,", 0, 1},
        {"line past the text", "10,12,140,1,-1,", 0, 1},
        {"huge value", "10,12,99999999999,1,-1,", 0, 1},
        {"not a number", "10,12,x4,1,-1,", 0, 1},
        {"first after last", "10,14,12,1,-1,", 0, 1},
        {"mark past the item's text", "10,12,14,1,-5,", 0, 1},
        {"most negative mark", "10,12,14,1,-2147483648,", 0, 1},
        {"no marks at the end", "10,12,14,1,-1,20,20,20,0,", 1, 1},
        {"bad group between good ones", "10,12,14,1,-1,5,5,x,0,-1,20,20,20,0,-1,", 2, 1},
        {"empty", "", 0, 0},
        {"no final comma", "10,12,14,1,-1", 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BookmarkList list;
        EXPECT_EQ(list.fromString(r.text, 100), r.dropped);
        EXPECT_EQ(list.count(), r.kept);
    }
}

TEST(BookmarkList, FollowsInsertionsDeletionsAndMoves) {
    BookmarkList list;
    list.fromString("10,12,14,1,-1,-4,", 100);
    list.linesReplaced({6, 0, 3});
    EXPECT_EQ(list.toString(), "13,15,17,1,-1,-4,");

    // The item's text (lines 15..17) stored with one line: the mark on line 3 goes.
    list.linesReplaced({15, 3, 1});
    EXPECT_EQ(list.toString(), "13,15,15,1,-1,");
    // A one-line item that grows keeps its whole text.
    list.fromString("5,5,5,0,-1,", 100);
    list.linesReplaced({5, 1, 4});
    EXPECT_EQ(list.toString(), "5,5,8,0,-1,");
    // Adding a child after the item does not make its text longer.
    list.linesReplaced({9, 0, 2, true});
    EXPECT_EQ(list.toString(), "5,5,8,0,-1,");

    // Deleting the item's lines drops the group.
    list.linesReplaced({4, 6, 0});
    EXPECT_EQ(list.count(), 0);

    list.fromString("10,12,14,1,-1,", 100);
    list.linesMoved(LineMove::block(10, 14, 2));
    EXPECT_EQ(list.toString(), "2,4,6,1,-1,");
}

TEST(BookmarkList, StoresFindsAndRemovesGroupsByItem) {
    BookmarkList list;
    BookmarkGroup a{10, {}, 10, 12, 0, {}};
    BookmarkGroup b{3, {}, 3, 3, 0, {}};
    // Stored offsets {2, 0, 2} are written once each in ascending order, as -1 and -3.
    list.store(a, {2, 0, 2});
    list.store(b, {0});
    EXPECT_EQ(list.toString(), "10,10,12,0,-1,-3,3,3,3,0,-1,");
    // Storing a group that is already present replaces its marks instead of adding a second group.
    list.store(a, {1});
    EXPECT_EQ(list.group(list.find(a)).marks, std::vector<int>{1});
    list.sortByItemLine();
    EXPECT_EQ(list.toString(), "3,3,3,0,-1,10,10,12,0,-2,");
    // Storing a group with no marks removes it.
    list.store(a, {});
    EXPECT_EQ(list.find(a), -1);
    EXPECT_TRUE(list.remove(b));
    EXPECT_FALSE(list.remove(b));
    EXPECT_EQ(list.count(), 0);
}

class BookmarkTree : public plat::testing::ServicesFixture {
protected:
    // Items: P (0..1) with child C (3), L (5) a link to P, shown with a mirror of C below it.
    void SetUp() override {
        d.load({"P", "p", "1\t", "C", "\t", "0 3 ", ""});
        p = tree.insertItem("P");
        tree.setItemData(p, {TF_LNKSRC, 0});
        c = tree.insertItem("C", p);
        tree.setItemData(c, {TF_INSRC, 1});
        link = tree.insertItem("P", plat::TREE_ROOT);
        tree.setItemData(link, {TF_LINK, 2});
        mirror = tree.insertItem("C", link);
        tree.setItemData(mirror, {TF_MIRROR, 1});
        d.items.setHandle(0, p);
        d.items.setHandle(1, c);
        d.items.setHandle(2, link);
    }
    testing::TestDocument d;
    plat::TreeCtrl tree;
    plat::TreeItem p, c, link, mirror;
};

TEST_F(BookmarkTree, GroupsDesignateItemsOrArePruned) {
    BookmarkList list;
    list.fromString("0,0,1,0,-1,"        // P itself
                    "5,0,1,0,-2,"        // the link item, showing P's lines
                    "5,3,3,3,1,-1,"      // the mirror of C below the link
                    "0,0,0,0,-1,"        // P's range changed: no longer designates it
                    "5,4,3,3,1,-1,",     // a path no child matches
                    6);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(bookmarkItem(list.group(0), tree, d.items, d.doc), p);
    EXPECT_EQ(bookmarkItem(list.group(1), tree, d.items, d.doc), link);
    EXPECT_EQ(bookmarkItem(list.group(2), tree, d.items, d.doc), mirror);
    services.prompt.expect("link child BookMark data error ! (Get_HItem_BookMarkChild)", plat::IDOK);
    // Only the two groups that match no item are dropped, after one prompt. toString then keeps
    // the three valid groups in their order.
    EXPECT_EQ(resolveBookmarks(list, tree, d.items, d.doc), 2);
    EXPECT_EQ(list.toString(), "0,0,1,0,-1,5,0,1,0,-2,5,3,3,3,1,-1,");
}

TEST_F(BookmarkTree, LinkTopWalkCollectsThePath) {
    LinkTopWalk walk = findLinkTop(tree, d.items, d.doc, mirror, true, 2);
    EXPECT_EQ(walk.top, link);
    EXPECT_EQ(walk.ancestorLines, std::vector<int>{3});
    EXPECT_EQ(walk.shownLines, std::vector<int>{0});
    EXPECT_FALSE(findLinkTop(tree, d.items, d.doc, c, true, 1).top);
}

TEST_F(BookmarkTree, EditBufferMarksGoBackAndForth) {
    BookmarkList list;
    list.setPending({0, {}, 0, 1, 0, {}});
    testing::loadLines(d.edit, {"P", "p", ""});
    d.edit.toggleMark(1);
    storeEditBufferMarks(list, d.edit);
    EXPECT_EQ(list.toString(), "0,0,1,0,-2,");
    d.edit.clearMarks();
    EXPECT_EQ(loadEditBufferMarks(list, d.edit), 1);
    EXPECT_TRUE(d.edit.isMarked(1));
    d.edit.clearMarks();
    // When the edit buffer has no marks left, storing removes the pending group.
    storeEditBufferMarks(list, d.edit);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(BookmarkTree, ProfileKeepsTheListPerDocument) {
    plat::Profile profile(services.home() + QStringLiteral("/Pleko.ini"));
    const QString section = QStringLiteral("/home/u/notes.plk");
    BookmarkList list;
    list.fromString("0,0,1,0,-1,", 6);
    ASSERT_TRUE(writeBookmarkProfile(list, profile, section));
    profile.writeStringCp932(QStringLiteral("/other.plk"), QStringLiteral("bookmark"), "1,x,");
    BookmarkList back;
    EXPECT_EQ(readBookmarkProfile(back, profile, section, 6), 0);
    EXPECT_EQ(back.toString(), "0,0,1,0,-1,");
    // Reading the malformed section reports one dropped group and leaves the list empty rather
    // than keeping the group read before.
    EXPECT_EQ(readBookmarkProfile(back, profile, QStringLiteral("/other.plk"), 6), 1);
    EXPECT_EQ(back.count(), 0);
}

}  // namespace
}  // namespace pleko
