// The wrap-column / tab dialog and the font chooser, driven through their controls without exec().
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "textview/ui/pane_dialogs.h"

namespace pleko {
namespace {

// A default request opens in wrap mode with an empty edit box.
TEST(WrapTabDialogTest, EditTextIsANumberAtEveryChange) {
    WrapTabRequest request;
    WrapTabDialog dialog(request);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("idc_1001"));
    auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("idc_1002"));
    ASSERT_TRUE(edit && spin);
    EXPECT_EQ(edit->text(), QString());  // empty at start in wrap mode
    // Each pair is an edit text and the number the dialog reads from it: leading spaces are
    // skipped, reading stops at the first non-digit, text without digits gives 0, and 5000 is read
    // in full.
    const std::pair<const char*, int> rows[] = {{"72", 72}, {"  12", 12}, {"12abc", 12}, {"abc", 0}, {"5000", 5000}};
    for (const auto& [text, number] : rows) {
        edit->setText(QString::fromUtf8(text));
        EXPECT_EQ(dialog.number(), number) << text;
    }
    // After "5000", the spin box is clamped to its maximum of 1000, while `number()` above still
    // reported 5000.
    EXPECT_EQ(spin->value(), 1000);  // the spin stays in its range
    // A change in the spin box is written back into the edit text, so the two controls stay in
    // step in both directions.
    spin->setValue(40);
    EXPECT_EQ(edit->text(), QStringLiteral("40"));
    dialog.accept();
    dialog.readInto(request);
    EXPECT_EQ(request.value, 40);
}

// In tab mode the request's value appears as the edit text and the spin box's range shrinks.
TEST(WrapTabDialogTest, TabModeShowsTheWidthAndTheMarksBox) {
    WrapTabRequest request;
    request.tabMode = true;
    request.value = 4;
    request.tabMarks = true;
    WrapTabDialog dialog(request);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("idc_1001"));
    auto* marks = dialog.findChild<QCheckBox*>(QStringLiteral("idc_1008"));
    auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("idc_1002"));
    ASSERT_TRUE(edit && marks && spin);
    EXPECT_EQ(spin->maximum(), 20);  // a document keeps tab widths of 1 ... 20
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    EXPECT_EQ(marks->text(), QString::fromUtf8("タブ表示ON"));
    // `readInto` takes the width from the edit text and `tabMarks` from the check box.
    edit->setText(QStringLiteral("8"));
    marks->setChecked(false);
    dialog.readInto(request);
    EXPECT_EQ(request.value, 8);
    EXPECT_FALSE(request.tabMarks);
}

// The stored face must appear in the combo box as given, and `readInto` returns both the points
// chosen and a pixel height derived from them.
TEST(FontDialogTest, KeepsTheStoredFaceAndReturnsPointsAndPixels) {
    plat::FontRequest request;
    request.caption = QString::fromUtf8("項目内容 書体選択");
    request.face = QString::fromUtf8("ＭＳ ゴシック");
    request.pixelHeight = 16;
    FontDialog dialog(request);
    EXPECT_EQ(dialog.windowTitle(), request.caption);
    auto* face = dialog.findChild<QComboBox*>(QStringLiteral("idc_face"));
    auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("idc_size"));
    ASSERT_TRUE(face && size);
    EXPECT_EQ(face->currentText(), QString::fromUtf8("ＭＳ ゴシック"));
    size->setValue(15);
    dialog.readInto(request);
    EXPECT_EQ(request.points, 15);
    // 15 pt at 96 dpi is 15 × 96 / 72 = 20 px, above the 16 px the request started with.
    EXPECT_GT(request.pixelHeight, 15);  // 20 at 96 dpi
    EXPECT_EQ(request.face, QString::fromUtf8("ＭＳ ゴシック"));
}

}  // namespace
}  // namespace pleko
