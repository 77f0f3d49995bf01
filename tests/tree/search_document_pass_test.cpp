// The search across the tree that passes over link items: one pass over the document buffer, the hit
// mapped back to its item; info lines, link lines and the fold-state trailer hold no hit; title mode
// reads only title lines; the stop ends the pass.
#include "tree/search_document_pass.h"

#include <gtest/gtest.h>

#include "tree/search_tree_fixture.h"
#include "storage/line_buffer.h"

namespace pleko {
namespace {

using Outcome = DocumentPassResult::Outcome;
using plat::TreeItem;

// 0 Plan (0-1); 1 Tasks (3) with 2 Buy (5-6) and 3 a link to Plan (8) showing a mirror of Plan; 4 Last
// (10-11); then a fold-state trailer.
class SearchDocumentPassTest : public testing::SearchTreeTest {
protected:
    void SetUp() override {
        build({"Plan zq", "first zq idea", "\t", "Tasks", "1\t", "Buy", "body zq", "1\t", "0 1 ", "\t", "Last",
               "the zq end", std::string(FOLD_TRAILER_PREFIX) + "zq"});
    }
    DocumentPassResult pass(TreeItem from, const char* pattern, bool title, bool down) {
        return searchDocumentPass(doc, tree, from, {pattern, true, true}, title, down);
    }
};

TEST_F(SearchDocumentPassTest, BodyModeFindsTheNextItemsHitInTreeOrder) {
    DocumentPassResult r = pass(plan, "zq", false, true);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.hit, (search::SearchHit{6, 5, 7}));
    EXPECT_EQ(r.item, buy);
    r = pass(buy, "zq", false, true);  // the link item is passed over
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, last);
    EXPECT_EQ(r.hit.line, 11);
    EXPECT_EQ(pass(last, "zq", false, true).outcome, Outcome::NotFound);  // never the fold-state trailer
    r = pass(last, "zq", false, false);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, buy);
    r = pass(mirror, "zq", false, false);  // from inside a link item's subtree
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, buy);
    r = pass(tasks, "zq", false, false);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.hit, (search::SearchHit{1, 6, 8}));  // upward: the last hit of the item before
    EXPECT_EQ(r.item, plan);
    EXPECT_EQ(pass(plan, "zq", false, false).outcome, Outcome::NotFound);
}

TEST_F(SearchDocumentPassTest, NoHitOnInfoOrLinkLines) {
    // "1" occurs only in info and link lines.
    EXPECT_EQ(pass(plan, "1", false, true).outcome, Outcome::NotFound);
    EXPECT_EQ(pass(last, "0", false, false).outcome, Outcome::NotFound);
}

TEST_F(SearchDocumentPassTest, TitleModeReadsOnlyTitleLines) {
    DocumentPassResult r = pass(plan, "Last", true, true);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.item, last);
    EXPECT_EQ(r.hit.line, 10);
    EXPECT_EQ(pass(plan, "zq", true, true).outcome, Outcome::NotFound);  // only in bodies after Plan
    r = pass(last, "zq", true, false);
    ASSERT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.hit, (search::SearchHit{0, 5, 7}));
}

TEST_F(SearchDocumentPassTest, TheStopEndsThePass) {
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; ++i) {
        lines.push_back(i % 2 ? "body" : "\t");
        if (i % 2 == 0 && i > 0) lines.back() = "1\t";
    }
    load(lines);
    // No tree needed beyond the first item: build a flat one.
    plat::TreeCtrl flat;
    std::vector<TreeItem> items;
    for (int n = 0; n < doc.itemCount(); ++n) {
        items.push_back(flat.insertItem("i"));
        flat.setItemData(items.back(), {0, n});
        doc.setItemHandle(n, items.back());
    }
    ASSERT_GT(items.size(), 2u);
    int asked = 0;
    DocumentPassResult r = searchDocumentPass(doc, flat, items.front(), {"zq", true, true}, false, true, [&] {
        return ++asked >= 2;
    });
    EXPECT_EQ(r.outcome, Outcome::Stopped);
}

}  // namespace
}  // namespace pleko
