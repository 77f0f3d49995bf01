// Building the tree from the document text: structure, bad input, links, selection restore.
#include "document/links/link_scan.h"
#include "tree/tree_fixture.h"
#include "tree/tree_lookup.h"

namespace pleko::testing {
namespace {

using plat::IDOK;

// Uses the TreeTest fixture unchanged.
class TreeBuildTest : public TreeTest {};

TEST_F(TreeBuildTest, ItemsRecordsAndTheFirstItemCurrent) {
    load({"A", "a1", "\t", "B", "1\t", "C", "\t", "D"});
    EXPECT_EQ(pane.makeTree(BUILD_SELECT_FIRST), 1);
    EXPECT_EQ(dump(), "A#0; B#1; .C#2; D#3");
    EXPECT_EQ(tableDump(doc), "0:0-1 1:3-3 2:5-5 3:7-7");
    EXPECT_TRUE(tree.isBold(find("A")));
    EXPECT_FALSE(tree.isBold(find("C")));
    EXPECT_EQ(pane.state().itemCount, 4);
    EXPECT_EQ(pane.currentNumber(), 0);
    EXPECT_EQ(pane.currentRange(), (LineRange{0, 1}));
    EXPECT_EQ(tree.selectedItem(), find("A"));
    EXPECT_EQ(editText(), "A|/a1|//");
    expectClean();
}

// The observer counts calls: the whole build, including link copies, reaches the tree as exactly
// one model reset and no row inserts.
TEST_F(TreeBuildTest, TheBuildIsOneModelReset) {
    struct Counter : plat::TreeObserver {
        int resets = 0, inserts = 0;
        void beginReset() override { ++resets; }
        void beginInsertRows(plat::TreeItem, int, int) override { ++inserts; }
    } counter;
    tree.setObserver(&counter);
    load({"S", "1\t", "C", "\t", "0 0 "});
    pane.makeTree(BUILD_SELECT_FIRST);
    tree.setObserver(nullptr);
    EXPECT_EQ(counter.resets, 1);
    EXPECT_EQ(counter.inserts, 0);
}

// mode is passed to makeTree and result is its expected return. message is the single prompt the
// case expects, answered with IDOK.
struct StructureCase {
    const char* name;
    std::vector<std::string> lines;
    int mode;
    int result;
    const char* dump;
    const char* message;  // "" when none
};

// Examples: the info line "5\t" after depth 1 jumps too deep and returns 0, keeping the items
// built so far. Two info lines in a row are reported but still build (result 1). The plain-text
// mode -2 drops blank-only lines.
TEST_F(TreeBuildTest, StructureAndBadInput) {
    const StructureCase cases[] = {
        {"empty buffer", {}, -1, 1, "Untitled#0", ""},
        {"empty first line", {"", "\t", "B"}, -1, 1, "Untitled#0; B#1", ""},
        {"text ending in a space is no link", {" 1 2 ", "\t", "x 1 "}, -1, 1, " 1 2 #0; x 1 #1", ""},
        {"depth jump", {"A", "1\t", "B", "5\t", "C"}, 2, 0, "A#0; .B#1; ..C#2",
         "node info line Error ! (MakeTree) node_nw = 6, node = 2, n = 3"},
        {"deeper item after a link", {"A", "\t", "0 0 ", "1\t", "C"}, 2, 0, "A#0; 0 0 #1; C#2",
         "node info line Error ! (MakeTree) node_nw = 2, node = 1, n = 3"},
        {"two node info lines in a row", {"A", "\t", "\t", "B"}, 2, 1, "A#0; B#1",
         "data Error ***** n = 2, n1 = 2, n2 = 1"},
        {"plain text with tab-only lines", {"a  ", "\t", "b\t ", "   ", "\t", "c"}, -2, 1, "a#0; b#1; c#2", ""},
        {"plain text, two tab lines", {"a", "\t", "\t", "b"}, -2, 1, "a#0; b#1", "data Error *****"},
    };
    // Each case gets its own Document, tree and pane, so a failed build cannot leak into the next.
    // Whatever the outcome, the checks that follow require the building and busy flags to be
    // cleared and the cursor depth back to 0. They also require the link line index to match the
    // text and both invariant checks to pass.
    for (const StructureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        plat::TreeCtrl t;
        OutlineTree p(d, t);
        d.documentBuffer().readBytes(joinLines(c.lines));
        if (*c.message) services.prompt.expect(QString::fromUtf8(c.message), IDOK);
        EXPECT_EQ(p.makeTree(c.mode), c.result);
        EXPECT_EQ(treeDump(t), c.dump);
        EXPECT_TRUE(services.prompt.allConsumed());
        EXPECT_FALSE(p.state().building);
        EXPECT_TRUE(d.outline().linkLines.isCurrent(d.documentBuffer()));
        expectLinkIndexMatchesText(d);
        EXPECT_FALSE(p.state().busy);
        EXPECT_EQ(services.cursor.depth(), 0);
        EXPECT_TRUE(t.checkInvariants());
        std::string why;
        EXPECT_TRUE(d.checkInvariants(&why)) << why;
        // A build returning 0 leaves no current item, an empty edit buffer and no selection.
        // Otherwise item 0 is current.
        if (c.result == 0) {
            EXPECT_EQ(p.currentNumber(), -1);
            EXPECT_EQ(d.currentItem(), -1);
            EXPECT_EQ(bufferDump(d.editBuffer()), "/");
            EXPECT_EQ(t.selectedItem(), plat::TREE_NULL);
        } else {
            EXPECT_EQ(p.currentNumber(), 0);
        }
    }
}

// BUILD_FROM_PLAIN_TEXT strips trailing blanks from each line. "a  " becomes "a", "b\t " becomes
// "b", and "   " becomes an empty body line, which is why b's range is 2-3.
TEST_F(TreeBuildTest, PlainTextLosesTrailingBlanks) {
    load({"a  ", "\t", "b\t ", "   ", "\t", "c"});
    EXPECT_EQ(pane.makeTree(BUILD_FROM_PLAIN_TEXT), 1);
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "a|/>|/b|/|/>|/c/");
    EXPECT_EQ(tableDump(doc), "0:0-0 1:2-3 2:5-5");
}

// "x" followed by MAX_TREE_ITEMS copies of "\n\t\nx" is one item over the limit. The build stops
// with the size message and returns 0. Tree and item table hold exactly MAX_TREE_ITEMS, and there
// is no current item.
TEST_F(TreeBuildTest, TooManyItemsStopWithTheSizeMessage) {
    std::string text = "x";
    for (int k = 0; k < MAX_TREE_ITEMS; ++k) text += "\n\t\nx";
    doc.documentBuffer().readBytes(text);
    services.prompt.expectExact("Data Size Over ERROR (MakeTree), lnmx = 131061", IDOK);
    EXPECT_EQ(pane.makeTree(BUILD_AFTER_OPEN), 0);
    EXPECT_EQ(tree.count(), MAX_TREE_ITEMS);
    EXPECT_EQ(doc.itemCount(), MAX_TREE_ITEMS);
    EXPECT_EQ(pane.currentNumber(), -1);
    expectClean();

    // One item fewer builds.
    doc.documentBuffer().readBytes(text.substr(0, text.size() - 4));
    EXPECT_EQ(pane.makeTree(BUILD_AFTER_OPEN), 1);
    EXPECT_EQ(tree.count(), MAX_TREE_ITEMS);
    EXPECT_EQ(pane.currentNumber(), 0);
}

// The link line "0 0 " names item 0. The build shows a copy of Src's subtree as item 2 and
// rewrites the link line to "0 3 ", matching the registered source range {0, 3} that one link
// references.
TEST_F(TreeBuildTest, LinkShowsACopyOfItsSourceSubtreeAndItsLineFollows) {
    load({"Src", "body", "1\t", "Child", "\t", "0 0 "});
    EXPECT_EQ(pane.makeTree(BUILD_SELECT_FIRST), 1);
    EXPECT_EQ(dump(), "Src#0/S; .Child#1/I; Src#2/L; .Child#1/M");
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "Src|/body|/1>|/Child|/>|/0 3 /");
    ASSERT_EQ(outline.linkSources.count(), 1);
    EXPECT_EQ(outline.linkSources.at(0).range(), (LineRange{0, 3}));
    EXPECT_EQ(outline.linkSources.at(0).refCount, 1);
    EXPECT_EQ(doc.itemLink(2), 0);
    // The link's record points at its copy; the copy is bold with the link image.
    plat::TreeItem copy = doc.itemHandle(2);
    EXPECT_EQ(tree.itemData(copy).flags, TF_LINK);
    EXPECT_TRUE(tree.isBold(copy));
    EXPECT_EQ(tree.itemImage(copy), IMAGE_LINK);
    EXPECT_EQ(tree.itemImage(doc.itemHandle(0)), IMAGE_LINK_SOURCE + 1);  // expanded, with children
    EXPECT_EQ(tree.itemImage(tree.childItem(copy)), IMAGE_MIRROR);
    expectClean();
}

