// Loading items into the edit buffer, storing them back, creating items, and the queries on depths.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "platform/core/message_box.h"
#include "storage/undo_record.h"

namespace pleko {
namespace {

using testing::bufferDump;
using testing::DocumentTest;
using testing::tableDump;

// Plan (0-1), Tasks (3), Buy (5, child of Tasks), a link to Plan (7), Last (9).
const std::vector<std::string> EXAMPLE = {"Plan", "first idea", "\t", "Tasks", "1\t", "Buy", "1\t", "0 1 ", "\t", "Last", ""};

class NodeTextTest : public DocumentTest {
protected:
    void SetUp() override { load(EXAMPLE); }
};

TEST_F(NodeTextTest, LoadCopiesTheItemAndResolvesLinks) {
    EXPECT_EQ(doc.loadItemText(0, true, true), (LineRange{0, 1}));
    EXPECT_EQ(bufferDump(doc.editBuffer()), "Plan|/first idea|//");
    EXPECT_EQ(doc.currentItem(), 0);
    // A link item shows its source's text; without resolving, its own link line.
    EXPECT_EQ(doc.loadItemText(3, true, true), (LineRange{0, 1}));
    EXPECT_EQ(bufferDump(doc.editBuffer()), "Plan|/first idea|//");
    EXPECT_EQ(doc.loadItemText(3, true, false), (LineRange{7, 7}));
    EXPECT_EQ(bufferDump(doc.editBuffer()), "0 1 |//");
    // The whole document, and node info lines around a block.
    EXPECT_EQ(doc.loadLines(doc.editBuffer(), 3, 5, false, 2, 0), (LineRange{3, 5}));
    EXPECT_EQ(bufferDump(doc.editBuffer()), "2>|/Tasks|/1>|/Buy|/>|//");
    EXPECT_EQ(doc.loadItemText(-1, true, true), (LineRange{0, 10}));
    EXPECT_EQ(doc.editBuffer().lineCount(), 11);
}

TEST_F(NodeTextTest, StoringMoreLinesShiftsLaterItemsAndLinks) {
    doc.loadItemText(1, true, true);
    setEditText({"Tasks", "one", "two", ""});
    Document::StoreResult r = doc.storeItemText(1, StoreKind::TextIntoSource);
    EXPECT_EQ(r.first, 3);
    EXPECT_EQ(r.delta, 2);
    EXPECT_EQ(tableDump(doc), "0:0-1 1:3-5 2:7-7 3:9-9 4:11-11");
    EXPECT_EQ(doc.documentBuffer().lineText(9), "0 1 ");  // the source lies before the change
    EXPECT_EQ(doc.editBuffer().lineCount(), 0);          // a stored text leaves the edit buffer empty

    // Plan grows: the link line that names it follows (its last line moves).
    doc.loadItemText(0, true, true);
    setEditText({"Plan", "first idea", "second idea", ""});
    EXPECT_EQ(doc.storeItemText(0, StoreKind::Text).delta, 1);
    EXPECT_EQ(doc.documentBuffer().lineText(10), "0 2 ");
    EXPECT_EQ(tableDump(doc), "0:0-2 1:4-6 2:8-8 3:10-10 4:12-12");
    expectConsistent();
}

TEST_F(NodeTextTest, StoringThroughALinkWritesTheSource) {
    doc.loadItemText(3, true, true);
    setEditText({"Plan", "first idea  ", "new idea\t", ""});
    EXPECT_EQ(doc.storeItemText(3, StoreKind::TextIntoSource).delta, 1);
    EXPECT_EQ(bufferDump(doc.documentBuffer()),
              "Plan|/first idea|/new idea|/>|/Tasks|/1>|/Buy|/1>|/0 2 |/>|/Last|//");
    EXPECT_EQ(tableDump(doc), "0:0-2 1:4-4 2:6-6 3:8-8 4:10-10");
    expectConsistent();
}

TEST_F(NodeTextTest, TypedLinesNeverBecomeNodeInfoOrLinkLines) {
    doc.loadItemText(2, true, true);
    setEditText({"Buy ", "12\t", "0 1 ", "\t", "x", ""});
    doc.storeItemText(2, StoreKind::TextIntoSource);
    LineBuffer& b = doc.documentBuffer();
    EXPECT_EQ(b.lineText(5), "Buy");
    EXPECT_EQ(b.lineText(6), "12");
    EXPECT_EQ(b.lineText(7), "0 1");
    EXPECT_EQ(b.lineText(8), "");
    EXPECT_EQ(registerItemsCount(), 5);
}

TEST_F(NodeTextTest, AnEmptyEditBufferKeepsOneLine) {
    doc.loadItemText(1, true, true);
    setEditText({""});
    EXPECT_EQ(doc.storeItemText(1, StoreKind::Text).delta, 0);
    EXPECT_EQ(bufferDump(doc.documentBuffer()).substr(0, 21), "Plan|/first idea|/>|/");
    EXPECT_EQ(doc.documentBuffer().lineText(3), "");
    EXPECT_EQ(doc.documentBuffer().lineText(4), "1\t");  // never two node info lines in a row
    // Nothing at all in the edit buffer: the same.
    doc.editBuffer().reset(false);
    EXPECT_EQ(doc.storeItemText(2, StoreKind::Text).delta, 0);
    EXPECT_EQ(doc.documentBuffer().lineText(5), "");
    expectConsistent();
}

TEST_F(NodeTextTest, TitleAndTextBeforeLinkKinds) {
    // Title: one line replaces the item; a link line is kept as it is, other titles lose blanks.
    setEditText({"4 4 ", "ignored"});
    EXPECT_EQ(doc.storeItemText(0, StoreKind::Title).delta, -1);
    EXPECT_EQ(doc.documentBuffer().lineText(0), "4 4 ");
    setEditText({"Title\t", ""});
    doc.storeItemText(1, StoreKind::Title);
    EXPECT_EQ(doc.documentBuffer().lineText(2), "Title");
    // Text before the first link line.
    setEditText({"a ", "b", "3 3 ", "c", ""});
    int lines = 0;
    doc.storeItemText(4, StoreKind::TextBeforeLink, &lines);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(doc.documentBuffer().lineText(8), "a");
    EXPECT_EQ(doc.documentBuffer().lineText(9), "b");
    EXPECT_EQ(doc.documentBuffer().lineText(10), "");
    expectConsistent();
}

TEST_F(NodeTextTest, UnchangedTextChangesNothingAndRecordsNoUndo) {
    doc.loadItemText(0, true, true);
    const int64_t before = doc.documentBuffer().undoRing().position();
    EXPECT_EQ(doc.storeItemText(0, StoreKind::TextIntoSource, nullptr, true).delta, 0);
    EXPECT_EQ(doc.documentBuffer().undoRing().position(), before);
    EXPECT_FALSE(doc.documentBuffer().undoRing().isModified());

    // A real change with undo records the deletion and the insertion as tree kinds.
    doc.loadItemText(0, true, true);
    setEditText({"Plan", "changed", ""});
    doc.storeItemText(0, StoreKind::Text, nullptr, true);
    const UndoRing& ring = doc.documentBuffer().undoRing();
    ASSERT_EQ(ring.position() - before, 2);
    EXPECT_EQ(ring.recordAt(before)->kind, UNDO_TREE_DELETE_LINES);
    EXPECT_EQ(ring.recordAt(before + 1)->kind, UNDO_INSERT);
    doc.refreshModified();
    EXPECT_TRUE(doc.isModified());
}

TEST_F(NodeTextTest, InsertingItemsShiftsLaterItems) {
    // A sibling after Tasks' subtree (at Buy's successor info line 6 -> new lines at 6).
    int n = doc.insertItemLines(3, 6, plat::TreeItem{100}, false, false);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(bufferDump(doc.documentBuffer()),
              "Plan|/first idea|/>|/Tasks|/1>|/Buy|/>|/|/1>|/0 1 |/>|/Last|//");
    EXPECT_EQ(tableDump(doc), "0:0-1 1:3-3 2:5-5 3:9-9 4:11-11 5:7-7");
    // A first child of Plan.
    n = doc.insertItemLines(0, 2, plat::TreeItem{101}, true, false);
    EXPECT_EQ(doc.documentBuffer().lineText(2), "1\t");
    EXPECT_EQ(doc.items().lines(n), (LineRange{3, 3}));
    EXPECT_EQ(doc.documentBuffer().lineText(11), "0 1 ");
    // A new last item goes before the buffer's empty last line.
    n = doc.insertItemLines(13, 14, plat::TreeItem{102}, false, false);
    EXPECT_EQ(doc.items().lines(n), (LineRange{15, 15}));
    EXPECT_EQ(doc.documentBuffer().lineCount(), 17);
    EXPECT_EQ(doc.documentBuffer().lineView(16), "");
    expectConsistent();
    EXPECT_EQ(registerItemsCount(), 8);
}

TEST(NodeTextInsert, AtLineZeroAndIntoAnEmptyDocument) {
    plat::testing::TestServices services;
    Document doc;
    doc.documentBuffer().readBytes("A");
    testing::registerItems(doc);
    int n = doc.insertItemLines(0, 0, plat::TreeItem{9}, false, false);
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "|/>|/A/");
    EXPECT_EQ(tableDump(doc), "0:2-2 1:0-0");
    EXPECT_EQ(n, 1);

