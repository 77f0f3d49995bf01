// The current item: switching stores the edit buffer back and loads the new item; titles and shown link
// copies follow; a failed build leaves no current item.
#include "tree/tree_fixture.h"

namespace pleko::testing {
namespace {

using plat::IDOK;

class CurrentItemTest : public TreeTest {};

TEST_F(CurrentItemTest, SwitchingStoresBackAndLoads) {
    load({"A", "a1", "\t", "B", "b1", "\t", "C"});
    pane.makeTree(BUILD_SELECT_FIRST);
    std::vector<int> heard;
    pane.setCurrentItemListener({[&heard](int n) { heard.push_back(n); }, {}, {}});
    setEditText({"A2  ", "x", "y\t", ""});
    ASSERT_TRUE(pane.selectItem(find("B")));
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "A2|/x|/y|/>|/B|/b1|/>|/C/");
    EXPECT_EQ(dump(), "A2#0; B#1; C#2");
    EXPECT_EQ(tableDump(doc), "0:0-2 1:4-5 2:7-7");
    EXPECT_EQ(pane.currentNumber(), 1);
    EXPECT_EQ(pane.currentRange(), (LineRange{4, 5}));
    EXPECT_EQ(editText(), "B|/b1|//");
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(heard, std::vector<int>{1});

    // By number, and an empty title reads "Untitled".
    setEditText({"", "b2"});
    ASSERT_TRUE(pane.selectNumber(2));
    EXPECT_EQ(dump(), "A2#0; Untitled#1; C#2");
    EXPECT_EQ(editText(), "C/");
    expectClean();
}

// Looking at items never rewrites them: lines ending in blanks stay, the document stays unmodified,
// also through a link item that shows its source. The first real edit stores with the usual rules.
TEST_F(CurrentItemTest, AnItemTheUserDidNotChangeIsNeverStoredBack) {
    const std::string original = "Src  |/body |/>|/0 1 |/>|/End>/";
    load({"Src  ", "body ", "\t", "0 1 ", "\t", "End\t"});
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_EQ(bufferDump(doc.documentBuffer()), original);
    for (const char* title : {"End\t", "Src  ", "End\t"}) {
        ASSERT_TRUE(pane.selectItem(find(title))) << title;
        ASSERT_TRUE(pane.selectItem(find("Src  ", TF_LINK))) << title;
        pane.storeCurrentItem(1);
    }
    EXPECT_EQ(bufferDump(doc.documentBuffer()), original);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.documentBuffer().undoRing().isModified(), false);

    // An edit, even one the user takes back by hand, stores the item trimmed.
    ASSERT_TRUE(pane.selectItem(find("End\t")));
    doc.editBuffer().insertText(0, 0, "x", UNDO_INSERT);
    doc.editBuffer().deleteText(0, 0, 1, 0, UNDO_DELETE_BACKWARD);
    ASSERT_TRUE(pane.selectItem(find("Src  ", TF_LNKSRC)));
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "Src  |/body |/>|/0 1 |/>|/End/");
    EXPECT_TRUE(doc.isModified());
    expectClean();
}

TEST_F(CurrentItemTest, StoreCurrentItemKeepsBothBuffersAlike) {
    load({"A", "\t", "B"});
    pane.makeTree(BUILD_SELECT_FIRST);
    setEditText({"A", "new", ""});
    pane.storeCurrentItem(1);
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "A|/new|/>|/B/");
    EXPECT_EQ(editText(), "A|/new|//");
    EXPECT_EQ(pane.currentRange(), (LineRange{0, 1}));
    expectClean();
}

TEST_F(CurrentItemTest, AfterAFailedBuildNothingIsStoredUntilTheUserSelects) {
    load({"A", "\t", "B", "\t", "C"});
    pane.makeTree(BUILD_SELECT_FIRST);
    load({"A", "1\t", "B", "5\t", "C"});
    services.prompt.expect("node info line Error", IDOK);
    EXPECT_EQ(pane.makeTree(BUILD_AFTER_EDIT), 0);
    setEditText({"stray text"});
    pane.storeCurrentItem(1);
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "A|/1>|/B|/5>|/C/");
    ASSERT_TRUE(pane.selectItem(find("C")));
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "A|/1>|/B|/5>|/C/");
    EXPECT_EQ(pane.currentNumber(), 2);
    EXPECT_EQ(editText(), "C/");
    // From now on switching stores as usual.
    setEditText({"C2"});
    ASSERT_TRUE(pane.selectItem(find("A")));
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "A|/1>|/B|/5>|/C2/");
    expectClean();
}

