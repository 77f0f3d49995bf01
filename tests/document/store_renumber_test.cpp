// Storing an item's text back when its line count changes: the link items' lines that name lines after
// the change are renumbered (one undo record for all of them), nothing else is rewritten, and undo/redo
// put the text back exactly.
#include <gtest/gtest.h>

#include <random>

#include "document/line_shift_propagate.h"
#include "document/links/link_renumber_record.h"
#include "document/subtree/subtree_copy.h"
#include "document/subtree/subtree_undo_hooks.h"
#include "document_fixture.h"
#include "storage/undo_record.h"
#include "storage/undo_replay.h"

namespace pleko {
namespace {

using testing::DocumentTest;
using testing::joinLines;

std::vector<std::string> linesOf(const LineBuffer& buffer) {
    std::vector<std::string> out;
    for (int i = 0; i < buffer.lineCount(); ++i) out.emplace_back(buffer.lineContent(i));
    return out;
}

// Src (0-1), Mid (3, one line), a link to Src (5), a link to Mid (7), Tail (9-10), a link to Tail (12),
// Child (14-15, whose second line only looks like a link line), Last (17).
const std::vector<std::string> SAMPLE = {"Src",  "a",     "\t",    "Mid", "\t", "0 1 ", "\t",   "3 3 ", "\t", "Tail",
                                         "t",    "\t",    "9 10 ", "1\t", "Child", "9 10 ", "\t", "Last", ""};

class StoreRenumberTest : public DocumentTest {
protected:
    void SetUp() override { load(SAMPLE); }

    // Stores lines into item n with undo, as one step of the document buffer's history.
    Document::StoreResult store(int n, const std::vector<std::string>& lines) {
        doc.loadItemText(n, true, false);
        setEditText(lines);
        LineBuffer& buffer = doc.documentBuffer();
        buffer.undoRing().setGroup(0, 0, 1);
        Document::StoreResult r = doc.storeItemText(n, StoreKind::Text, nullptr, true);
        buffer.undoRing().setGroup(0, 0, 3);
        return r;
    }

