// Line-change mapping, the link-line index and the passing on of line changes to link lines, link
// sources, the transfer buffer's links and registered listeners.
#include <gtest/gtest.h>

#include <climits>

#include "document/line_shift_propagate.h"
#include "document/subtree/subtree_lines.h"
#include "document/subtree/subtree_undo_hooks.h"
#include "platform/testing/test_services.h"
#include "storage/undo_replay.h"
#include "subtree_test_util.h"

namespace pleko {
namespace {

using testing::Lines;
using testing::TestDocument;

TEST(LineReplace, MapsStartsEndsAndLostLines) {
    struct Row {
        const char* name;
        LineReplace change;
        int line;
        int start, end;
        bool lost;
    };
    const Row rows[] = {
        {"before an insertion", {10, 0, 2}, 9, 9, 9, false},
        {"at an insertion", {10, 0, 2}, 10, 12, 12, false},
        {"end before an insertion grows only with extend", {10, 0, 2, true}, 9, 9, 11, false},
        {"after a deletion", {10, 3, 0}, 13, 10, 10, false},
        {"first deleted line", {10, 3, 0}, 10, 10, 9, true},
        {"last deleted line", {10, 3, 0}, 12, 10, 9, true},
        {"stored item grew: its first line stays", {10, 1, 3}, 10, 10, 12, false},
        {"stored item shrank: its end follows", {10, 4, 2}, 13, 10, 11, true},
        {"inside a shrunk item", {10, 4, 2}, 12, 10, 11, true},
        {"none stays none", {10, 0, 2}, -1, -1, -1, false},
        {"too large for a line stays", {0, 0, 5}, INT_MAX, INT_MAX, INT_MAX, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.change.mapStart(r.line), r.start);
        EXPECT_EQ(r.change.mapEnd(r.line), r.end);
        EXPECT_EQ(r.change.lost(r.line), r.lost);
    }
}

TEST(LineMove, BlockMovesArePermutations) {
    // Lines 10..14 moved up to 3, then back down: every line returns.
    LineMove up = LineMove::block(10, 14, 3);
    LineMove down = LineMove::block(3, 7, 15);
    for (int line = 0; line < 30; ++line) EXPECT_EQ(down.mapLine(up.mapLine(line)), line) << line;
    EXPECT_EQ(up.mapLine(10), 3);
    EXPECT_EQ(up.mapLine(3), 8);
    EXPECT_EQ(up.mapLine(15), 15);
    // Exchange of a 4-line block with a later single line, and back.
    LineMove ex = LineMove::exchange(5, 8, 12);
    std::vector<int> seen;
    for (int line = 0; line < 20; ++line) seen.push_back(ex.mapLine(line));
    std::sort(seen.begin(), seen.end());
    for (int line = 0; line < 20; ++line) EXPECT_EQ(seen[static_cast<size_t>(line)], line);
    EXPECT_EQ(ex.mapLine(12), 5);
    EXPECT_EQ(ex.mapLine(5), 9);
    EXPECT_EQ(ex.mapLine(9), 6);
}

TEST(LineMove, RangesKeepTheLinesBetweenTheirEnds) {
    // A subtree 10..50 whose last child 39..50 moves up to line 5: the subtree is now 22..50.
    LineMove m = LineMove::block(39, 50, 5);
    EXPECT_EQ(m.mapRange({10, 50}), (LineRange{22, 50}));
    // A block moved into it from below grows it.
    LineMove in = LineMove::block(59, 70, 20);
    EXPECT_EQ(in.mapRange({10, 50}), (LineRange{10, 62}));
    // A range inside the moved block moves whole.
    EXPECT_EQ(in.mapRange({60, 65}), (LineRange{21, 26}));
}

// Item A (lines 0..10), S (12..15), a link to S (17), T (19..20), the empty last line.
Lines sampleDocument() {
    Lines l = {"A"};
    for (int i = 1; i <= 10; ++i) l.push_back("x" + std::to_string(i));
    l.insert(l.end(), {"\t", "S", "s1", "s2", "s3", "\t", "12 15 ", "\t", "T", "t1", ""});
    return l;
}

TEST(LinkLines, OnlyTheSingleLineOfAnItemIsALinkLine) {
    TestDocument d;
    // Only 0 and 12 are link lines: "3 4 " and "7 8 " share their item with other lines, and the
    // relative "+1 2 " at 10 parses as a block link line but is not a link item line.
    d.load({"12 15 ", "\t", "Hello world ", "\t", "3 4 ", "more", "\t", "x", "7 8 ", "\t", "+1 2 ", "\t", "5 6 ", ""});
    EXPECT_EQ(d.state.linkLines.lines(), (std::vector<int>{0, 12}));
    LinkNumbers n;
    EXPECT_TRUE(readBlockLinkLine(d.doc, 10, n));
    EXPECT_TRUE(n.relative);
    EXPECT_FALSE(isLinkItemLine(d.doc, 10));
}

class Renumber : public plat::testing::ServicesFixture {
protected:
    // Inserts count lines before line at (as typing or storing would) and passes the change on.
    void insertLines(int at, int count, bool extend = false, bool withUndo = false) {
        auto c = d.context();
        // The index is prepared before the buffer changes and the change is passed on after it;
        // the rows below depend on that order.
        prepareLineChange(c);
        std::string text;
        for (int i = 0; i < count; ++i) text += "new\n";
        insertWholeLines(d.doc, at, text, -1);
        passOnLineReplace(c, {at, 0, count, extend}, {-1, withUndo});
    }
    TestDocument d;
};

TEST_F(Renumber, LinkLinesFollowInsertions) {
    struct Row {
        const char* name;
        int at;
        bool extend;
        std::string link;
    };
    const Row rows[] = {
        {"two lines before the source", 4, false, "14 17 "},
        {"two lines inside the source", 14, false, "12 17 "},
        {"after everything", 21, false, "12 15 "},
        {"after the source's end, growing it", 16, true, "12 17 "},
        {"after the source's end, not growing it", 16, false, "12 15 "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        d.load(sampleDocument());
        insertLines(r.at, 2, r.extend);
        int linkLine = r.at <= 17 ? 19 : 17;
        EXPECT_EQ(d.doc.lineContent(linkLine), r.link);
        EXPECT_EQ(d.state.linkLines.lines(), std::vector<int>{linkLine});
        EXPECT_TRUE(d.state.linkLines.isCurrent(d.doc));
    }
}

TEST_F(Renumber, TextEndingInASpaceIsNeverRewritten) {
    // "12 15 " shares its item with "A", so it stays as it is; only the single-line item "0 1 " is
    // renumbered, to "3 4 ".
    d.load({"A", "12 15 ", "\t", "Hello world ", "\t", "0 1 ", ""});
    insertLines(0, 3);
    EXPECT_EQ(d.lines(), (Lines{"new", "new", "new", "A", "12 15 ", "\t", "Hello world ", "\t", "3 4 ", ""}));
}

TEST_F(Renumber, DeletedSourceLeavesALinkThatNamesNoLine) {
    d.load(sampleDocument());
    auto c = d.context();
    prepareLineChange(c);
    deleteWholeLines(d.doc, 11, 15, -1);
    passOnLineReplace(c, {11, 5, 0}, {-2, false});
    EXPECT_EQ(d.doc.lineContent(12), "2147483647 10 ");
    // It stays put when further lines come and go.
    insertLines(0, 2);
    // INT_MAX stays as it is, while the end 10 and the link line both shift by two.
    EXPECT_EQ(d.doc.lineContent(14), "2147483647 12 ");
}

TEST_F(Renumber, RecordsRemembersAndSourcesFollow) {
    d.load(sampleDocument());
    d.state.linkSources.add({3, 12, 15, 1, plat::TreeItem{9}, 0});
    // Mask 0b11100 makes only entries 2..4 follow the change: 14, 15 and 16 become 17, 18 and 19,
    // while 12, 13 and 17 stay as they were.
    TrackedLines selection(6, 0b11100);
    for (int i = 0; i < 6; ++i) selection.set(i, 12 + i);
    TrackedRange pending;
    pending.range = {12, 15};
    ListenerRegistration r1(d.state.listeners, &selection);
    ListenerRegistration r2(d.state.listeners, &pending);
    insertLines(5, 3);
    EXPECT_EQ(d.state.linkSources.range(0), (LineRange{15, 18}));
    EXPECT_EQ(selection.values(), (std::vector<int>{12, 13, 17, 18, 19, 17}));
    EXPECT_EQ(pending.range, (LineRange{15, 18}));
    EXPECT_EQ(d.items.numberAtLine(15), 1);  // S's record moved with its lines
    EXPECT_EQ(d.items.numberAtLine(20), 2);  // and the link item's
}

TEST_F(Renumber, RewritesRecordedWithUndoAreUndone) {
    d.load(sampleDocument());
    const Lines before = d.lines();
    d.doc.undoRing().setGroup(0, 0, 1);
    auto c = d.context();
    prepareLineChange(c);
    insertWholeLines(d.doc, 4, "n1\nn2\n", UNDO_INSERT);
    // With undo on, the rewrite of the link line is recorded along with the insertion, so undo
    // restores "12 15 " and redo brings back "14 17 ".
    passOnLineReplace(c, {4, 0, 2}, {-1, true});
    d.doc.undoRing().setGroup(0, 0, 3);
    EXPECT_EQ(d.doc.lineContent(19), "14 17 ");
    SubtreeUndoHooks hooks(d.context());
    UndoOutcome out = undo(d.doc, {}, &hooks);
    EXPECT_TRUE(out.moved);
    EXPECT_EQ(d.lines(), before);
    redo(d.doc, {}, &hooks);
    EXPECT_EQ(d.doc.lineContent(19), "14 17 ");
    // Without the hooks a renumbering record is not replayed: the history is dropped, nothing is changed.
    const Lines after = d.lines();
    // Without hooks, the renumbering record cannot be replayed, so undo fails and leaves the lines
    // untouched.
    EXPECT_TRUE(undo(d.doc).failed);
    EXPECT_EQ(d.lines(), after);
}

TEST_F(Renumber, IndexIsReadAgainWhenTheBufferChangedBehindItsBack) {
    d.load(sampleDocument());
    // Inserted without prepare or pass-on, so prepareLineChange must read the index again: the new
    // link at 2 and the old one moved from 17 to 21.
    d.doc.insertText(0, 0, "X\n\t\n3 4 \n\t\n");  // not reported
    auto c = d.context();
    prepareLineChange(c);
    EXPECT_EQ(d.state.linkLines.lines(), (std::vector<int>{2, 21}));
}

TEST_F(Renumber, TransferLinksFollowTheirDocumentOnly) {
    d.load(sampleDocument());
    testing::loadLines(d.transfer.buffer(), {"12 15 ", ""});
    d.transfer.addExternalLink(0, 12);
    d.transfer.markFrom(d.id);
    insertLines(0, 2);
    EXPECT_EQ(d.transfer.buffer().lineContent(0), "14 17 ");
    // The transfer's link is now marked as coming from another document, so the next insertion
    // leaves it at "14 17 ".
    d.transfer.markFrom(d.id + 1);
    insertLines(0, 2);
    EXPECT_EQ(d.transfer.buffer().lineContent(0), "14 17 ");
}

}  // namespace
}  // namespace pleko
