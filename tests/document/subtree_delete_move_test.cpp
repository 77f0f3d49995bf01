// Delete, cut, move and the exchange of a link source with its link item, each undone through the
// document buffer's history.
#include <gtest/gtest.h>

#include "document/links/link_source_move.h"
#include "document/subtree/subtree_delete.h"
#include "document/subtree/subtree_move.h"
#include "document/subtree/subtree_paste.h"
#include "document/subtree/subtree_undo_hooks.h"
#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"
#include "subtree_test_util.h"

namespace pleko {
namespace {

using testing::Lines;
using testing::TestDocument;

class DeleteMove : public plat::testing::ServicesFixture {
protected:
    void select(std::initializer_list<LineRange> ranges) { d.state.selectedRanges.ranges = ranges; }
    // Runs op as one step of the document buffer's history.
    template <class Op>
    auto step(Op op) {
        d.doc.undoRing().setGroup(0, 0, 1);
        auto result = op();
        d.doc.undoRing().setGroup(0, 0, 3);
        return result;
    }
    void undoStep() {
        SubtreeUndoHooks hooks(d.context());
        UndoOutcome out = undo(d.doc, {}, &hooks);
        EXPECT_TRUE(out.moved);
        EXPECT_FALSE(out.failed);
    }
    void redoStep() {
        SubtreeUndoHooks hooks(d.context());
        UndoOutcome out = redo(d.doc, {}, &hooks);
        EXPECT_TRUE(out.moved);
        EXPECT_FALSE(out.failed);
    }
    TestDocument d;
};

const Lines FOUR = {"A", "a", "\t", "B", "1\t", "C", "\t", "D", ""};

TEST_F(DeleteMove, DeletingItemsTakesTheRightNodeInfoLine) {
    struct Row {
        const char* name;
        std::vector<LineRange> selection;
        Lines after;
    };
    const Row rows[] = {
        {"first item: the next becomes first", {{0, 1}}, {"B", "1\t", "C", "\t", "D", ""}},
        {"middle subtree", {{3, 3}}, {"A", "a", "\t", "D", ""}},
        {"last item", {{7, 7}}, {"A", "a", "\t", "B", "1\t", "C", ""}},
        {"two apart, merged first", {{0, 1}, {7, 7}}, {"B", "1\t", "C", ""}},
        {"a child with its parent", {{3, 3}, {5, 5}}, {"A", "a", "\t", "D", ""}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        d.load(FOUR);
        d.state.selectedRanges.ranges = r.selection;
        auto c = d.context();
        EXPECT_TRUE(step([&] { return deleteSelectedItems(c, false); }));
        EXPECT_EQ(d.lines(), r.after);
        EXPECT_TRUE(d.state.selectedRanges.ranges.empty());
        undoStep();
        EXPECT_EQ(d.lines(), FOUR);
        redoStep();
        EXPECT_EQ(d.lines(), r.after);
    }
}

TEST_F(DeleteMove, CutKeepsTheTextForAPaste) {
    d.load(FOUR);
    select({{0, 1}});
    auto c = d.context();
    ASSERT_TRUE(deleteSelectedItems(c, true));
    EXPECT_EQ(testing::bufferLines(d.transfer.buffer()), (Lines{"A", "a", ""}));
    select({{2, 2}});
    ASSERT_TRUE(deleteSelectedItems(c, true));
    EXPECT_EQ(testing::bufferLines(d.transfer.buffer()), (Lines{"C", ""}));
    EXPECT_EQ(d.lines(), (Lines{"B", "\t", "D", ""}));
    d.registerItems();
    ASSERT_TRUE(pasteToItem(c, 1, false).ok);
    EXPECT_EQ(d.lines(), (Lines{"B", "\t", "C", ""}));
}

// S (0..1) > K (3); X (5); L -> S (7); Y (9).
const Lines LINKED = {"S", "s", "1\t", "K", "\t", "X", "\t", "0 3 ", "\t", "Y", ""};

TEST_F(DeleteMove, ADeletedSourceMovesToItsLinkItem) {
    d.load(LINKED);
    select({{0, 3}});
    auto c = d.context();
    ASSERT_TRUE(step([&] { return deleteSelectedItems(c, false); }));
    EXPECT_EQ(d.lines(), (Lines{"X", "\t", "S", "s", "1\t", "K", "\t", "Y", ""}));
    undoStep();
    EXPECT_EQ(d.lines(), LINKED);
    redoStep();
    EXPECT_EQ(d.lines(), (Lines{"X", "\t", "S", "s", "1\t", "K", "\t", "Y", ""}));
}

TEST_F(DeleteMove, ALinkNamingMoreThanItsSourceStillMovesTheSubtreeOnly) {
    // The link says 0..9, but the subtree at line 0 ends at line 3.
    Lines doc = LINKED;
    doc[7] = "0 9 ";
    d.load(doc);
    select({{0, 3}});
    auto c = d.context();
    ASSERT_TRUE(step([&] { return deleteSelectedItems(c, false); }));
    EXPECT_EQ(d.lines(), (Lines{"X", "\t", "S", "s", "1\t", "K", "\t", "Y", ""}));
    undoStep();
    EXPECT_EQ(d.lines(), doc);
}

TEST_F(DeleteMove, TheNearestLinkTakesTheSourceAndTheOthersFollow) {
    const Lines doc = {"P", "\t", "4 4 ", "\t", "S", "\t", "Q", "\t", "4 4 ", "\t", "R", ""};
    d.load(doc);
    select({{4, 4}});
    auto c = d.context();
    ASSERT_TRUE(step([&] { return deleteSelectedItems(c, false); }));
    // The link at line 2 is two lines away, the one at 8 four: the first takes the source.
    EXPECT_EQ(d.lines(), (Lines{"P", "\t", "S", "\t", "Q", "\t", "2 2 ", "\t", "R", ""}));
    undoStep();
    EXPECT_EQ(d.lines(), doc);
}

TEST_F(DeleteMove, ExchangeKeepsTheSubtreeShapeAtAnotherDepth) {
    // S at depth 1 with a child at depth 2; its link at depth 0 further down.
    const Lines doc = {"R", "1\t", "S", "2\t", "K", "\t", "X", "\t", "2 4 ", "\t", "Y", ""};
    d.load(doc);
    auto c = d.context();
    ExchangeResult r = step([&] { return moveSourceToLink(c, 8, 2, 4, true); });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.linkLine, 2);
    EXPECT_EQ(d.lines(), (Lines{"R", "1\t", "6 8 ", "\t", "X", "\t", "S", "1\t", "K", "\t", "Y", ""}));
    undoStep();
    EXPECT_EQ(d.lines(), doc);
    // A link inside its own source, and a line that is no link, are refused.
    const Lines inside = {"S", "1\t", "0 2 ", ""};
    d.load(inside);
    EXPECT_FALSE(moveSourceToLink(c, 2, 0, 2, true).ok);
    EXPECT_FALSE(moveSourceToLink(c, 1, 0, 2, true).ok);
    EXPECT_EQ(d.lines(), inside);
}

TEST_F(DeleteMove, MovesArePermutationsAndLinksFollow) {
    // A (0), B > C with a link to A inside, D (7); the same text without the final line end, where a
    // move to or from the end must add or lose no line.
    const Lines doc = {"A", "\t", "B", "1\t", "0 0 ", "\t", "D", ""};
    const Lines noEnd = {"A", "\t", "B", "1\t", "0 0 ", "\t", "D"};
    struct Row {
        const char* name;
        const Lines* before;
        int to, first, last;
        Lines after;
    };
    const Row rows[] = {
        {"B up to the top", &doc, 0, 2, 4, {"B", "1\t", "4 4 ", "\t", "A", "\t", "D", ""}},
        {"A down to the end", &doc, 7, 0, 0, {"B", "1\t", "6 6 ", "\t", "D", "\t", "A", ""}},
        {"D up between A and B", &doc, 1, 6, 6, {"A", "\t", "D", "\t", "B", "1\t", "0 0 ", ""}},
        {"B down to the end", &doc, 7, 2, 4, {"A", "\t", "D", "\t", "B", "1\t", "0 0 ", ""}},
        {"no final line end: A down to the end", &noEnd, 7, 0, 0, {"B", "1\t", "6 6 ", "\t", "D", "\t", "A"}},
        {"no final line end: B down to the end", &noEnd, 7, 2, 4, {"A", "\t", "D", "\t", "B", "1\t", "0 0 "}},
        {"no final line end: the last item up", &noEnd, 1, 6, 6, {"A", "\t", "D", "\t", "B", "1\t", "0 0 "}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        d.load(*r.before);
        auto c = d.context();
        ASSERT_TRUE(step([&] { return moveTreeLines(c, r.to, r.first, r.last, true); }));
        EXPECT_EQ(d.lines(), r.after);
        undoStep();
        EXPECT_EQ(d.lines(), *r.before);
        redoStep();
        EXPECT_EQ(d.lines(), r.after);
    }
    d.load(doc);
    auto c = d.context();
    EXPECT_FALSE(moveTreeLines(c, 4, 2, 4, true));  // into itself
    EXPECT_FALSE(moveTreeLines(c, 7, 6, 6, true));  // the same place
    EXPECT_FALSE(moveTreeLines(c, 6, 0, 0, true));  // into an item's text
    EXPECT_FALSE(moveTreeLines(c, 0, 4, 4, true));  // a deeper item cannot become the first
    EXPECT_EQ(d.lines(), doc);
}

TEST_F(DeleteMove, BrokenLinksSurviveADeleteUnchanged) {
    // Links to themselves, to a node info line, past the end, and a cycle of two.
    const Lines doc = {"A", "\t", "2 2 ", "\t", "1 1 ", "\t", "99 99 ", "\t", "10 10 ", "\t", "8 8 ", "\t", "8 8 ", "\t",
                       "Z", "\t", "Q", ""};
    d.load(doc);
    select({{14, 14}});
    auto c = d.context();
    ASSERT_TRUE(deleteSelectedItems(c, false));
    Lines after = doc;
    after.erase(after.begin() + 13, after.begin() + 15);
    after[6] = "97 97 ";  // past the end, it moves with the lines after the deletion
    EXPECT_EQ(d.lines(), after);
}

}  // namespace
}  // namespace pleko
