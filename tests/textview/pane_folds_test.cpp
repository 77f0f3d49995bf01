// Folds in the text pane: a toggle as one undo step with its trailer line, the trailer applied at load
// and by the fold display switch, the trailer brought up to date before a store, a read-only text, and
// the mark step revealing a hidden mark. Texts end with a newline, as a loaded item does.
#include "resources/command_ids.h"
#include "textview/pane_fixture.h"

namespace pleko::test {
namespace {

const std::string TRAILER(FOLD_TRAILER_PREFIX);
const std::string CODE = "a\n{\n1\n2\n}\nz\n";

class PaneFoldsTest : public PaneFixture {
protected:
    PaneFoldsTest() { model.layout().setFoldDisplay(true); }
    std::string trailer() const { return std::string(buffer.lineView(buffer.lineCount() - 2)); }
};

TEST_F(PaneFoldsTest, AToggleIsOneUndoStepAndItsTrailerFollows) {
    load(CODE);
    ASSERT_TRUE(model.foldsOn());
    caretAt(0, 2);
    const int64_t rows = model.layout().totalRows();
    ASSERT_TRUE(pane.toggleFold(1));
    EXPECT_TRUE(model.folds().isCollapsed(1));
    EXPECT_EQ(trailer(), TRAILER + " 1\n");
    EXPECT_LT(model.layout().totalRows(), rows);
    EXPECT_EQ(caret(), (TextPosition{0, 1}));  // the caret left the hidden lines
    EXPECT_EQ(host.modifications, 1);

    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_FALSE(model.folds().isCollapsed(1));
    EXPECT_EQ(text(), CODE);
    ASSERT_TRUE(pane.runCommand(cmd::REDO));
    EXPECT_TRUE(model.folds().isCollapsed(1));
    EXPECT_EQ(trailer(), TRAILER + " 1\n");

    // A second press expands, and the trailer goes with the last collapsed line.
    ASSERT_TRUE(pane.toggleFold(1));
    EXPECT_EQ(text(), CODE);
    EXPECT_FALSE(pane.toggleFold(0));  // no region starts there
}

TEST_F(PaneFoldsTest, TheTrailerIsAppliedAtLoadAndByTheDisplaySwitch) {
    const std::string stored = "a\n{\n1\n2\n}\n" + TRAILER + " 1\n";
    load(stored);
    EXPECT_TRUE(model.folds().isCollapsed(1));

    ASSERT_TRUE(pane.runCommand(cmd::FOLD_DISPLAY));  // off: everything shows, the trailer stays
    EXPECT_FALSE(model.foldsOn());
    EXPECT_FALSE(model.folds().isCollapsed(1));
    EXPECT_EQ(text(), stored);
    EXPECT_EQ(model.undoHooks(), nullptr);

    ASSERT_TRUE(pane.runCommand(cmd::FOLD_DISPLAY));  // on: the trailer applies again
    EXPECT_TRUE(model.folds().isCollapsed(1));
    EXPECT_EQ(text(), stored);
}

TEST_F(PaneFoldsTest, AStaleTrailerIsRewrittenBeforeTheStore) {
    load(CODE);
    ASSERT_TRUE(pane.toggleFold(1));
    caretAt(0, 0);
    pane.typeText("\r");  // the region moves down a line; the trailer still lists line 1
    EXPECT_TRUE(model.folds().isCollapsed(2));
    EXPECT_EQ(trailer(), TRAILER + " 1\n");
    model.prepareStore(true);  // read-only: left alone
    EXPECT_EQ(trailer(), TRAILER + " 1\n");
    model.prepareStore(false);
    EXPECT_EQ(trailer(), TRAILER + " 2\n");
}

TEST_F(PaneFoldsTest, OnAReadOnlyTextAToggleChangesTheDisplayOnly) {
    load(CODE);
    host.readOnly = true;
    ASSERT_TRUE(pane.toggleFold(1));
    EXPECT_TRUE(model.folds().isCollapsed(1));
    EXPECT_EQ(text(), CODE);
    EXPECT_FALSE(buffer.undoRing().canUndo());
    EXPECT_EQ(host.modifications, 0);
}

TEST_F(PaneFoldsTest, TheMarkStepRevealsAHiddenMark) {
    load(CODE);
    buffer.toggleMark(3);
    ASSERT_TRUE(pane.toggleFold(1));
    caretAt(0, 0);
    ASSERT_TRUE(pane.runCommand(cmd::NEXT_BOOKMARK));
    EXPECT_EQ(caret(), (TextPosition{0, 3}));
    EXPECT_FALSE(model.folds().anyCollapsed());
    EXPECT_EQ(text(), CODE);  // the trailer went with the fold
}

}  // namespace
}  // namespace pleko::test
