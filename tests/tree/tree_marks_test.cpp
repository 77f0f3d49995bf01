// The marked items as delete, cut and copy see them: the question names the first and the last, the
// lines of every marked subtree go (the unmarked siblings between stay), one undo brings them back.
#include "tree/tree_data.h"
#include "tree_fixture.h"

namespace pleko::testing {
namespace {

// Tree over four top-level items, where marks are set directly in the pane state and in the item
// flags before delete, cut and copy run.
class TreeMarksTest : public TreeTest {
protected:
    void SetUp() override {
        load(kFour);
        pane.makeTree(BUILD_SELECT_FIRST);
    }
    // Marks the items with these titles, in this order (as Ctrl+clicks would).
    void mark(std::initializer_list<const char*> titles) {
        for (const char* title : titles) {
            const plat::TreeItem item = find(title);
            ASSERT_TRUE(item) << title;
            // The order of the marked list is the order of the calls, so cases can mark items out
            // of document order.
            pane.state().marked.push_back(item);
            // Or mode adds TF_MARK and keeps the item's other flags.
            setItemFlags(tree, item, TF_MARK, FlagMode::Or);
        }
    }
    // Counts the items whose flags still carry TF_MARK, so a test can check whether the marks
    // survived.
    int markedFlags() {
        int n = 0;
        for (plat::TreeItem item = tree.rootItem(); item; item = nextInSubtree(tree, item, plat::TREE_ROOT))
            if (tree.itemData(item).flags & TF_MARK) ++n;
        return n;
    }
    std::string text() { return bufferDump(doc.documentBuffer()); }
    // Four top-level items, the second with a child.
    static inline const std::vector<std::string> kFour = {"A", "\t", "B", "1\t", "B1", "\t", "C", "\t", "D"};
    // A and the other items each take one line, and B's child B1 sits between B and C.
    const std::string original = "A|/>|/B|/1>|/B1|/>|/C|/>|/D/";
};

// Gives the titles to mark in order, whether to cut, the exact question, the text afterwards and
// the item selected afterwards.
struct MarkedDeleteCase {
    const char* name;
    std::initializer_list<const char*> marks;
    bool cut;
    const char* question;
    const char* text;
    const char* selectedAfter;
};

TEST_F(TreeMarksTest, MarkedItemsGoAfterOneQuestionAndComeBackWithOneUndo) {
    // The question names the first and last marked items in document order whatever the marking
    // order ("C","A" asks about A then C); with three or more, a dashed line stands between them.
    // Unmarked B stays between A and C, and the cut case asks its own question.
    const MarkedDeleteCase cases[] = {
        {"two adjacent", {"B", "C"}, false, "B\nC\n を削除します", "A|/>|/D/", "A"},
        {"two apart, marked last first", {"C", "A"}, false, "A\nC\n を削除します", "B|/1>|/B1|/>|/D/", "D"},
        {"three", {"A", "B", "C"}, true, "A\n- - - - - -\nC\n を切り取ります", "D/", "D"},
        {"three apart", {"D", "B", "A"}, false, "A\n- - - - - -\nD\n を削除します", "C/", "C"},
    };
    for (const MarkedDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(kFour);
        pane.makeTree(BUILD_SELECT_FIRST);
        mark(c.marks);
        services.prompt.expectExact(QString::fromUtf8(c.question), plat::IDYES);
        EXPECT_TRUE(pane.deleteItems(c.cut));
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(tree.itemTextRef(tree.selectedItem()), c.selectedAfter);
        EXPECT_TRUE(pane.state().marked.empty());
        // Only a cut fills the transfer buffer from this document; a delete leaves it empty.
        EXPECT_EQ(doc.transfer().isFrom(doc.id()), c.cut);
        expectClean();

        EXPECT_TRUE(pane.treeUndo());
        EXPECT_EQ(text(), original);
        // A single undo restores every marked subtree.
        EXPECT_FALSE(pane.canTreeUndo()) << "the deletion was one step";
        EXPECT_FALSE(doc.isModified());
        EXPECT_TRUE(pane.treeRedo());
        EXPECT_EQ(text(), c.text);
        expectClean();
    }
}

TEST_F(TreeMarksTest, CutOfMarkedItemsApartPastesThemTogetherInDocumentOrder) {
    mark({"C", "A"});
    services.prompt.expectExact(QString::fromUtf8("A\nC\n を切り取ります"), plat::IDYES);
    ASSERT_TRUE(pane.deleteItems(true));
    ASSERT_TRUE(pane.selectItem(find("D")));
    ASSERT_TRUE(pane.pasteItems());
    // A and C were cut apart and marked C first, yet they are pasted side by side before D in
    // document order.
    EXPECT_EQ(text(), "B|/1>|/B1|/>|/A|/>|/C|/>|/D/");
    expectClean();
}

TEST_F(TreeMarksTest, NoKeepsTheMarksAndChangesNothing) {
    mark({"A", "C"});
    services.prompt.expectExact(QString::fromUtf8("A\nC\n を削除します"), plat::IDNO);
    EXPECT_FALSE(pane.deleteItems(false));
    EXPECT_EQ(text(), original);
    // Answering no keeps both the marked list and the TF_MARK flags of the two items.
    EXPECT_EQ(pane.state().marked.size(), 2u);
    EXPECT_EQ(markedFlags(), 2);
    EXPECT_FALSE(pane.canTreeUndo());
    expectClean();
}

TEST_F(TreeMarksTest, CopyTakesTheMarkedSubtreesInDocumentOrderAndClearsTheMarks) {
    mark({"C", "B"});
    ASSERT_TRUE(pane.copyItems());
    EXPECT_TRUE(pane.state().marked.empty());
    EXPECT_EQ(markedFlags(), 0);
    // A copy also clears the document's selected ranges along with the marks.
    EXPECT_TRUE(outline.selectedRanges.ranges.empty());
    ASSERT_TRUE(pane.selectItem(find("A")));
    ASSERT_TRUE(pane.pasteItems());
    // B's subtree then C are pasted before A although C was marked first.
    EXPECT_EQ(text(), "B|/1>|/B1|/>|/C|/>|/A|/>|/B|/1>|/B1|/>|/C|/>|/D/");
    // The pasted block starts the text, which confirms it went before A and not after it.
    EXPECT_EQ(text().find("B|/1>|/B1|/>|/C|/>|/A"), 0u);
    expectClean();
}

TEST_F(TreeMarksTest, EveryTopLevelItemIsNotDeleted) {
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        std::initializer_list<const char*> marks;
    } rows[] = {
        {"all four marked", kFour, {"A", "B", "C", "D"}},
        {"the only top-level item, with children", {"A", "1\t", "A1", "1\t", "A2"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        load(row.lines);
        pane.makeTree(BUILD_SELECT_FIRST);
        mark(row.marks);
        const std::string before = text();
        // No prompt is expected: the deletion is refused before the question and leaves the text
        // and the history as they were.
        EXPECT_FALSE(pane.deleteItems(false));
        EXPECT_EQ(text(), before);
        EXPECT_FALSE(pane.canTreeUndo());
        expectClean();
    }
}

}  // namespace
}  // namespace pleko::testing
