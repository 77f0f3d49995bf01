// The Qt services under the offscreen platform: clipboard bytes, the progress dialog, key events,
// message boxes built but never run, timers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>

#include "platform/core/message_box.h"
#include "platform/core/services.h"
#include "platform/core/virtual_keys.h"
#include "platform/qt/font_substitutions.h"
#include "platform/qt/key_translator.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_font_metrics.h"
#include "platform/qt/qt_prompt.h"
#include "platform/qt/qt_timers.h"
#include "platform/testing/test_services.h"

namespace plat {
namespace {

using namespace Qt::StringLiterals;
using testing::ServicesFixture;

// Writing through QtClipboard stores both ordinary text and a private-format copy, so board.text()
// returns the exact bytes while the ordinary text holds only the decoded characters.
TEST(QtClipboardTest, PrivateFormatKeepsBytesExact) {
    QtClipboard board;
    // 0xED40 and 0xFA5C decode to the same character; only the private format tells them apart.
    const std::string text = "a\xED\x40\x83\x5C" "b";
    ASSERT_TRUE(board.setText(text));
    EXPECT_EQ(board.text(), text);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), u"a\u7E8A\u30BDb"_s);
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(CP932_MIME_TYPE)));
}

// Text placed by another program carries no private format, so it is converted to the encoding,
// with '?' for each character that has no form there, and it ends at the first NUL.
TEST(QtClipboardTest, ForeignTextIsEncodedAndCutAtNul) {
    QtClipboard board;
    QGuiApplication::clipboard()->setText(u"日本\U0001F600x"_s);
    EXPECT_EQ(board.text(), "\x93\xFA\x96\x7B?x");  // the emoji has no CP932 form
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"ab\0cd", 5));
    EXPECT_EQ(board.text(), "ab");
    // A NUL inside the written bytes does not make setText fail, but reading stops there, as with
    // foreign text.
    ASSERT_TRUE(board.setText(std::string_view("xy\0z", 4)));
    EXPECT_EQ(board.text(), "xy");
    // Clearing the system clipboard is enough to make hasText false; QtClipboard keeps no copy of
    // its own.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(board.hasText());
}

class ProgressDialogTest : public ServicesFixture {};

// The work function runs inside the first 200 ms timer tick after show(), not in start(), and runs
// to completion within that one tick; each report moves the fake clock by 1 ms, so 1000 reports
// span one second of clock time.
TEST_F(ProgressDialogTest, ThousandReportsInOneSecondRepaintAtMostTwentyOneTimes) {
    int calls = 0;
    ProgressDialog dialog([&](ProgressSink& sink) {
        for (int i = 1; i <= 1000; ++i) {
            services.clock.advance(1);
            sink.report(i, 1000);
            ++calls;
        }
        return true;
    });
    dialog.start();
    EXPECT_EQ(services.timers.period(&dialog, ProgressDialog::TIMER_ID), 200);
    dialog.show();
    // One millisecond short of the period, nothing fires and the work has not begun.
    EXPECT_EQ(services.timers.advance(199), 0);
    EXPECT_FALSE(dialog.ran());
    EXPECT_EQ(services.timers.advance(1), 1);
    EXPECT_EQ(calls, 1000);
    EXPECT_TRUE(dialog.ran());
    EXPECT_TRUE(dialog.succeeded());
    EXPECT_FALSE(services.timers.isActive(&dialog, ProgressDialog::TIMER_ID));  // killed first
    // The repaint bound is checked on the repaint counter, whatever the number of reports; the bar
    // itself counts in 20 steps, so report 1000 of 1000 ends at 20 of 20.
    EXPECT_LE(dialog.repaintCount(), 21);
    EXPECT_EQ(dialog.bar()->value(), 20);
    EXPECT_EQ(dialog.bar()->maximum(), 20);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(services.cursor.pushes(), 1);
    // The bar is also reachable by its object name, so code that looks it up by name finds the
    // same widget.
    EXPECT_EQ(dialog.findChild<QProgressBar*>(u"idc_1033"_s), dialog.bar());
}

