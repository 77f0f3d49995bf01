// Copy to the transfer buffer and paste back: relative depths and links, several ranges, links that
// stay absolute, and the bad blocks a paste must survive.
#include <gtest/gtest.h>

#include "document/line_shift_propagate.h"
#include "document/subtree/subtree_copy.h"
#include "document/subtree/subtree_lines.h"
#include "document/subtree/subtree_paste.h"
#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"
#include "subtree_test_util.h"

namespace pleko {
namespace {

using testing::Lines;
using testing::TestDocument;

// Prompt text that a paste is expected to show once for each link it cannot keep; the tests answer
// each one with IDOK.
const QString LINK_IGNORED = QString::fromUtf8("リンク情報は無視されます");

class CopyPaste : public plat::testing::ServicesFixture {
protected:
    Lines transferLines() { return testing::bufferLines(d.transfer.buffer()); }
    // Pastes the whole transfer buffer over the one line given, and passes the item number found
    // at that line. In these tests that line is an item's only line or the empty last line.
    PasteResult pasteOver(int line) {
        auto c = d.context();
        return pasteTreeLines(c, line, line, d.transfer.buffer(), false, d.items.numberAtLine(line));
    }
    TestDocument d;
};

// A (0) > X (1) > B (2) > C (3); D (0) > E (1, empty); F (0).
const Lines DEEP = {"A", "1\t", "X", "2\t", "B", "3\t", "C", "\t", "D", "1\t", "", "\t", "F", ""};

TEST_F(CopyPaste, DepthsAreRelativeInTheBlockAndRebasedOnPaste) {
    d.load(DEEP);
    auto c = d.context();
    ASSERT_TRUE(copyTreeLines(c, 4, 6, false, true));
    // The block keeps depths relative to its first item. B drops from depth 2 to 0, and C from 3
    // to 1.
    EXPECT_EQ(transferLines(), (Lines{"B", "1\t", "C", ""}));
    EXPECT_TRUE(d.transfer.isFrom(d.id));

    PasteResult r = pasteOver(10);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.change, 2);
    EXPECT_EQ(d.lines(), (Lines{"A", "1\t", "X", "2\t", "B", "3\t", "C", "\t", "D", "1\t", "B", "2\t", "C", "\t", "F", ""}));
    EXPECT_EQ(d.items.numberAtLine(14), 6);  // F's record followed
}

TEST_F(CopyPaste, PasteAtTheFirstAndTheLastLine) {
    d.load({"A", "\t", "B", "1\t", "C", "\t", ""});  // the last item is the empty last line
    auto c = d.context();
    ASSERT_TRUE(copyTreeLines(c, 2, 4, false, true));
    ASSERT_TRUE(pasteOver(6).ok);
    EXPECT_EQ(d.lines(), (Lines{"A", "\t", "B", "1\t", "C", "\t", "B", "1\t", "C", ""}));
    ASSERT_TRUE(pasteOver(0).ok);
    EXPECT_EQ(d.lines(), (Lines{"B", "1\t", "C", "\t", "B", "1\t", "C", "\t", "B", "1\t", "C", ""}));
}

TEST_F(CopyPaste, LinksInsideTheBlockFollowTheCopy) {
    // A > S, L -> S; then an empty item.
    d.load({"A", "1\t", "S", "s", "1\t", "2 3 ", "\t", "", "\t", "Z", ""});
    auto c = d.context();
    ASSERT_TRUE(copyTreeLines(c, 0, 5, false, true));
    EXPECT_EQ(transferLines(), (Lines{"A", "1\t", "S", "s", "1\t", "+2 3 ", ""}));
    EXPECT_TRUE(d.transfer.externalLinks().empty());
    ASSERT_TRUE(pasteOver(7).ok);
    EXPECT_EQ(d.lines(), (Lines{"A", "1\t", "S", "s", "1\t", "2 3 ", "\t", "A", "1\t", "S", "s", "1\t", "9 10 ", "\t",
                                "Z", ""}));
}

TEST_F(CopyPaste, AbsoluteLinksStayHereAndAreIgnoredElsewhere) {
    d.load({"S", "\t", "A", "1\t", "0 0 ", "\t", "", "\t", "Z", ""});
    auto c = d.context();
    ASSERT_TRUE(copyTreeLines(c, 2, 4, false, true));
    EXPECT_EQ(transferLines(), (Lines{"A", "1\t", "0 0 ", ""}));
    // "0 0 " names S, which lies outside the block, so it stays absolute and its source line is
    // tracked by the transfer buffer.
    EXPECT_EQ(d.transfer.externalSourceLines(), std::vector<int>{0});
    ASSERT_TRUE(pasteOver(6).ok);
    EXPECT_EQ(d.doc.lineContent(8), "0 0 ");

    // Another document: the link cannot be kept.
    TestDocument other(d.transfer, 2);
    other.load({"Q", "\t", "", ""});
    services.prompt.expect(LINK_IGNORED, plat::IDOK);
    auto oc = other.context();
    ASSERT_TRUE(pasteTreeLines(oc, 2, 2, d.transfer.buffer(), false, 1).ok);
    // In another document the absolute link cannot be resolved, so its line is emptied after the
    // prompt.
    EXPECT_EQ(other.lines(), (Lines{"Q", "\t", "A", "1\t", "", ""}));
}

TEST_F(CopyPaste, AbsoluteLinksFollowTheirDocumentUntilPasted) {
    d.load({"S", "\t", "A", "1\t", "0 0 ", "\t", "", "\t", "Z", ""});
    auto c = d.context();
    ASSERT_TRUE(copyTreeLines(c, 2, 4, false, true));
    // The source moves down by two lines before the paste.
    d.state.linkLines.prepare(d.doc);
    d.doc.insertText(0, 0, "N\n\t\n");
    // The two inserted lines are passed on to the transfer buffer too, moving its absolute link
    // from 0 to 2 before any paste.
    passOnLineReplace(c, {0, 0, 2}, {});
    EXPECT_EQ(transferLines(), (Lines{"A", "1\t", "2 2 ", ""}));
    ASSERT_TRUE(pasteOver(8).ok);
    EXPECT_EQ(d.doc.lineContent(10), "2 2 ");
    EXPECT_EQ(d.doc.lineContent(6), "2 2 ");
}

TEST_F(CopyPaste, DeadAndStrayLinksBecomeEmptyLines) {
    d.load({"S", "\t", "A", "1\t", "0 0 ", "\t", "", ""});
    auto c = d.context();
    ASSERT_TRUE(copyTreeLines(c, 2, 4, false, true));
    // The source's lines go: the copied link is dead.
    d.state.linkLines.prepare(d.doc);
    deleteWholeLines(d.doc, 0, 1, -1);
    // Removing the source's first line leaves the document's link naming no line, written as
    // INT32_MAX. The copied link in the transfer buffer is dead.
    passOnLineReplace(c, {0, 2, 0}, {-2});
    d.registerItems();
    services.prompt.expect(LINK_IGNORED, plat::IDOK);
    ASSERT_TRUE(pasteOver(4).ok);
    EXPECT_EQ(d.lines(), (Lines{"A", "1\t", "2147483647 0 ", "\t", "A", "1\t", "", ""}));

    // A relative link pointing outside its block, or at itself.
    testing::loadLines(d.transfer.buffer(), {"B", "1\t", "+7 8 ", "1\t", "+4 4 ", "1\t", "Hello world ", ""});
    services.prompt.expect(LINK_IGNORED, plat::IDOK).expect(LINK_IGNORED, plat::IDOK);
    ASSERT_TRUE(pasteOver(6).ok);
    EXPECT_EQ(d.lines(), (Lines{"A", "1\t", "2147483647 0 ", "\t", "A", "1\t", "B", "2\t", "", "2\t", "", "2\t",
                                "Hello world ", ""}));
}

TEST_F(CopyPaste, SeveralRangesAreSeparatedAndCountFromTheirStart) {
    d.load({"A", "1\t", "0 0 ", "\t", "B", "1\t", "4 4 ", "\t", "", ""});
    auto c = d.context();
    ASSERT_TRUE(copyTreeLines(c, 0, 2, false, true));
    ASSERT_TRUE(copyTreeLines(c, 4, 6, true, true));
    EXPECT_EQ(transferLines(), (Lines{"A", "1\t", "+0 0 ", "\t", "B", "1\t", "+4 4 ", ""}));
    ASSERT_TRUE(pasteOver(8).ok);
    EXPECT_EQ(d.lines(), (Lines{"A", "1\t", "0 0 ", "\t", "B", "1\t", "4 4 ", "\t", "A", "1\t", "8 8 ", "\t", "B", "1\t",
                                "12 12 ", ""}));
}

TEST_F(CopyPaste, ACopyFromNoItemCopiesNothing) {
    d.load(DEEP);
    auto c = d.context();
    services.prompt.expect("data ERROR (GetNodeDeep), num = 2", plat::IDOK);
    EXPECT_FALSE(copyTreeLines(c, 3, 4, false, true));
    EXPECT_EQ(d.transfer.buffer().lineCount(), 0);
    EXPECT_FALSE(pasteOver(10).ok);  // an empty transfer buffer pastes nothing
    EXPECT_EQ(d.lines(), DEEP);
}

}  // namespace
}  // namespace pleko
