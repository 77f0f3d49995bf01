// The tree pane's look: icons per item kind from the current icon set, label colours from the flags,
// the selection, the focus and the link display switch, and the context menu's entries.
#include <QMenu>
#include <QTest>

#include "document/tree_flags.h"
#include "platform/core/dialog_requests.h"
#include "resources/command_ids.h"
#include "tree/tree_fixture.h"
#include "tree/tree_pane_look.h"
#include "tree/ui/tree_pane.h"

namespace pleko::testing {
namespace {

// Item colours straight from the table: flags x state x focus x switches.
TEST(TreeItemColours, FollowTheMarkSelectionFocusAndLinkDisplay) {
    const plat::TreeColors given{1, 2};
    struct Case {
        uint32_t flags;
        uint32_t state;
        bool focused;
        TreeLook look;
        plat::TreeColors want;
    };
    const uint32_t SEL = plat::TIS_SELECTED;
    const TreeLook links{true, false, false};
    const Case cases[] = {
        {0, 0, true, {}, {0, 0xFFFFFF}},
        {TF_LINK, 0, true, {}, {0, 0xFFFFFF}},  // link display off: all black
        {TF_LINK, 0, true, links, {0xEC00EC, 0xFFFFFF}},
        {TF_LINK | TF_MIRROR, 0, true, links, {0xEC00EC, 0xFFFFFF}},  // copy of a source inside a copy
        {TF_MIRROR, 0, true, links, {0xEC00C8, 0xFFFFFF}},
        {TF_LNKSRC, 0, true, links, {0xFF0000, 0xFFFFFF}},
        {TF_INSRC, 0, true, links, {0xFF0000, 0xFFFFFF}},
        {TF_MARK | TF_LINK, SEL, true, links, {0xFAFA, 0xFA}},  // a mark wins over everything
        {TF_LINK, SEL, true, links, {0xFFFF, 0xFF0000}},
        {TF_LINK, SEL, true, {true, true, false}, {0xEC00EC, 0xFFFFFF}},  // printing
        {0, SEL, false, {false, false, false}, {0xFFFF, 0xFF0000}},       // focus left, text pane not yet
        {0, SEL, false, {false, false, true}, {0xFAFA, 0xFA}},            // the text pane has it
        {0, plat::TIS_DROPHILITED, true, {}, given},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const plat::TreeColors got = treeItemColours(c.flags, c.state, c.focused, c.look, given);
        EXPECT_EQ(got.text, c.want.text) << "case " << k;
        EXPECT_EQ(got.background, c.want.background) << "case " << k;
    }
    EXPECT_EQ(iconSetFromSetting(3), 3);
    EXPECT_EQ(iconSetFromSetting(4), 0);
    EXPECT_EQ(iconSetFromSetting(-1), 0);
}

class TreePaneLookTest : public TreeTest {
protected:
    void SetUp() override {
        // Alpha (with Kid) is a link source; the link line shows it again before Plain.
        load({"Alpha", "1\t", "Kid", "\t", "0 2 ", "\t", "Plain"});
        ASSERT_EQ(pane.makeTree(BUILD_SELECT_FIRST), 1);
        view.resize(240, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QImage iconOf(plat::TreeItem item) {
        return view.adapter().data(view.indexOf(item), Qt::DecorationRole).value<QPixmap>().toImage();
    }
    QImage expected(int set, int image) { return view.adapter().treeIcon(set, image).toImage(); }
    QColor textColour(plat::TreeItem item) {
        return view.adapter().data(view.indexOf(item), Qt::ForegroundRole).value<QBrush>().color();
    }

    TreePane view{pane};
};

TEST_F(TreePaneLookTest, EveryItemKindShowsItsIconOfTheCurrentSet) {
    const plat::TreeItem source = find("Alpha", TF_LNKSRC);
    const plat::TreeItem inSource = find("Kid", TF_INSRC);
    const plat::TreeItem link = find("Alpha", TF_LINK);
    const plat::TreeItem plain = find("Plain");
    ASSERT_TRUE(source && inSource && link && plain) << dump();
    const plat::TreeItem mirror = tree.childItem(link);
    ASSERT_TRUE(itemFlagsOf(tree, mirror) & TF_MIRROR) << dump();

    // The strips differ from image to image and from set to set, so equal pictures mean the right image.
    ASSERT_NE(expected(0, IMAGE_PLAIN), expected(0, IMAGE_LINK));
    ASSERT_NE(expected(0, IMAGE_LINK), expected(1, IMAGE_LINK));
    EXPECT_TRUE(view.iconsShown());
    // The selected source is expanded with children: its open picture.
    EXPECT_EQ(iconOf(source), expected(0, IMAGE_LINK_SOURCE + 1));
    EXPECT_EQ(iconOf(inSource), expected(0, IMAGE_IN_SOURCE));
    EXPECT_EQ(iconOf(link), expected(0, IMAGE_LINK));
    EXPECT_EQ(iconOf(mirror), expected(0, IMAGE_MIRROR));
    EXPECT_EQ(iconOf(plain), expected(0, IMAGE_PLAIN));

    std::vector<int> stored;
    view.iconSetStored = [&](int set) { stored.push_back(set); };
    ASSERT_TRUE(view.runCommand(cmd::TREE_ICON_TYPE_1 + 2));
    EXPECT_EQ(iconOf(link), expected(2, IMAGE_LINK));
    EXPECT_TRUE(view.commandState(cmd::TREE_ICON_TYPE_1 + 2).checked);
    EXPECT_FALSE(view.commandState(cmd::TREE_ICON_TYPE_1).checked);

    ASSERT_TRUE(view.runCommand(cmd::TREE_ICONS));  // off: no pictures, nothing stored
    EXPECT_TRUE(view.adapter().data(view.indexOf(plain), Qt::DecorationRole).isNull());
    EXPECT_EQ(tree.imageList(), -1);
    ASSERT_TRUE(view.runCommand(cmd::TREE_ICONS));  // on again with the same set
    EXPECT_EQ(iconOf(plain), expected(2, IMAGE_PLAIN));
    EXPECT_EQ(stored, (std::vector<int>{2, 2}));
    // The label starts after the icon where the model puts it.
    QRect label;
    ASSERT_TRUE(tree.itemRect(plain, &label, true));
    EXPECT_GE(label.left(), view.visualRect(view.indexOf(plain)).left() + plat::TreeCtrl::ICON_SIZE);
}

TEST_F(TreePaneLookTest, AClickRightOfALabelSelectsItsRow) {
    const plat::TreeItem plain = find("Plain");
    ASSERT_NE(tree.selectedItem(), plain);
    QRect label;
    ASSERT_TRUE(tree.itemRect(plain, &label, true));
    const QPoint right(std::min(label.right() + 30, view.viewport()->width() - 2), label.center().y());
    ASSERT_GT(right.x(), label.right());
    ASSERT_EQ(tree.hitTest(right).flags & plat::THT_ONITEMRIGHT, plat::THT_ONITEMRIGHT);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, right);
    EXPECT_EQ(tree.selectedItem(), plain);
}

TEST_F(TreePaneLookTest, LinkDisplayAndFocusChooseTheColours) {
    const plat::TreeItem source = find("Alpha", TF_LNKSRC);
    const plat::TreeItem link = find("Alpha", TF_LINK);
    const plat::TreeItem mirror = tree.childItem(link);
    const plat::TreeItem plain = find("Plain");
    EXPECT_EQ(textColour(link), QColor(Qt::black));
    ASSERT_TRUE(view.runCommand(cmd::LINK_DISPLAY));
    EXPECT_TRUE(view.commandState(cmd::LINK_DISPLAY).checked);
    EXPECT_EQ(textColour(link), QColor(0xEC, 0x00, 0xEC));
    EXPECT_EQ(textColour(mirror), QColor(0xC8, 0x00, 0xEC));
    EXPECT_EQ(textColour(find("Kid", TF_INSRC)), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(textColour(plain), QColor(Qt::black));

    // The selected source: yellow on blue while focused and after the focus left, red-yellow on red
    // once the text pane has the focus.
    tree.setFocused(true);
    EXPECT_EQ(textColour(source), QColor(0xFF, 0xFF, 0x00));
    tree.setFocused(false);
    EXPECT_EQ(textColour(source), QColor(0xFF, 0xFF, 0x00));
    view.setTextPaneFocused(true);
    EXPECT_EQ(textColour(source), QColor(0xFA, 0xFA, 0x00));
    EXPECT_EQ(view.adapter().data(view.indexOf(source), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xFA, 0x00, 0x00));
    tree.setFocused(true);  // the pane takes the focus flag back
    EXPECT_EQ(textColour(source), QColor(0xFF, 0xFF, 0x00));
}

TEST_F(TreePaneLookTest, AMarkedLinkCopyStaysMarkedWhenTheSwitchReplacesIt) {
    // Leaving the source stores it, which may replace its shown copy: the mark follows to the new copy.
    ASSERT_EQ(pane.currentTreeItem(), find("Alpha", TF_LNKSRC));
    const plat::TreeItem copy = find("Alpha", TF_LINK);
    const QRect row = view.visualRect(view.indexOf(copy));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(row.left() + 24, row.center().y()));
    EXPECT_FALSE(tree.isItem(copy));  // the clicked copy was replaced
    const std::vector<plat::TreeItem>& marked = pane.state().marked;
    ASSERT_EQ(marked.size(), 2u);
    for (plat::TreeItem item : marked) {
        EXPECT_TRUE(tree.isItem(item));
        EXPECT_TRUE(itemFlagsOf(tree, item) & TF_MARK);
    }
    EXPECT_EQ(marked[0], find("Alpha", TF_LNKSRC));
    EXPECT_EQ(marked[1], pane.currentTreeItem());
    EXPECT_TRUE(itemFlagsOf(tree, pane.currentTreeItem()) & TF_LINK);
}

TEST_F(TreePaneLookTest, TheFontCommandStoresAndAppliesTheChosenFont) {
    FontChoice stored{QStringLiteral("DejaVu Sans Mono"), -16};
    view.treeFontStore = &stored;
    services.prompt.expectDialog<plat::FontRequest>(plat::DIALOG_FONT, [](plat::FontRequest& r) {
        EXPECT_EQ(r.caption, QString::fromUtf8("項目名 書体選択"));
        EXPECT_EQ(r.sample, QString::fromUtf8("Aaあぁアァ亜宇"));
        EXPECT_EQ(r.pixelHeight, 16);  // the stored height's absolute value
        r.face = QStringLiteral("DejaVu Sans");
        r.pixelHeight = 20;
        r.points = 15;
        return true;
    });
    services.prompt.expect(QString::fromUtf8("フォント名：DejaVu Sans\n\nサイズ：15pt"), plat::IDOK);
    ASSERT_TRUE(view.runCommand(cmd::FONT));
    EXPECT_EQ(stored.face, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(stored.height, 20);
    EXPECT_TRUE(stored.created);
    EXPECT_EQ(view.font().pixelSize(), 20);
    // Rows follow the font; the model's rectangles still match the view's.
    QRect expected;
    ASSERT_TRUE(tree.itemRect(find("Plain"), &expected));
    EXPECT_EQ(view.visualRect(view.indexOf(find("Plain"))).height(), expected.height());
    EXPECT_GE(expected.height(), 20);

    // Cancelled: nothing changes.
    services.prompt.expectDialog<plat::FontRequest>(plat::DIALOG_FONT, [](plat::FontRequest&) { return false; });
    ASSERT_TRUE(view.runCommand(cmd::FONT));
    EXPECT_EQ(stored.height, 20);
}

TEST_F(TreePaneLookTest, ContextMenuOffersWhatTheStateAllows) {
    auto ids = [&](const TreeMenuConditions& conditions) {
        view.menuConditions = [conditions] { return conditions; };
        std::unique_ptr<QMenu> menu(view.makeContextMenu());
        std::vector<int> out;
        for (QAction* action : menu->actions()) out.push_back(action->data().toInt());
        return out;
    };
    const QRect plainRow = view.visualRect(view.indexOf(find("Plain")));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(plainRow.left() + 24, plainRow.center().y()));
    ASSERT_EQ(pane.currentTreeItem(), find("Plain"));
    TreeMenuConditions editable;
    editable.pasteAvailable = true;
    editable.linkCopyPending = true;
    // The pane's own state: link copy allowed for a non-empty item, moving among siblings, 4 items.
    EXPECT_EQ(ids(editable), (std::vector<int>{cmd::LINK_COPY, cmd::LINK_PASTE, cmd::TREE_ADD, cmd::TREE_ADD_CHILD,
                                               cmd::TREE_INSERT, cmd::PASTE, cmd::TREE_MOVE, cmd::TREE_DELETE,
                                               cmd::COPY, cmd::TREE_EXPAND_BELOW, cmd::TREE_COLLAPSE_BELOW,
                                               cmd::TREE_ICONS}));
    EXPECT_EQ(ids({}), (std::vector<int>{cmd::LINK_COPY, cmd::TREE_ADD, cmd::TREE_ADD_CHILD, cmd::TREE_INSERT,
                                         cmd::TREE_MOVE, cmd::TREE_DELETE, cmd::COPY, cmd::TREE_EXPAND_BELOW,
                                         cmd::TREE_COLLAPSE_BELOW, cmd::TREE_ICONS}));
    TreeMenuConditions readOnly = editable;
    readOnly.readOnly = true;
    EXPECT_EQ(ids(readOnly),
              (std::vector<int>{cmd::COPY, cmd::TREE_EXPAND_BELOW, cmd::TREE_COLLAPSE_BELOW, cmd::TREE_ICONS}));

    // The texts are the resource table's; every entry runs in the pane, enabled by its command's rule
    // (link copy is not built yet), and sends nothing.
    view.menuConditions = [] { return TreeMenuConditions{}; };
    std::unique_ptr<QMenu> menu(view.makeContextMenu());
    std::vector<int> sent;
    QObject::connect(&view, &TreePane::commandTriggered, [&](int id) { sent.push_back(id); });
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == cmd::TREE_ICONS) {
            EXPECT_EQ(action->text(), QString::fromUtf8("アイコン表示"));
        }
        const int id = action->data().toInt();
        EXPECT_EQ(action->isEnabled(), id != cmd::LINK_COPY) << id;
        if (action->data().toInt() == cmd::TREE_ICONS || action->data().toInt() == cmd::COPY) action->trigger();
    }
    EXPECT_FALSE(view.iconsShown());
    EXPECT_EQ(sent, std::vector<int>{});

    // Printing the tree is not offered.
    EXPECT_TRUE(view.commandState(cmd::FILE_PRINT).handled);
    EXPECT_FALSE(view.commandState(cmd::FILE_PRINT).enabled);
    EXPECT_FALSE(view.commandState(cmd::FILE_PRINT_PREVIEW).enabled);
    EXPECT_FALSE(view.commandState(cmd::FILE_SAVE).handled);
}

}  // namespace
}  // namespace pleko::testing