    SubtreeUndoHooks hooks = doc.undoHooks();
};

TEST_F(StoreRenumberTest, SameLineCountRewritesOnlyTheItem) {
    LineBuffer& buffer = doc.documentBuffer();
    const int64_t before = buffer.undoRing().position();
    doc.loadItemText(4, true, false);
    setEditText({"Tail renamed", "t2", ""});
    EXPECT_EQ(doc.storeItemText(4, StoreKind::Text, nullptr, true).delta, 0);
    std::vector<std::string> expected = SAMPLE;
    expected[9] = "Tail renamed";
    expected[10] = "t2";
    EXPECT_EQ(linesOf(buffer), expected);
    // The item's deletion and insertion only: no renumbering record.
    ASSERT_EQ(buffer.undoRing().position() - before, 2);
    EXPECT_NE(buffer.undoRing().recordAt(before + 1)->kind, UNDO_LINK_RENUMBER);
    expectConsistent();
}

TEST_F(StoreRenumberTest, ChangedLineCountRenumbersLaterLinksAndUndoesExactly) {
    LineBuffer& buffer = doc.documentBuffer();
    const std::vector<std::string> original = linesOf(buffer);
    const int64_t before = buffer.undoRing().position();
    EXPECT_EQ(store(1, {"Mid", "x", ""}).delta, 1);
    const std::vector<std::string> grown = {"Src", "a",  "\t",     "Mid", "x",     "\t",    "0 1 ", "\t", "3 4 ", "\t",
                                            "Tail", "t", "\t",     "10 11 ", "1\t", "Child", "9 10 ", "\t", "Last", ""};
    // The link before the change stays, the one-line source grows at its end, a later source moves, and
    // a text line that only looks like a link line is left alone.
    EXPECT_EQ(linesOf(buffer), grown);
    EXPECT_EQ(registerItemsCount(), 8);
    expectConsistent();
    // One record for both rewritten link lines instead of text records per line.
    int renumbers = 0;
    int lineEdits = 0;
    for (int64_t p = before; p < buffer.undoRing().position(); ++p) {
        const UndoRecord* r = buffer.undoRing().recordAt(p);
        ASSERT_NE(r, nullptr);
        if (r->kind == UNDO_LINK_RENUMBER) {
            ++renumbers;
            EXPECT_EQ(r->y2, 2);
        }
        if (r->kind == UNDO_DELETE_FORWARD) ++lineEdits;
    }
    EXPECT_EQ(renumbers, 1);
    EXPECT_EQ(lineEdits, 0);

    EXPECT_TRUE(undo(buffer, {}, &hooks).moved);
    EXPECT_EQ(linesOf(buffer), original);
    EXPECT_TRUE(redo(buffer, {}, &hooks).moved);
    EXPECT_EQ(linesOf(buffer), grown);

    // Shrinking again moves everything back.
    EXPECT_EQ(store(1, {"Mid", ""}).delta, -1);
    EXPECT_EQ(linesOf(buffer), original);
    expectConsistent();
}

TEST_F(StoreRenumberTest, WithoutUndoNothingIsRecorded) {
    LineBuffer& buffer = doc.documentBuffer();
    const int64_t before = buffer.undoRing().position();
    doc.loadItemText(0, true, false);
    setEditText({"Src", ""});
    EXPECT_EQ(doc.storeItemText(0, StoreKind::Text).delta, -1);
    EXPECT_EQ(buffer.undoRing().position(), before);
    EXPECT_EQ(buffer.lineContent(4), "0 0 ");
    EXPECT_EQ(buffer.lineContent(6), "2 2 ");
    EXPECT_EQ(buffer.lineContent(11), "8 9 ");
    EXPECT_EQ(buffer.lineContent(14), "9 10 ");
}

TEST(LinkNumbersAfter, NumbersAfterTheChangeMove) {
    struct Case {
        const char* name;
        LineReplace change;
        LineRange numbers;
        LineRange after;
    };
    // Two lines inserted after line 5 are {6, 0, 2}; with extend a range ending on line 5 grows with them.
    const Case cases[] = {
        {"before the change", {6, 0, 2}, {3, 4}, {3, 4}},
        {"ends on the line before it, no extend", {6, 0, 2}, {5, 5}, {5, 5}},
        {"ends on it, the source grew at its end", {6, 0, 2, true}, {5, 5}, {5, 7}},
        {"a longer source ending on it", {6, 0, 2, true}, {2, 5}, {2, 7}},
        {"holds the change", {6, 0, 2}, {3, 9}, {3, 11}},
        {"after it, lines removed", {3, 3, 0}, {6, 9}, {3, 6}},
        {"its first line removed: names no line", {6, 3, 0}, {6, 9}, {INT32_MAX, 6}},
        {"never below line 0", {0, 3, 0}, {0, 2}, {INT32_MAX, 0}},
        {"a one-line source stored with two more lines", {5, 1, 3}, {5, 5}, {5, 7}},
        {"saturated", {6, 0, 1}, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MAX}},
        {"the same number of lines: nothing moves", {6, 2, 2}, {6, 9}, {6, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linkNumbersAfter(c.change, c.numbers), c.after);
    }
}

// Storing an item with two more lines moves the bookmark groups and the transfer buffer's absolute links
// after it by two, as it moves the link lines.
TEST_F(StoreRenumberTest, BookmarksAndTransferLinksFollowAStore) {
    OutlineState& outline = doc.outline();
    outline.bookmarks.store({9, {}, 9, 10, 0, {}}, {0, 1});  // Tail
    outline.bookmarks.store({17, {}, 17, 17, 0, {}}, {0});   // Last
    outline.bookmarks.store({0, {}, 0, 1, 0, {}}, {1});      // Src itself
    // The link to Tail with Child below it goes to the transfer buffer; Tail stays, so its link is absolute.
    SubtreeContext c = doc.context();
    ASSERT_TRUE(copyTreeLines(c, 12, 15, false, true));
    ASSERT_EQ(doc.transfer().externalSourceLines(), std::vector<int>{9});
    EXPECT_EQ(doc.transfer().buffer().lineContent(0), "9 10 ");

    EXPECT_EQ(store(0, {"Src", "a", "b", "c", ""}).delta, 2);
    ASSERT_EQ(outline.bookmarks.count(), 3);
    EXPECT_EQ(outline.bookmarks.group(0), (BookmarkGroup{11, {}, 11, 12, 0, {0, 1}}));
    EXPECT_EQ(outline.bookmarks.group(1), (BookmarkGroup{19, {}, 19, 19, 0, {0}}));
    EXPECT_EQ(outline.bookmarks.group(2), (BookmarkGroup{0, {}, 0, 3, 0, {1}}));
    EXPECT_EQ(doc.transfer().externalSourceLines(), std::vector<int>{11});
    EXPECT_EQ(doc.transfer().buffer().lineContent(0), "11 12 ");
    EXPECT_EQ(doc.documentBuffer().lineContent(14), "11 12 ");  // the link itself, as before

    // Undoing the store puts them back.
    EXPECT_TRUE(undo(doc.documentBuffer(), {}, &hooks).moved);
    EXPECT_EQ(outline.bookmarks.group(0), (BookmarkGroup{9, {}, 9, 10, 0, {0, 1}}));
    EXPECT_EQ(doc.transfer().buffer().lineContent(0), "9 10 ");
    EXPECT_EQ(doc.documentBuffer().lineContent(12), "9 10 ");
}

// Many items and links, many stores growing and shrinking items: every link item keeps naming its
// source's lines, and undoing every step gives the original text back.
TEST_F(DocumentTest, LinksFollowEveryStoreAndAllStepsUndo) {
    std::mt19937 random(7);
    std::vector<std::string> lines;
    std::vector<int> kinds;  // -1 plain item, else the plain item (by order) a link names
    const int plainCount = 30;
    std::vector<int> plainOrder;
    for (int k = 0; k < 45; ++k) {
        const bool link = k >= 3 && random() % 3 == 0;
        kinds.push_back(link ? static_cast<int>(random() % plainOrder.size()) : -1);
        if (!link) plainOrder.push_back(k);
        if (static_cast<int>(plainOrder.size()) > plainCount) break;
    }
    // Items in document order; links are written once the ranges are known, so they take a placeholder.
    std::vector<LineRange> ranges;
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (k > 0) lines.push_back("\t");
        const int first = static_cast<int>(lines.size());
        if (kinds[k] >= 0) {
            lines.push_back("LINK");
        } else {
            lines.push_back("item " + std::to_string(k));
            for (int b = static_cast<int>(random() % 3); b > 0; --b) lines.push_back("body");
        }
        ranges.push_back({first, static_cast<int>(lines.size()) - 1});
    }
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k] < 0) continue;
        const LineRange s = ranges[static_cast<size_t>(plainOrder[static_cast<size_t>(kinds[k])])];
        lines[static_cast<size_t>(ranges[k].first)] = std::to_string(s.first) + ' ' + std::to_string(s.last) + ' ';
    }
    lines.push_back("");
    load(lines);
    ASSERT_EQ(doc.itemCount(), static_cast<int>(kinds.size()));

    LineBuffer& buffer = doc.documentBuffer();
    SubtreeUndoHooks hooks = doc.undoHooks();
    const std::vector<std::string> original = linesOf(buffer);
    const int steps = 40;
    for (int step = 0; step < steps; ++step) {
        const int n = plainOrder[random() % plainOrder.size()];
        std::vector<std::string> text{"item " + std::to_string(n) + " v" + std::to_string(step)};
        for (int b = static_cast<int>(random() % 4); b > 0; --b) text.push_back("new body");
        text.push_back("");
        doc.loadItemText(n, true, false);
        setEditText(text);
        buffer.undoRing().setGroup(0, 0, 1);
        doc.storeItemText(n, StoreKind::Text, nullptr, true);
        buffer.undoRing().setGroup(0, 0, 3);
        for (size_t k = 0; k < kinds.size(); ++k) {
            if (kinds[k] < 0) continue;
            const int line = doc.items().lines(static_cast<int>(k)).first;
            LinkNumbers numbers;
            ASSERT_TRUE(parseLinkLine(buffer.lineView(line), numbers)) << "step " << step << " item " << k;
            const LineRange source = doc.items().lines(plainOrder[static_cast<size_t>(kinds[k])]);
            EXPECT_EQ((LineRange{numbers.first, numbers.last}), source) << "step " << step << " item " << k;
        }
        ASSERT_EQ(registerItemsCount(), static_cast<int>(kinds.size()));
    }
    const std::vector<std::string> after = linesOf(buffer);
    for (int step = 0; step < steps; ++step) {
        const UndoOutcome out = undo(buffer, {}, &hooks);
        ASSERT_TRUE(out.moved && !out.failed) << step;
    }
    EXPECT_EQ(linesOf(buffer), original);
    for (int step = 0; step < steps; ++step) ASSERT_FALSE(redo(buffer, {}, &hooks).failed) << step;
    EXPECT_EQ(linesOf(buffer), after);
}

}  // namespace
}  // namespace pleko
