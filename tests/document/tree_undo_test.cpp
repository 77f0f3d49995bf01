// Tree steps in the document buffer's history: one undo takes back one step, redo applies it again,
// the marker's selection values come back, line holders follow, a damaged record leaves the text as
// it was before the walk.
#include <gtest/gtest.h>

#include "document/document.h"
#include "document/tree_undo.h"
#include "document_fixture.h"
#include "platform/core/message_box.h"
#include "storage/undo_ring.h"

namespace pleko::testing {
namespace {

class TreeUndoTest : public plat::testing::ServicesFixture {
protected:
    void load(const std::vector<std::string>& lines) {
        doc.adoptDocumentBuffer(std::make_unique<LineBuffer>());
        doc.documentBuffer().readBytes(joinLines(lines));
        doc.documentBuffer().undoRing().markSaved();
        doc.markSaved();
        registerItems(doc);
    }
    std::string text() { return bufferDump(doc.documentBuffer()); }
    UndoRing& ring() { return doc.documentBuffer().undoRing(); }
    // One step adding an empty item after item `after` (its first line) at line `at`.
    void addItemStep(int after, int at, TreeStepSelection before, TreeStepSelection afterSel) {
        openTreeStep(doc, before);
        ASSERT_GE(doc.insertItemLines(after, at, plat::TreeItem{99}, false, true), 0);
        closeTreeStep(doc, afterSel);
        doc.refreshModified();  // as the tree commands do after their step
    }