TEST_F(CurrentItemTest, EditingASourceReplacesItsShownCopies) {
    load({"Src", "body", "1\t", "Child", "\t", "0 0 ", "\t", "End"});
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_EQ(dump(), "Src#0/S; .Child#1/I; Src#2/L; .Child#1/M; End#3");
    ASSERT_TRUE(pane.selectItem(find("Child", TF_INSRC)));
    setEditText({"Kid", "one", "two"});
    ASSERT_TRUE(pane.selectItem(find("End")));
    EXPECT_EQ(dump(), "Src#0/S; .Kid#1/I; Src#2/L; .Kid#1/M; End#3");
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "Src|/body|/1>|/Kid|/one|/two|/>|/0 5 |/>|/End/");
    EXPECT_EQ(outline.linkSources.at(0).range(), (LineRange{0, 5}));
    EXPECT_EQ(doc.itemHandle(2), find("Src", TF_LINK));
    EXPECT_EQ(pane.currentRange(), (LineRange{9, 9}));

    // Editing through the mirror stores into the real item; the real item's title follows.
    ASSERT_TRUE(pane.selectItem(find("Kid", TF_MIRROR)));
    EXPECT_EQ(editText(), "Kid|/one|/two|//");
    setEditText({"Kid2"});
    ASSERT_TRUE(pane.selectItem(find("End")));
    EXPECT_EQ(dump(), "Src#0/S; .Kid2#1/I; Src#2/L; .Kid2#1/M; End#3");
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "Src|/body|/1>|/Kid2|/>|/0 3 |/>|/End/");
    EXPECT_EQ(outline.linkSources.at(0).range(), (LineRange{0, 3}));
    expectClean();
}

TEST_F(CurrentItemTest, CopiesInsideOtherCopiesFollowToo) {
    load({"T", "\t", "S", "1\t", "0 0 ", "\t", "2 4 "});
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_EQ(dump(), "T#0/S; S#1/S; .T#2/IL; S#3/L; .T#2/LM");
    setEditText({"T2", "x"});
    ASSERT_TRUE(pane.selectItem(find("S")));
    EXPECT_EQ(dump(), "T2#0/S; S#1/S; .T2#2/IL; S#3/L; .T2#2/LM");
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "T2|/x|/>|/S|/1>|/0 1 |/>|/3 5 /");
    EXPECT_EQ(outline.linkSources.at(0).range(), (LineRange{0, 1}));
    EXPECT_EQ(outline.linkSources.at(1).range(), (LineRange{3, 5}));
    // What a rebuild makes of the text is what the switch left.
    const std::string shown = dump();
    ASSERT_EQ(pane.makeTree(BUILD_AFTER_EDIT), 1);
    EXPECT_EQ(dump(), shown);
    expectClean();
}

TEST_F(CurrentItemTest, ALinkToALeafGrowsWithIt) {
    load({"Leaf", "\t", "0 0 "});
    pane.makeTree(BUILD_SELECT_FIRST);
    setEditText({"Leaf", "two", "three"});
    ASSERT_TRUE(pane.selectNumber(1));
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "Leaf|/two|/three|/>|/0 2 /");
    EXPECT_EQ(editText(), "Leaf|/two|/three|//");
    EXPECT_EQ(outline.linkSources.at(0).range(), (LineRange{0, 2}));
    expectClean();
}

TEST_F(CurrentItemTest, ALeftCopyIsFoundAgainWhenTheSwitchReplacesIt) {
    load({"Src", "1\t", "Child", "\t", "0 0 ", "\t", "0 0 "});
    pane.makeTree(BUILD_SELECT_FIRST);
    ASSERT_EQ(dump(), "Src#0/S; .Child#1/I; Src#2/L; .Child#1/M; Src#3/L; .Child#1/M");
    // Leave the source's child for a mirror in the second copy: the copies are rebuilt on the way.
    ASSERT_TRUE(pane.selectItem(find("Child", TF_INSRC)));
    setEditText({"Child", "more"});
    plat::TreeItem target = tree.childItem(doc.itemHandle(3));
    ASSERT_TRUE(pane.selectItem(target));
    EXPECT_EQ(dump(), "Src#0/S; .Child#1/I; Src#2/L; .Child#1/M; Src#3/L; .Child#1/M");
    EXPECT_TRUE(tree.isItem(pane.currentTreeItem()));
    EXPECT_EQ(tree.selectedItem(), pane.currentTreeItem());
    EXPECT_EQ(tree.parentItem(pane.currentTreeItem()), doc.itemHandle(3));
    EXPECT_EQ(pane.currentNumber(), 1);
    EXPECT_EQ(editText(), "Child|/more|//");
    expectClean();
}

TEST_F(CurrentItemTest, ATitleClickTakesTheEditBuffersFirstLine) {
    load({"A", "\t", "B"});
    pane.makeTree(BUILD_SELECT_FIRST);
    setEditText({"Typed", "x"});
    pane.refreshTitleFromEditBuffer();
    EXPECT_EQ(dump(), "Typed#0; B#1");
    EXPECT_EQ(bufferDump(doc.documentBuffer()), "A|/>|/B/");
}

}  // namespace
}  // namespace pleko::testing
