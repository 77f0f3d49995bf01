// Link-source records, the automatic move of a source without a range, and the link report the
// headless check prints.
#include <gtest/gtest.h>

#include "document/links/link_report.h"
#include "document/links/link_source_move.h"
#include "document/links/link_sources.h"
#include "document/links/link_tree_walk.h"
#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"
#include "subtree_test_util.h"

namespace pleko {
namespace {

using testing::Lines;

class LinkSourcesTest : public plat::testing::ServicesFixture {};

TEST_F(LinkSourcesTest, RecordsGrowButNewLinkCopiesStopAt498) {
    LinkSources sources;
    for (int i = 0; i < 600; ++i) sources.add({i, i * 10, i * 10 + 5, 1, plat::TREE_NULL, 0});
    EXPECT_EQ(sources.count(), 600);
    EXPECT_EQ(sources.find(5990), 599);
    EXPECT_EQ(sources.range(600), (LineRange{}));
    services.prompt.expect("Link copy data over ! Can't new Link copy !", plat::IDOK);
    EXPECT_FALSE(sources.reserveForLinkCopy());
    LinkSources few;
    few.add({0, 0, 100, 1, plat::TREE_NULL, 0});
    few.add({1, 10, 20, 1, plat::TREE_NULL, 0});
    EXPECT_TRUE(few.reserveForLinkCopy());
    EXPECT_EQ(few.innermostContaining(15), 1);
    EXPECT_EQ(few.innermostContaining(50), 0);
    EXPECT_EQ(few.innermostContaining(200), -1);
    few.linesReplaced({5, 0, 3});
    EXPECT_EQ(few.range(0), (LineRange{0, 103}));
    EXPECT_EQ(few.range(1), (LineRange{13, 23}));
}

TEST_F(LinkSourcesTest, AutoMoveWithoutALinkReportsIt) {
    testing::TestDocument d;
    const Lines doc = {"S", "\t", "X", "\t", "0 0 ", ""};
    d.load(doc);
    auto c = d.context();
    services.prompt.expect("Link Data ERROR (LnkSrcAutoMove), Ln1 = 2", plat::IDOK);
    EXPECT_EQ(autoMoveLinkSource(c, {2, 2}, nullptr, false), -1);
    EXPECT_EQ(autoMoveLinkSource(c, {0, 0}, nullptr, true), 0);  // the link after it takes it
    EXPECT_EQ(d.lines(), (Lines{"4 4 ", "\t", "X", "\t", "S", ""}));
}

TEST(LinkRead, ThreeFormsOfReadingALinkLine) {
    LineBuffer doc;
    testing::loadLines(doc, {"S", "s", "\t", "T", ""});
    struct Row {
        const char* text;
        LinkRead mode;
        int first, last;
    };
    const Row rows[] = {
        {"12 15 \n", LinkRead::Numbers, 12, 15},
        {"+3 4 ", LinkRead::Numbers, -1, -1},
        {"+3 4 ", LinkRead::SourceItem, -1, -1},
        {"+3 4 ", LinkRead::AllowRelative, 3, 4},
        {" 3 4 ", LinkRead::Numbers, -1, -1},
        {"3 4", LinkRead::Numbers, -1, -1},
        {"0 9 ", LinkRead::SourceItem, 0, 1},   // the end is the source item's own last line
        {"3 3 ", LinkRead::SourceItem, 3, 3},
        {"2 2 ", LinkRead::SourceItem, -1, -1},  // a node info line starts no item
        {"99999999999 1 ", LinkRead::Numbers, 2147483647, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        LinkNumbers n = readLinkNumbers(r.text, r.mode, &doc);
        EXPECT_EQ(n.first, r.first);
        if (r.first >= 0) {
            EXPECT_EQ(n.last, r.last);
        }
    }
}

TEST(LinkReport, CountsLinksThatDoNotResolve) {
    LineBuffer doc;
    // Links: to S (fine), to itself, to a node info line, past the end, and two in a cycle.
    testing::loadLines(doc, {"S", "\t", "0 0 ", "\t", "4 4 ", "\t", "1 1 ", "\t", "999 999 ", "\t", "12 12 ", "\t",
                             "10 10 ", ""});
    LinkReport r = reportLinks(doc);
    EXPECT_EQ(r.links, 6);
    EXPECT_EQ(r.unresolved, 5);
    EXPECT_EQ(static_cast<int>(r.problems.size()), 5);
    EXPECT_EQ(countUnresolvedLinks(doc), 5);
}

}  // namespace
}  // namespace pleko