// A false result from the work rejects the dialog and hides it; report(0, 0) must not divide by
// the zero total, and the bar still ends full at 20.
TEST_F(ProgressDialogTest, FailureRejectsAndEscapeBeforeTheRunIsIgnored) {
    ProgressDialog dialog([](ProgressSink& sink) {
        sink.report(0, 0);  // empty input: no division by zero
        return false;
    });
    dialog.start();
    dialog.show();
    // Escape arrives while the work is still waiting for its tick, and the dialog stays open
    // rather than rejecting early.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    services.timers.advance(200);
    EXPECT_TRUE(dialog.ran());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.bar()->value(), 20);
}

TEST(QtPromptTest, MessageBoxIsBuiltWithCaptionIconAndButtonsNotRun) {
    const struct {
        int buttons;
        QString caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton escape;
    } cases[] = {
        {MB_OK, u""_s, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
        {MB_YESNO, u""_s, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {MB_YESNOCANCEL, u"検索"_s, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel},
        {MB_OKCANCEL, u""_s, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
    };
    // For each button set, the box takes a Question icon for the Yes/No kinds and Warning
    // otherwise; Escape maps to No or Cancel where present, or to Ok alone; an empty caption falls
    // back to "Pleko".
    for (const auto& c : cases) {
        MessageRequest request;
        request.text = u"C:\\x <b>not bold</b>"_s;
        request.caption = c.caption;
        request.buttons = c.buttons;
        // The box is built with no parent and never executed, so the unique_ptr is its only owner
        // and it stays hidden.
        std::unique_ptr<QMessageBox> box(QtPrompt::buildMessageBox(request, nullptr));
        EXPECT_EQ(box->windowTitle(), c.caption.isEmpty() ? u"Pleko"_s : c.caption);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.shown);
        EXPECT_EQ(box->escapeButton(), box->button(c.escape));
        EXPECT_EQ(box->text(), request.text);
        // Plain text keeps the markup and the backslash in the message literal instead of
        // rendered.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_FALSE(box->isVisible());
    }
    EXPECT_EQ(QtPrompt::answerFor(QMessageBox::Yes, MB_YESNO), IDYES);
    // A box closed without a button press, seen as NoButton, answers as Cancel for a Yes/No/Cancel
    // box.
    EXPECT_EQ(QtPrompt::answerFor(QMessageBox::NoButton, MB_YESNOCANCEL), IDCANCEL);
}

TEST(QtPromptTest, FileAndColourDialogsAreConfiguredFromTheRequest) {
    SaveFileRequest save;
    save.startFolder = QDir::tempPath();
    save.fileName = u"新規.plk"_s;
    QFileDialog files;
    // Qt's own dialog is used here, so the options set by configureFileDialog can be read back.
    files.setOption(QFileDialog::DontUseNativeDialog, true);
    QtPrompt::configureFileDialog(files, save);
    EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
    // The default suffix comes from the extension of the requested file name, and overwrite
    // confirmation is left on.
    EXPECT_EQ(files.defaultSuffix(), u"plk"_s);
    EXPECT_TRUE(files.testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_FALSE(files.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(files.nameFilters(), QStringList{u"すべて (*.*) (*.plk)"_s});

    ColourRequest colour;
    // Colour values keep red in the low byte: 0x3273FF gives red 0xFF = 255, green 0x73 = 115 and
    // blue 0x32 = 50; readColourDialog reverses this exactly.
    colour.colour = 0x3273FF;
    colour.customColours[4] = 0x00FFFF;
    QColorDialog picker;
    QtPrompt::configureColourDialog(picker, colour);
    EXPECT_EQ(picker.currentColor(), QColor(255, 115, 50));
    // Custom colours are static in QColorDialog, so slot 4 keeps this value for the rest of the
    // process.
    EXPECT_EQ(QColorDialog::customColor(4), QColor(255, 255, 0));
    ColourRequest back;
    QtPrompt::readColourDialog(picker, back);
    EXPECT_EQ(back.colour, 0x3273FFu);
    EXPECT_EQ(back.customColours[4], 0x00FFFFu);
}

TEST(QtPromptTest, RegisteredDialogHandlerRunsByKind) {
    QtPrompt prompt;
    struct NameRequest : DialogRequest {
        NameRequest() : DialogRequest(142) {}
        QString name;
    };
    // The handler is chosen by the kind number passed to the DialogRequest constructor, so it may
    // cast the request back to the type that set that kind.
    prompt.registerDialog(142, [](DialogRequest& r, QWidget*) {
        static_cast<NameRequest&>(r).name = u"set1"_s;
        return true;
    });
    NameRequest request;
    EXPECT_TRUE(prompt.run(request));
    EXPECT_EQ(request.name, u"set1"_s);
}

TEST(KeyEventTest, QKeyEventsTranslateAndRepeatReleasesDrop) {
    // Shift and Ctrl with '!' yields the unshifted key '1' plus the modifier flags, not the
    // shifted character.
    QKeyEvent exclam(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier | Qt::ControlModifier, 10, 0, 0, u"!"_s);
    auto stroke = translateKey(exclam);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->vk, '1');
    EXPECT_TRUE(stroke->shift && stroke->ctrl);
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_0, Qt::KeypadModifier, u"0"_s);
    EXPECT_EQ(translateKey(keypad)->vk, VK_NUMPAD0);
    // The final true marks an auto-repeat; a repeated release yields no stroke at all.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, QString(), true);
    EXPECT_FALSE(translateKey(repeatRelease));

    // What a widget receives from QTest under the offscreen platform (scan code 0).
    struct Catcher : QWidget {
        std::vector<KeyStroke> strokes;
        void keyPressEvent(QKeyEvent* e) override {
            if (auto s = translateKey(*e)) strokes.push_back(*s);
        }
    } catcher;
    QTest::keyClick(&catcher, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(&catcher, Qt::Key_Menu);
    // QTest presses Ctrl itself first; without a scan code it counts as the left one.
    ASSERT_EQ(catcher.strokes.size(), 3u);
    EXPECT_EQ(catcher.strokes[0].vk, VK_CONTROL);
    EXPECT_EQ(catcher.strokes[0].side, VK_LCONTROL);
    EXPECT_EQ(catcher.strokes[1].vk, '1');
    EXPECT_TRUE(catcher.strokes[1].ctrl);
    EXPECT_EQ(catcher.strokes[2].vk, VK_APPS);
}

// Starting the same owner and id again replaces the 60-second period instead of adding a second
// timer.
TEST(QtTimersTest, RestartReplacesPeriodAndKillInsideHandler) {
    QtTimers timers;
    struct Owner : TimerOwner {
        QtTimers* timers = nullptr;
        int ticks = 0;
        void onTimer(int id) override {
            ++ticks;
            timers->kill(this, id);
        }
    } owner;
    owner.timers = &timers;
    timers.start(&owner, 5, 60000);
    timers.start(&owner, 5, 1);  // restarted with the short period
    EXPECT_TRUE(timers.isActive(&owner, 5));
    // qWaitFor runs the event loop for up to five seconds; only the 1 ms period can tick within
    // that time.
    EXPECT_TRUE(QTest::qWaitFor([&owner] { return owner.ticks > 0; }, 5000)) << "the 1 ms period is in force";
    // Exactly one tick, because the handler's own kill stops the timer before it can fire again.
    EXPECT_EQ(owner.ticks, 1);
    EXPECT_FALSE(timers.isActive(&owner, 5)) << "killed inside its handler";
    timers.kill(&owner, 9);  // unknown: harmless
}

// The one pinned font: "ＭＳ ゴシック" is drawn with IPAGothic (fonts-ipafont-gothic, installed by
// scripts/deps), whose half-width cells are 9 pixels at 18.
TEST(QtFontMetricsTest, CellWidthIsTheAdvanceOfX) {
    FontSpec fontSpec;
    fontSpec.face = u"ＭＳ ゴシック"_s;
    fontSpec.pixelHeight = 18;
    // Substitutions must be installed before the metrics object builds its font, or the face would
    // not resolve to IPAGothic.
    installFontSubstitutions();  // as the application does at start
    QtFontMetrics metrics(fontSpec);
    // The assertion stops the test when the substitute font is absent, rather than checking widths
    // of another font.
    ASSERT_EQ(QFontInfo(metrics.font()).family(), u"IPAGothic"_s) << "needs fonts-ipafont-gothic (scripts/deps)";
    EXPECT_EQ(metrics.height(), 18);
    // The cell width is the advance of 'x', 9 pixels at a pixel height of 18.
    EXPECT_EQ(metrics.charWidth(), 9);
    EXPECT_LE(metrics.ascent(), 18);
}

}  // namespace
}  // namespace plat