// Both cases must build with a consistent tree. The expected text shows which link lines the build
// rewrites and which it leaves as read: in the chain, "0 0 " becomes "0 2 " while "4 4 " stays.
TEST_F(TreeBuildTest, ChainsAndLinksInsideSources) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* dump;
        const char* text;
    } cases[] = {
        {"link to a link", {"X", "1\t", "Y", "\t", "0 0 ", "\t", "4 4 "},
         "X#0/S; .Y#1/I; X#2/SL; .Y#1/IM; X#3/L; .Y#1/M", "X|/1>|/Y|/>|/0 2 |/>|/4 4 /"},
        {"source holding a link", {"T", "\t", "S", "1\t", "0 0 ", "\t", "2 4 "},
         "T#0/S; S#1/S; .T#2/IL; S#3/L; .T#2/LM", "T|/>|/S|/1>|/0 0 |/>|/2 4 /"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        plat::TreeCtrl t;
        OutlineTree p(d, t);
        d.documentBuffer().readBytes(joinLines(c.lines));
        EXPECT_EQ(p.makeTree(BUILD_SELECT_FIRST), 1);
        EXPECT_EQ(treeDump(t), c.dump);
        EXPECT_EQ(bufferDump(d.documentBuffer()), c.text);
        EXPECT_TRUE(t.checkInvariants());
    }
}