    Document doc;
};

const std::vector<std::string> kThree = {"A", "\t", "B", "b2", "1\t", "C", ""};

TEST_F(TreeUndoTest, AddedItemGoesAndComesBackAsOneStepWithItsSelections) {
    load(kThree);
    const std::string original = text();
    addItemStep(2, 4, {2, -1, 0}, {5, -1, 0});
    const std::string added = text();
    EXPECT_EQ(added, "A|/>|/B|/b2|/>|/|/1>|/C|//");
    EXPECT_TRUE(doc.isModified());

    TreeUndoResult u = undoTree(doc);
    EXPECT_TRUE(u.moved);
    EXPECT_FALSE(u.more);
    EXPECT_FALSE(u.failed);
    ASSERT_TRUE(u.hasSelection);
    EXPECT_EQ(u.selection, (TreeStepSelection{2, -1, 0}));
    EXPECT_EQ(text(), original);
    EXPECT_FALSE(doc.isModified());  // back at the saved state
    EXPECT_EQ(doc.documentBuffer().lastEditPosition().offset, 0);

    TreeUndoResult r = redoTree(doc);
    EXPECT_TRUE(r.moved);
    EXPECT_FALSE(r.more);
    ASSERT_TRUE(r.hasSelection);
    EXPECT_EQ(r.selection, (TreeStepSelection{5, -1, 0}));
    EXPECT_EQ(text(), added);
    EXPECT_TRUE(doc.isModified());

    // Past the ends nothing moves.
    EXPECT_FALSE(redoTree(doc).moved);
    EXPECT_TRUE(undoTree(doc).moved);
    EXPECT_FALSE(undoTree(doc).moved);
    EXPECT_EQ(text(), original);
}

TEST_F(TreeUndoTest, MirrorSelectionValuesSurviveTheMarker) {
    load(kThree);
    addItemStep(2, 4, {7, 3, 2}, {9, 4, 1});
    EXPECT_EQ(undoTree(doc).selection, (TreeStepSelection{7, 3, 2}));
    EXPECT_EQ(redoTree(doc).selection, (TreeStepSelection{9, 4, 1}));
}

TEST_F(TreeUndoTest, StepsUndoOneAtATimeNewestFirst) {
    load(kThree);
    const std::string original = text();
    addItemStep(2, 4, {2, -1, 0}, {5, -1, 0});
    const std::string one = text();
    addItemStep(0, 1, {0, -1, 0}, {2, -1, 0});
    const std::string two = text();
    TreeUndoResult u = undoTree(doc);
    EXPECT_TRUE(u.more);
    EXPECT_EQ(text(), one);
    EXPECT_FALSE(undoTree(doc).more);
    EXPECT_EQ(text(), original);
    EXPECT_TRUE(redoTree(doc).more);
    EXPECT_EQ(text(), one);
    EXPECT_FALSE(redoTree(doc).more);
    EXPECT_EQ(text(), two);
}

TEST_F(TreeUndoTest, StepThatChangedNothingLeavesNoUndoAndKeepsRedo) {
    load(kThree);
    addItemStep(2, 4, {2, -1, 0}, {5, -1, 0});
    openTreeStep(doc, {5, -1, 0});
    closeTreeStep(doc, {5, -1, 0});
    // The empty step is gone: one undo takes back the add.
    undoTree(doc);
    EXPECT_FALSE(ring().canUndo());
    EXPECT_TRUE(ring().canRedo());
}

TEST_F(TreeUndoTest, StepsAreCountedAndTheWalkRaisesItsFlag) {
    struct FlagWatch : LineListener {
        explicit FlagWatch(Document& d) : doc(d) {}
        void linesReplaced(const LineReplace&) override { seen.push_back(doc.treeUndoRunning()); }
        void linesMoved(const LineMove&) override { seen.push_back(doc.treeUndoRunning()); }
        Document& doc;
        std::vector<bool> seen;
    };
    load(kThree);
    FlagWatch watch(doc);
    ListenerRegistration registration(doc.outline().listeners, &watch);
    addItemStep(2, 4, {2, -1, 0}, {5, -1, 0});
    EXPECT_EQ(doc.treeStepCount(), 2);
    EXPECT_EQ(watch.seen, std::vector<bool>{false});
    undoTree(doc);
    redoTree(doc);
    EXPECT_EQ(doc.treeStepCount(), 4);
    EXPECT_EQ(watch.seen, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(doc.treeUndoRunning());
}

TEST_F(TreeUndoTest, BookmarksFollowUndoAndRedo) {
    load(kThree);
    BookmarkGroup group;
    group.itemLine = 5;
    group.first = 5;
    group.last = 5;
    doc.outline().bookmarks.store(group, {1});
    addItemStep(2, 4, {2, -1, 0}, {5, -1, 0});
    ASSERT_EQ(doc.outline().bookmarks.count(), 1);
    EXPECT_EQ(doc.outline().bookmarks.group(0).itemLine, 7);
    undoTree(doc);
    ASSERT_EQ(doc.outline().bookmarks.count(), 1);
    EXPECT_EQ(doc.outline().bookmarks.group(0).itemLine, 5);
    EXPECT_EQ(doc.outline().bookmarks.group(0).first, 5);
    redoTree(doc);
    EXPECT_EQ(doc.outline().bookmarks.group(0).itemLine, 7);
    EXPECT_EQ(doc.outline().bookmarks.group(0).marks, std::vector<int>{1});
}

TEST_F(TreeUndoTest, StoredItemTextIsOneStep) {
    load(kThree);
    const std::string original = text();
    doc.editBuffer().readBytes("B new\nsecond\nthird");
    SelectionState selected;
    selected.itemLine = 2;
    doc.setSelection(selected);
    Document::StoreResult stored = doc.storeItemText(1, StoreKind::Text, nullptr, true, true);
    ASSERT_EQ(stored.first, 2);
    const std::string after = text();
    EXPECT_EQ(after, "A|/>|/B new|/second|/third|/1>|/C|//");
    EXPECT_EQ(undoTree(doc).selection, (TreeStepSelection{2, -1, 0}));
    EXPECT_EQ(text(), original);
    EXPECT_EQ(redoTree(doc).selection, (TreeStepSelection{2, -1, 0}));
    EXPECT_EQ(text(), after);

    // The same text again changes nothing and opens no step: the redo history stays.
    undoTree(doc);
    registerItems(doc);  // as the tree build after an undo does
    doc.editBuffer().readBytes("B\nb2");
    doc.storeItemText(1, StoreKind::Text, nullptr, true, true);
    EXPECT_TRUE(ring().canRedo());
}

// The older record of a step no longer fits (its text was changed behind the history's back): the
// newer record, already undone, is put back, so the text is the one before the undo.
TEST_F(TreeUndoTest, DamagedRecordRollsTheStepBackAndClearsTheHistory) {
    load(kThree);
    openTreeStep(doc, {2, -1, 0});
    ASSERT_GE(doc.insertItemLines(2, 4, plat::TreeItem{98}, false, true), 0);   // lines 4, 5
    ASSERT_GE(doc.insertItemLines(0, 1, plat::TreeItem{99}, false, true), 0);   // lines 1, 2
    closeTreeStep(doc, {2, -1, 0});
    doc.documentBuffer().insertText(0, 6, "x");  // the first insertion's info line, now at 6
    const std::string damaged = text();
    services.prompt.expectExact(QStringLiteral("data error ! ( UndoTreeSub )"), plat::IDOK);
    services.prompt.expectExact(QStringLiteral("data error ! ( UndoTree )"), plat::IDOK);
    TreeUndoResult u = undoTree(doc);
    EXPECT_TRUE(u.failed);
    EXPECT_FALSE(u.moved);
    EXPECT_EQ(text(), damaged);
    EXPECT_FALSE(ring().canUndo());
    EXPECT_FALSE(ring().canRedo());
    EXPECT_TRUE(doc.isModified());
}

TEST_F(TreeUndoTest, RedoOfARecordThatNoLongerFitsIsRolledBack) {
    load(kThree);
    openTreeStep(doc, {2, -1, 0});
    ASSERT_GE(doc.insertItemLines(2, 4, plat::TreeItem{98}, false, true), 0);  // lines 4, 5
    ASSERT_GE(doc.insertItemLines(0, 1, plat::TreeItem{99}, false, true), 0);  // lines 1, 2
    closeTreeStep(doc, {2, -1, 0});
    undoTree(doc);
    // Redo puts the insertion at line 4 in first: it no longer fits a text of two lines.
    doc.documentBuffer().deleteText(0, 1, 0, 6);
    const std::string damaged = text();
    services.prompt.expectExact(QStringLiteral("data error ! ( UndoTreeSub )"), plat::IDOK);
    services.prompt.expectExact(QStringLiteral("data error ! ( RedoTree )"), plat::IDOK);
    TreeUndoResult r = redoTree(doc);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(text(), damaged);
    EXPECT_FALSE(ring().canUndo());
    EXPECT_TRUE(doc.isModified());
}

}  // namespace
}  // namespace pleko::testing

namespace pleko::testing {
namespace {

TEST(TreeStepSelectionTest, SelectionStateRoundTrips) {
    SelectionState plain;
    plain.itemLine = 12;
    plain.mirror = false;
    plain.mirrorTopLine = -1;
    SelectionState mirror;
    mirror.mirror = true;
    mirror.itemLine = -1;
    mirror.mirrorTopLine = 4;
    mirror.mirrorItemLine = 30;
    mirror.occurrence = 2;
    for (const SelectionState& s : {plain, mirror}) {
        const SelectionState back = selectionOfStep(stepSelectionOf(s));
        EXPECT_EQ(back.mirror, s.mirror);
        EXPECT_EQ(back.itemLine, s.itemLine);
        EXPECT_EQ(back.mirrorTopLine, s.mirrorTopLine);
        EXPECT_EQ(back.mirrorItemLine, s.mirrorItemLine);
        EXPECT_EQ(back.occurrence, s.occurrence);
    }
    EXPECT_EQ(stepSelectionOf(plain), (TreeStepSelection{12, -1, 0}));
    EXPECT_EQ(stepSelectionOf(mirror), (TreeStepSelection{4, 30, 2}));
}

}  // namespace
}  // namespace pleko::testing