    Document empty;
    EXPECT_EQ(empty.insertItemLines(0, 0, plat::TreeItem{1}, false, false), 0);
    EXPECT_EQ(bufferDump(empty.documentBuffer()), "|//");
    // Typing into it and storing gives a text that ends with a line end, like every saved file.
    empty.loadItemText(0, true, true);
    empty.editBuffer().insertText(0, 0, "abc");
    empty.storeItemText(0, StoreKind::TextIntoSource);
    EXPECT_EQ(empty.documentBuffer().toBytes(), "abc\r\n");
}

TEST_F(DocumentTest, TextAfterTheLastLineEndAppearsOnce) {
    load({"A", "\t", "B1", "B2"});  // no final line end: B2 is the buffer's last line
    doc.loadItemText(1, true, true);
    EXPECT_EQ(bufferDump(doc.editBuffer()), "B1|/B2/");
    EXPECT_EQ(doc.storeItemText(1, StoreKind::Text).delta, 0);
    EXPECT_EQ(doc.documentBuffer().toBytes(), "A\r\n\t\r\nB1\r\nB2");
    doc.loadItemText(1, true, true);
    setEditText({"B1", "B2", "B3"});
    EXPECT_EQ(doc.storeItemText(1, StoreKind::Text).delta, 1);
    EXPECT_EQ(doc.documentBuffer().toBytes(), "A\r\n\t\r\nB1\r\nB2\r\nB3");
    doc.loadItemText(1, true, true);
    setEditText({"B1", "B2", ""});
    EXPECT_EQ(doc.storeItemText(1, StoreKind::Text).delta, 0);
    EXPECT_EQ(doc.documentBuffer().toBytes(), "A\r\n\t\r\nB1\r\nB2\r\n");
    EXPECT_EQ(registerItemsCount(), 2);
    doc.loadItemText(1, true, true);
    setEditText({"B1", ""});
    EXPECT_EQ(doc.storeItemText(1, StoreKind::Text).delta, -1);
    EXPECT_EQ(doc.documentBuffer().toBytes(), "A\r\n\t\r\nB1\r\n");
    EXPECT_EQ(registerItemsCount(), 2);
    expectConsistent();
}

TEST_F(DocumentTest, AnEmptyLastItemStaysAsItIs) {
    load({"A", "\t", ""});
    doc.loadItemText(1, true, true);
    EXPECT_EQ(doc.storeItemText(1, StoreKind::Text).delta, 0);
    EXPECT_EQ(doc.documentBuffer().toBytes(), "A\r\n\t\r\n");
    doc.loadItemText(1, true, true);
    setEditText({"B", ""});
    EXPECT_EQ(doc.storeItemText(1, StoreKind::Text).delta, 1);
    EXPECT_EQ(doc.documentBuffer().toBytes(), "A\r\n\t\r\nB\r\n");
    EXPECT_EQ(registerItemsCount(), 2);
}

TEST_F(NodeTextTest, QueriesOnDepthsAndSubtrees) {
    EXPECT_EQ(doc.subtreeEnd(0), 1);
    EXPECT_EQ(doc.subtreeEnd(3), 7);  // Tasks with Buy and the link
    EXPECT_EQ(doc.subtreeEnd(9), 9);  // the buffer's empty last line is no part of it
    EXPECT_EQ(doc.siblingInfoLine(1, 3, 7), 8);
    EXPECT_EQ(doc.siblingInfoLine(-1, 9, 9), 2);
    EXPECT_EQ(doc.siblingInfoLine(-1, 3, 7), 0);
    EXPECT_EQ(doc.itemDepthAfter(4), 1);
    EXPECT_EQ(doc.itemDepthAfter(0), 0);
    services.prompt.expectExact("Node Deep data error (GetNodeDeepN) LineNum = 5", plat::IDOK);
    EXPECT_EQ(doc.itemDepthAfter(5), -1);
    services.prompt.expectExact("data ERROR (GetNodeDeep), num = 3", plat::IDOK);
    EXPECT_EQ(doc.infoLineDepth(3, true), -1);
    int depth = -1;
    EXPECT_EQ(doc.nextNodeInfoLine(4, &depth), 6);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(doc.nextNodeInfoLine(8), -1);
    EXPECT_EQ(doc.itemLinesWithInfoLine(1), (LineRange{2, 3}));
    EXPECT_EQ(doc.linkNumbersOf(3), (LineRange{0, 1}));
    EXPECT_EQ(doc.shownLines(3), (LineRange{0, 1}));
    EXPECT_EQ(doc.itemContaining(1), 0);
    EXPECT_EQ(doc.itemContaining(2), -1);
    doc.setItemLink(3, 0);
    EXPECT_EQ(doc.sourceItem(3).number, 0);
    EXPECT_EQ(doc.sourceItem(2).line, 5);
    EXPECT_TRUE(doc.isLinkLine(7));
    EXPECT_FALSE(doc.isLinkLine(3));
}

TEST(NodeTextSpecLines, SubtreeAndSiblings) {
    plat::testing::TestServices services;
    Document doc;
    doc.documentBuffer().readBytes("A\n\t\nB\n1\t\nC\n\t\nD");
    EXPECT_EQ(doc.subtreeEnd(2), 4);
    EXPECT_EQ(doc.siblingInfoLine(1, 2, 4), 5);
    Document two;
    two.documentBuffer().readBytes("A\n\t\nB");
    EXPECT_EQ(two.itemDepthAfter(1), 0);
    EXPECT_EQ(two.subtreeEnd(0), 0);
}

}  // namespace
}  // namespace pleko