// Every bad link stays a plain item and the text is left byte for byte. No link source is
// registered, and every link counts as unresolved. Each case expects one prompt, where "(and 1
// more)" folds in a second error; the build itself still returns 1.
TEST_F(TreeBuildTest, LinkErrorsGiveOneMessageAndStayPlainUnrewritten) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* dump;
        const char* message;
    } cases[] = {
        {"out of range, then a link to it", {"A", "\t", "9 9 ", "\t", "2 2 ", "\t", "X"},
         "A#0; 9 9 #1; 2 2 #2; X#3",
         "Can't find link source Item (SetAllLinkNodeItem), pt.x = 9, i = 0\n(and 1 more)"},
        {"itself", {"A", "\t", "2 2 "}, "A#0; 2 2 #1", "Link Data ERROR 2 (SetAllLinkNodeItem), pt0.x = 2, i = 0"},
        {"its own ancestor", {"P", "1\t", "0 0 "}, "P#0; .0 0 #1",
         "Link Data ERROR 2 (SetAllLinkNodeItem), pt0.x = 0, i = 0"},
        {"a chain back to itself", {"A", "\t", "4 4 ", "\t", "2 2 "}, "A#0; 4 4 #1; 2 2 #2",
         "Link Data ERROR 2 (SetAllLinkNodeItem), pt0.x = 4, i = 0\n(and 1 more)"},
        {"a node info line", {"A", "\t", "1 1 "}, "A#0; 1 1 #1",
         "Can't find link source Item (SetAllLinkNodeItem), pt.x = 1, i = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        plat::TreeCtrl t;
        OutlineTree p(d, t);
        d.documentBuffer().readBytes(joinLines(c.lines));
        const std::string before = bufferDump(d.documentBuffer());
        services.prompt.expectExact(QString::fromUtf8(c.message), IDOK);
        EXPECT_EQ(p.makeTree(BUILD_AFTER_OPEN), 1);
        EXPECT_TRUE(services.prompt.allConsumed());
        EXPECT_EQ(treeDump(t), c.dump);
        EXPECT_EQ(bufferDump(d.documentBuffer()), before);
        EXPECT_EQ(d.outline().linkSources.count(), 0);
        expectLinkIndexMatchesText(d);
        EXPECT_EQ(p.lastBuild().unresolvedLinks, p.lastBuild().links);
        EXPECT_EQ(p.currentNumber(), 0);
    }
}

// BUILD_AFTER_OPEN restores the kept selection. itemLine 4 is C's title line, so item 2 becomes
// current, is shown and is loaded into the edit buffer.
TEST_F(TreeBuildTest, AfterOpenTheKeptSelectionComesBack) {
    load({"A", "\t", "B", "1\t", "C", "\t", "D"});
    doc.setSelection({.linkTopLine = -1, .itemLine = 4, .mirrorTopLine = -1});
    EXPECT_EQ(pane.makeTree(BUILD_AFTER_OPEN), 1);
    EXPECT_EQ(pane.currentNumber(), 2);
    EXPECT_EQ(tree.selectedItem(), find("C"));
    EXPECT_TRUE(tree.isShown(find("C")));
    EXPECT_EQ(editText(), "C|//");

    // A mirror is found again below its link top.
    load({"S", "1\t", "C", "\t", "0 0 "});
    pane.makeTree(BUILD_SELECT_FIRST);
    plat::TreeItem mirror = tree.childItem(doc.itemHandle(2));
    SelectionState state;
    identifyItem(doc.items(), tree, mirror, state, true);
    doc.setSelection(state);
    EXPECT_EQ(pane.makeTree(BUILD_AFTER_OPEN), 1);
    EXPECT_EQ(tree.itemData(tree.selectedItem()).flags & TF_MIRROR, TF_MIRROR);
    EXPECT_EQ(pane.currentNumber(), 1);

    // Nothing to find: the first item; negative modes always take the first.
    doc.setSelection({.linkTopLine = -1, .itemLine = 99, .mirrorTopLine = -1});
    EXPECT_EQ(pane.makeTree(BUILD_AFTER_OPEN), 1);
    EXPECT_EQ(pane.currentNumber(), 0);
    doc.setSelection({.linkTopLine = -1, .itemLine = 2, .mirrorTopLine = -1});
    EXPECT_EQ(pane.makeTree(BUILD_SELECT_FIRST), 1);
    EXPECT_EQ(pane.currentNumber(), 0);
}

TEST_F(TreeBuildTest, FirstUpdateOfAnEmptyDocument) {
    pane.initialUpdate();
    EXPECT_EQ(dump(), "Untitled#0");
    EXPECT_EQ(tableDump(doc), "0:0-0");
    EXPECT_EQ(pane.currentNumber(), 0);
    EXPECT_FALSE(doc.isModified());
    expectClean();
}

}  // namespace
}  // namespace pleko::testing
