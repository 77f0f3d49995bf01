// The search dialog (146) driven through its controls: caption after the pane focused last, the modes
// and what they enable, the switches stored at once, the buttons making the pattern and replacement
// current (history bytes kept), an empty replacement never used, and closing making the box's text the
// current pattern.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/cp932.h"
#include "platform/testing/test_services.h"
#include "textview/search_commands.h"
#include "textview/ui/search_dialog.h"

namespace pleko {
namespace {

class SearchDialogTest : public plat::testing::ServicesFixture {
protected:
    SearchDialogTest() {
        dialog.search = [this](int direction, bool replace) { runs.emplace_back(direction, replace); };
    }
    template <class W>
    W* at(int id) {
        W* w = dialog.findChild<W*>(QStringLiteral("idc_%1").arg(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    void click(int id) { at<QPushButton>(id)->click(); }

    SearchCommands commands;
    SearchDialog dialog{commands};
    std::vector<std::pair<int, bool>> runs;
};

TEST_F(SearchDialogTest, CaptionFollowsThePaneAndModesEnableTheReplaceControls) {
    dialog.showFor(true, false, SearchDialog::Closed, {});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"項目タイトル 検索,置換"));
    EXPECT_FALSE(dialog.isVisible());
    dialog.showFor(false, true, SearchDialog::Find, "abc\r\n");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"項目内容 検索,置換"));
    EXPECT_EQ(at<QComboBox>(1009)->currentText(), QStringLiteral("abc"));
    EXPECT_FALSE(at<QCheckBox>(1028)->isChecked());
    EXPECT_FALSE(at<QComboBox>(1010)->isEnabled());
    EXPECT_FALSE(at<QPushButton>(1029)->isEnabled());
    at<QCheckBox>(1028)->setChecked(true);
    EXPECT_EQ(dialog.mode(), SearchDialog::Replace);
    EXPECT_TRUE(at<QComboBox>(1010)->isEnabled());
    EXPECT_TRUE(at<QPushButton>(1029)->isEnabled());
    // A read-only document: no replace mode.
    dialog.setReadOnly(true);
    EXPECT_FALSE(at<QCheckBox>(1028)->isEnabled());
    EXPECT_FALSE(at<QPushButton>(1029)->isEnabled());
    dialog.setReadOnly(false);
    dialog.showFor(false, true, SearchDialog::Replace, {});
    EXPECT_TRUE(at<QCheckBox>(1028)->isChecked());
    EXPECT_EQ(at<QComboBox>(1009)->currentText(), QStringLiteral("abc")) << "an empty text keeps the box";
}

TEST_F(SearchDialogTest, SwitchesAreStoredAtOnce) {
    dialog.showFor(false, true, SearchDialog::Find, {});
    at<QRadioButton>(1031)->setChecked(true);
    EXPECT_FALSE(commands.options.wordSearch);
    at<QCheckBox>(1025)->setChecked(false);
    EXPECT_FALSE(commands.options.caseSensitive);
    at<QCheckBox>(1026)->setChecked(true);
    EXPECT_TRUE(commands.options.highlightHits);
    // Regular expressions switch highlighting off and grey it.
    at<QCheckBox>(1027)->setChecked(true);
    EXPECT_TRUE(commands.options.regularExpression);
    EXPECT_FALSE(commands.options.highlightHits);
    EXPECT_FALSE(at<QCheckBox>(1026)->isEnabled());
    // The Shift note shows only while link items are searched.
    EXPECT_TRUE(at<QLabel>(1032)->isHidden());
    at<QCheckBox>(1034)->setChecked(false);
    EXPECT_FALSE(commands.options.skipLinks);
    EXPECT_FALSE(at<QLabel>(1032)->isHidden());
}

TEST_F(SearchDialogTest, ButtonsMakeThePatternCurrentAndRunTheSearch) {
    dialog.showFor(false, true, SearchDialog::Replace, {});
    click(1008);
    EXPECT_TRUE(runs.empty()) << "an empty pattern searches nothing";
    at<QComboBox>(1009)->setEditText(QStringLiteral(u"zq検索"));
    click(1007);
    EXPECT_EQ(commands.pattern, plat::fromQString(QStringLiteral(u"zq検索")));
    EXPECT_EQ(commands.patterns().entries().front(), commands.pattern);
    EXPECT_EQ(commands.lastDirection, -1);
    // No replacement: the replace button does nothing.
    click(1029);
    at<QComboBox>(1010)->setEditText(QStringLiteral("#"));
    click(1029);
    EXPECT_EQ(commands.replacement, "#");
    EXPECT_EQ(runs, (std::vector<std::pair<int, bool>>{{-1, false}, {-1, true}}));
}

TEST_F(SearchDialogTest, HistoryEntriesKeepTheirBytes) {
    // 0xED40 (an extension duplicate) decodes to a character CP932 encodes elsewhere.
    const std::string duplicate("\xED\x40", 2);
    commands.patterns().add(duplicate);
    dialog.showFor(false, true, SearchDialog::Find, duplicate);
    click(1008);
    EXPECT_EQ(commands.pattern, duplicate);
}

TEST_F(SearchDialogTest, ClosingMakesTheBoxTextTheCurrentPattern) {
    bool closed = false;
    dialog.closed = [&] { closed = true; };
    dialog.showFor(false, true, SearchDialog::Find, "first");
    at<QComboBox>(1009)->setEditText(QStringLiteral("typed"));
    click(1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.mode(), SearchDialog::Closed);
    EXPECT_EQ(commands.pattern, "typed");
}

}  // namespace
}  // namespace pleko
