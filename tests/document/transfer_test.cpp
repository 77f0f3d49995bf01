// The transfer buffer's marker and document identity, and its links across documents.
#include <gtest/gtest.h>

#include "document/line_shift_propagate.h"
#include "document/subtree/subtree_copy.h"
#include "document/subtree/subtree_paste.h"
#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"
#include "subtree_test_util.h"

namespace pleko {
namespace {

using testing::Lines;
using testing::TestDocument;

TEST(TransferBuffer, MarkerNamesADocumentUntilItCloses) {
    TransferBuffer t;
    EXPECT_EQ(t.marker(), TransferBuffer::EMPTY);
    EXPECT_FALSE(t.canPaste());
    t.markFrom(7);
    EXPECT_TRUE(t.canPaste());
    EXPECT_TRUE(t.isFrom(7));
    EXPECT_FALSE(t.isFrom(8));
    t.documentClosed(8);  // another window
    EXPECT_TRUE(t.isFrom(7));
    t.documentClosed(7);
    EXPECT_EQ(t.marker(), TransferBuffer::FROM_CLOSED);
    EXPECT_TRUE(t.canPaste());
    EXPECT_FALSE(t.isFrom(7));
    // An identity equal to the closed marker's value never counts as "from here".
    EXPECT_FALSE(t.isFrom(2147483647));
    t.setMarker(-1);
    EXPECT_FALSE(t.canPaste());
}

class Transfer : public plat::testing::ServicesFixture {
protected:
    TransferBuffer shared;
    TestDocument a{shared, 1};
    TestDocument b{shared, 2};
};

TEST_F(Transfer, AbsoluteLinksAreKeptOnlyInTheirOwnDocument) {
    a.load({"S", "\t", "L", "1\t", "0 0 ", "\t", "", ""});
    b.load({"Q", "\t", "", ""});
    auto ca = a.context();
    auto cb = b.context();
    ASSERT_TRUE(copyTreeLines(ca, 2, 4, false, true));
    EXPECT_EQ(shared.externalSourceLines(), std::vector<int>{0});

    // Changes in the other document leave the copy alone.
    b.state.linkLines.prepare(b.doc);
    b.doc.insertText(0, 0, "N\n\t\n");
    passOnLineReplace(cb, {0, 0, 2}, {});
    EXPECT_EQ(shared.buffer().lineContent(2), "0 0 ");

    b.registerItems();
    services.prompt.expect(QString::fromUtf8("リンク情報は無視されます"), plat::IDOK);
    ASSERT_TRUE(pasteToItem(cb, 2, false).ok);
    EXPECT_EQ(b.lines(), (Lines{"N", "\t", "Q", "\t", "L", "1\t", "", ""}));

    ASSERT_TRUE(pasteToItem(ca, 3, false).ok);
    EXPECT_EQ(a.lines(), (Lines{"S", "\t", "L", "1\t", "0 0 ", "\t", "L", "1\t", "0 0 ", ""}));

    // Once the document closes its links mean nothing anywhere.
    shared.documentClosed(1);
    a.registerItems();
    a.doc.insertText(0, 9, "\t\n\n");
    a.registerItems();
    services.prompt.expect(QString::fromUtf8("リンク情報は無視されます"), plat::IDOK);
    ASSERT_TRUE(pasteToItem(ca, 5, false).ok);
    EXPECT_EQ(a.doc.lineContent(12), "");
}

}  // namespace
}  // namespace pleko
