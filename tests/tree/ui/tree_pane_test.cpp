// The tree pane widget shows a built tree: rows from the model, expansion re-applied after a rebuild,
// row rectangles where the model puts them, clicks turned into model selections.
#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QTest>

#include "platform/testing/qt_message_catcher.h"
#include "tree/tree_fixture.h"
#include "tree/ui/tree_pane.h"

namespace pleko::testing {
namespace {

class TreePaneTest : public TreeTest {
protected:
    void SetUp() override {
        std::vector<std::string> lines{"Top", "1\t", "Kid", "2\t", "Grandkid", "\t", "0 0 "};
        for (int k = 0; k < 200; ++k) {
            lines.push_back("\t");
            lines.push_back("Item " + std::to_string(k));
        }
        load(lines);
        ASSERT_EQ(pane.makeTree(BUILD_SELECT_FIRST), 1);
        view.resize(240, 300);
        view.show();
    }
    TreePane view{tree};
};

TEST_F(TreePaneTest, ShowsTheBuiltTreeWithTheModelsGeometry) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    TreeModelAdapter& model = view.adapter();
    EXPECT_EQ(model.rowCount(), 202);
    // The selected first item was expanded by the build; the view shows its child, not the grandchild.
    plat::TreeItem top = find("Top");
    plat::TreeItem kid = find("Kid");
    EXPECT_TRUE(view.isExpanded(view.indexOf(top)));
    EXPECT_FALSE(view.isExpanded(view.indexOf(kid)));
    EXPECT_EQ(model.rowCount(view.indexOf(kid)), 1);

    for (plat::TreeItem item : {top, kid, find("Item 3")}) {
        QRect expected;
        ASSERT_TRUE(tree.itemRect(item, &expected));
        QRect shown = view.visualRect(view.indexOf(item));
        EXPECT_EQ(shown.top(), expected.top()) << tree.itemTextRef(item);
        EXPECT_EQ(shown.height(), expected.height()) << tree.itemTextRef(item);
    }
    EXPECT_GT(view.visualRect(view.indexOf(kid)).left(), view.visualRect(view.indexOf(top)).left());
    QFont font = model.data(view.indexOf(top), Qt::FontRole).value<QFont>();
    EXPECT_TRUE(font.bold());
}

TEST_F(TreePaneTest, RebuildKeepsTheModelsExpansionAndAClickSelects) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    plat::TreeItem kid = find("Kid");
    tree.expand(kid, plat::TreeAction::Expand);
    EXPECT_TRUE(view.isExpanded(view.indexOf(kid)));

    // A rebuild makes new items: the view follows the new model's expansion in one pass.
    doc.setSelection({.linkTopLine = -1, .itemLine = 2, .mirrorTopLine = -1});
    ASSERT_EQ(pane.makeTree(BUILD_AFTER_OPEN), 1);
    kid = find("Kid");
    EXPECT_TRUE(view.isExpanded(view.indexOf(tree.parentItem(kid))));
    EXPECT_EQ(pane.currentTreeItem(), kid);

    plat::TreeItem target = find("Item 2");
    QRect rect = view.visualRect(view.indexOf(target));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 5, rect.center().y()));
    EXPECT_EQ(tree.selectedItem(), target);
    EXPECT_EQ(pane.currentTreeItem(), target);
    EXPECT_EQ(editText(), "Item 2|//");

    // Scrolling the model scrolls the view.
    tree.setScrollTop(50);
    EXPECT_EQ(view.verticalScrollBar()->value(), tree.scrollTop());
}

}  // namespace
}  // namespace pleko::testing

namespace pleko::testing {
namespace {

// The adapter keeps Qt's model rules through single edits, sorting and rebuilds (checked by Qt's model
// tester on every signal), and the view follows each change.
TEST_F(TreePaneTest, TheAdapterFollowsSingleEditsSortsAndRebuilds) {
    QAbstractItemModelTester tester(&view.adapter(), QAbstractItemModelTester::FailureReportingMode::Warning);
    plat::testing::QtMessageCatcher warnings;
    plat::TreeItem top = find("Top");
    plat::TreeItem added = tree.insertItem("Zeta", top, plat::TREE_FIRST);
    EXPECT_EQ(view.adapter().rowCount(view.indexOf(top)), 2);
    tree.insertItem("Under Zeta", added, plat::TREE_LAST);
    plat::TreeItem kid = find("Kid");
    tree.expand(kid, plat::TreeAction::Expand);
    tree.sortChildren(top);
    EXPECT_EQ(view.adapter().index(0, 0, view.indexOf(top)).data().toString(), QStringLiteral("Kid"));
    // The expanded item is still the one the view shows expanded after its row moved.
    EXPECT_TRUE(view.isExpanded(view.indexOf(kid)));
    EXPECT_FALSE(view.isExpanded(view.indexOf(added)));
    tree.deleteItem(added);
    EXPECT_EQ(view.adapter().rowCount(view.indexOf(top)), 1);
    tree.setItemText(find("Item 5"), "Renamed");
    EXPECT_EQ(view.indexOf(find("Renamed")).data().toString(), QStringLiteral("Renamed"));
    ASSERT_EQ(pane.makeTree(BUILD_SELECT_FIRST), 1);
    EXPECT_EQ(view.adapter().rowCount(), 202);
    pane.clearTree();
    EXPECT_EQ(view.adapter().rowCount(), 0);
    EXPECT_EQ(warnings.count(), 0) << warnings.messages().join(u'\n').toStdString();
}

}  // namespace
}  // namespace pleko::testing
