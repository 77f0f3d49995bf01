// Read-only mode on the tree side: off for a document read anew, tree undo and redo keys do nothing
// while it is on, the modified state left alone.
#include "platform/core/virtual_keys.h"
#include "tree/tree_pane_input.h"
#include "tree/tree_fixture.h"

namespace pleko::testing {
namespace {

TEST_F(EditCommandTest, ReadOnlyStopsTheTreeUndoAndRedoKeys) {
    TreePaneInput input(pane);
    int undos = 0, redos = 0;
    input.treeUndo = [&] { return ++undos > 0; };
    input.treeRedo = [&] { return ++redos > 0; };
    doc.setReadOnly(true);
    input.keyDown(plat::VK_CONTROL);
    EXPECT_TRUE(input.keyDown(plat::VK_BACK));
    EXPECT_TRUE(input.keyDown(plat::VK_HOME));
    EXPECT_EQ(undos + redos, 0);
    doc.setReadOnly(false);
    input.keyDown(plat::VK_BACK);
    input.keyDown(plat::VK_HOME);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(redos, 1);
}

TEST_F(EditCommandTest, ReadOnlyIsOffWhenTheDocumentIsReadAnew) {
    doc.setReadOnly(true);
    auto fresh = std::make_unique<LineBuffer>();
    fresh->readBytes("X");
    doc.adoptDocumentBuffer(std::move(fresh));
    EXPECT_FALSE(doc.isReadOnly());
    // The switch never touches the modified state.
    doc.setModified(true);
    doc.setReadOnly(true);
    doc.setReadOnly(false);
    EXPECT_TRUE(doc.isModified());
}

}  // namespace
}  // namespace pleko::testing
