// The macro management dialog (143) and the name dialog (142), driven through their controls without
// exec().
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"
#include "textview/ui/macro_list_dialog.h"
#include "textview/ui/pane_dialogs.h"

namespace pleko {
namespace {

// A fixture on the test services whose library is built from the services' home directory, with a
// helper that reads the list back as text.
class MacroListDialogTest : public plat::testing::ServicesFixture {
protected:
    // Collects every item's text in row order, so one assertion can compare the list's whole
    // content.
    QStringList rows(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Members are initialized after the base class, so `services` already exists when its home
    // directory is passed here.
    MacroLibrary library{services.home()};
};

TEST_F(MacroListDialogTest, ButtonsMoveDeleteAndRun) {
    // The rows below show each macro numbered from 1 in insertion order, with the number
    // right-aligned in four columns ("   1 a").
    for (const char* n : {"a", "b", "c"}) ASSERT_EQ(library.add(n, {"'x"}), MacroLibrary::AddResult::Added);
    // The dialog is built from a request that wraps the actions over the library and is never
    // exec()'d, so each click runs synchronously and its effect can be checked on the next line.
    MacroListActions actions(library, 0);
    MacroListRequest request(actions);
    MacroListDialog dialog(request);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("idc_1006"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rows(list), (QStringList{"   1 a", "   2 b", "   3 c"}));
    EXPECT_NE(list->item(0)->background(), list->item(1)->background()) << "alternating colours";
    // This click swaps the first two rows and the current row follows the moved item to row 1.
    dialog.findChild<QPushButton*>(QStringLiteral("idc_1008"))->click();
    EXPECT_EQ(rows(list), (QStringList{"   1 b", "   2 a", "   3 c"}));
    EXPECT_EQ(list->currentRow(), 1);
    // The answer is queued before the click, because the deletion asks for confirmation first and
    // goes ahead only on IDYES; the remaining rows are renumbered.
    services.prompt.expectExact(QStringLiteral(u"a  を削除します"), plat::IDYES);
    dialog.findChild<QPushButton*>(QStringLiteral("idc_1005"))->click();
    EXPECT_EQ(rows(list), (QStringList{"   1 b", "   2 c"}));
    // Setting the row on the list widget is enough to update `actions.current()`.
    list->setCurrentRow(0);
    EXPECT_EQ(actions.current(), 0);
    // After the move and the delete, `changed()` reports the library as edited.
    dialog.findChild<QPushButton*>(QStringLiteral("idc_1"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(actions.changed());
}

TEST_F(MacroListDialogTest, RunIsDisabledWhenNothingMayRun) {
    ASSERT_EQ(library.add("a", {"'x"}), MacroLibrary::AddResult::Added);
    MacroListActions actions(library, 0);
    MacroListRequest request(actions);
    // Turning `mayRun` off disables only the `idc_1` button, while deleting stays available.
    request.mayRun = false;
    MacroListDialog dialog(request);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("idc_1"))->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("idc_1005"))->isEnabled());
}

TEST(NameDialogTest, ShowsTheRequestAndReadsTheName) {
    plat::NameRequest request;
    request.caption = QStringLiteral(u"キーマクロ登録");
    request.prompt = QStringLiteral(u"登録する場合は登録名を入力してください");
    request.label = QStringLiteral(u"登録名");
    NameDialog dialog(request);
    EXPECT_EQ(dialog.windowTitle(), request.caption);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("idc_1001"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("t1"));
    dialog.readInto(request);
    EXPECT_EQ(request.name, QStringLiteral("t1"));
}

}  // namespace
}  // namespace pleko
