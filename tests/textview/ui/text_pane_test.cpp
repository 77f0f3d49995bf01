// The TextPane widget driven by QTest key, mouse and input-method events inside a window with the
// accelerator dispatcher: typing and commits, selection by keys and mouse, clipboard round trips,
// drag-move, the context menu, focus reasons and the paint gate.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/testing/test_services.h"
#include "resources/command_ids.h"
#include "storage/line_buffer.h"
#include "textview/recording_host.h"
#include "textview/ui/accelerator_dispatcher.h"
#include "textview/ui/text_pane.h"

namespace pleko {
namespace {

// A test host that counts paints and reports, for every feature command id, the same state, taken
// from `featuresOn`. When run, each feature command records its id and reports success.
class CountingHost : public test::RecordingHost {
public:
    void setPaintInProgress(bool on) override {
        // Only the call with `on` true counts, so a paint that also switches the flag off again
        // adds one, not two.
        if (on) ++paints;
        PaneHost::setPaintInProgress(on);
    }
    CommandState featureCommandState(int) override { return handledCommand(featuresOn); }
    bool runFeatureCommand(int id) override {
        features.push_back(id);
        return true;
    }
    int paints = 0;
    bool featuresOn = false;
    std::vector<int> features;
};

class TextPaneTest : public plat::testing::ServicesFixture {
protected:
    // Each test starts with the pane filling a 640×400 window with no margins, the window active
    // and the pane focused. The ASSERTs stop a test here if focus never arrives, because every
    // QTest key event below is sent to the focused pane.
    void SetUp() override {
        window.resize(640, 400);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        pane = new TextPane(&host, &window);
        layout->addWidget(pane);
        // The dispatcher's callback logs every id it is given, even one the pane then refuses.
        // This is why commands that are disabled still show up in `routed`, while `runCommand` is
        // only called for ids that `handlesCommand` accepts.
        dispatcher = new AcceleratorDispatcher(&window, [this](int id) {
            routed.push_back(id);
            if (pane->handlesCommand(id)) pane->runCommand(id);
        });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        pane->setFocus();
        ASSERT_TRUE(pane->hasFocus());
    }
    // Reading the bytes fills the undo ring. Clearing it and marking it saved keeps the load
    // itself from being an undo step, so Ctrl+Z in the tests only undoes what the test typed. Line
    // numbers and the ruler are turned off for a plain layout; the gutter test turns line numbers
    // back on.
    void load(const std::string& text) {
        buffer.readBytes(text);
        buffer.undoRing().clear();
        buffer.undoRing().markSaved();
        pane->model().setBuffer(&buffer);
        LayoutSettings s;
        s.lineNumbers = false;
        s.ruler = false;
        pane->model().setLayoutSettings(s);
    }
    std::string text() const {
        std::string out;
        // No separator is added between lines, so the '\n' in expected strings such as "ab\t\nc~"
        // comes from each line's own view.
        for (int i = 0; i < buffer.lineCount(); ++i) out.append(buffer.lineView(i));
        return out;
    }
    // The middle of the cell at (offset, screen row), for single-byte text.
    QPoint cellPoint(int offset, int row) const {
        // For example, with gutter 0, cw 8, top 0 and rowHeight 16, cellPoint(3, 0) gives x = 0 +
        // 24 + 4 - 1 = 27 and y = 0 + 0 + 8 = 8.
        const ViewGeometry& g = pane->model().layout().geometry();
        return {g.gutter + offset * g.cw + g.cw / 2 - 1, g.top + row * g.rowHeight + g.rowHeight / 2};
    }
    TextPosition caret() { return pane->model().engine()->caret(); }

    // The host and the buffer outlive the window and its pane.
    CountingHost host;
    LineBuffer buffer;
    // The pane is created with the window as its parent, so Qt deletes it with the window; the
    // fixture never deletes `pane` itself.
    QWidget window;
    TextPane* pane = nullptr;
    AcceleratorDispatcher* dispatcher = nullptr;
    std::vector<int> routed;
};

// Tab and Return are typed into the text as '\t' and a line break instead of moving focus away
// from the pane.
TEST_F(TextPaneTest, TypingTabAndEnterStayInThePane) {
    load("");
    QTest::keyClicks(pane, "ab");
    QTest::keyClick(pane, Qt::Key_Tab);
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, "c~");
    EXPECT_EQ(text(), "ab\t\nc~");
    EXPECT_TRUE(pane->hasFocus());
}

TEST_F(TextPaneTest, InputMethodCommitTypesWholeCharactersAndPreeditStaysOut) {
    load("");
    QInputMethodEvent preedit(QString::fromUtf8("にほん"), {});
    // A preedit event with no attributes only shows text while it is being composed; the buffer
    // stays empty.
    QApplication::sendEvent(pane, &preedit);
    EXPECT_EQ(text(), "");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("日本ミ"));
    QApplication::sendEvent(pane, &commit);
    EXPECT_EQ(text(), "\x93\xfa\x96\x7b\x83\x7e");
    // The caret column counts bytes, so it stands at 6, the length of the committed bytes.
    EXPECT_EQ(caret(), (TextPosition{6, 0}));
    // Each character is one undo step.
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    // One undo removes only the last character's bytes and leaves the first four.
    EXPECT_EQ(text(), "\x93\xfa\x96\x7b");
}

TEST_F(TextPaneTest, KeysSelectAndAcceleratorsCutPasteAndUndo) {
    load("hello world");
    // Two Shift+Right presses select columns 0 to 2, "he", which Ctrl+X then moves to the
    // clipboard.
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text(), "llo world");
    EXPECT_EQ(services.clipboard.text(), "he");
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "llo worldhe");
    // The first undo takes back the paste and the second takes back the cut. Ctrl+Y then redoes
    // only the cut.
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world");
    QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text(), "llo world");
}

TEST_F(TextPaneTest, DisabledAcceleratorsStillEatTheirKeysAndF1IsHelp) {
    load("abc");
    QTest::keyClick(pane, Qt::Key_M, Qt::ControlModifier);  // previous bookmark: none, disabled
    QTest::keyClick(pane, Qt::Key_I, Qt::ControlModifier);  // indent without a selection: disabled
    EXPECT_EQ(text(), "abc");
    QTest::keyClick(pane, Qt::Key_F1);
    // Ctrl+1 is left out of `expected` because it never reaches the dispatcher.
    QTest::keyClick(pane, Qt::Key_1, Qt::ControlModifier);   // macro 1: the pane's own key, not an accelerator
    const std::vector<int> expected = {cmd::PREVIOUS_BOOKMARK, cmd::INDENT, cmd::HELP};
    EXPECT_EQ(routed, expected);
    EXPECT_EQ(text(), "abc");
}

TEST_F(TextPaneTest, ClickPutsTheCaretAndASlowDragSelects) {
    load("abcdefgh\nijklmnop");
    QTest::mouseClick(pane, Qt::LeftButton, {}, cellPoint(3, 0));
    EXPECT_EQ(caret(), (TextPosition{3, 0}));
    EXPECT_FALSE(pane->model().engine()->hasSelection());

    QTest::mousePress(pane, Qt::LeftButton, {}, cellPoint(1, 0));
    // The fake clock puts 150 ms between the press and the first move. The test relies on that
    // delay for the drag to extend a selection from column 1 to column 5.
    services.clock.advance(150);
    QTest::mouseMove(pane, cellPoint(2, 0));
    services.clock.advance(10);
    QTest::mouseMove(pane, cellPoint(5, 0));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, cellPoint(5, 0));
    ASSERT_TRUE(pane->model().engine()->hasSelection());
    EXPECT_EQ(pane->model().engine()->selection().start(), (TextPosition{1, 0}));
    EXPECT_EQ(pane->model().engine()->selection().end(), (TextPosition{5, 0}));
}

TEST_F(TextPaneTest, PressInTheGutterSelectsWholeLinesAndDraggingExtendsThem) {
    load("aaaa\nbbbb\ncccc\ndddd\neeee");
    LayoutSettings s = pane->model().layout().settings();
    s.lineNumbers = true;
    pane->model().setLayoutSettings(s);
    const ViewGeometry& g = pane->model().layout().geometry();
    // The gutter has to be wider than 4 pixels so that x = gutter / 2 lands clearly inside it.
    ASSERT_GT(g.gutter, 4);
    const QPoint row1(g.gutter / 2, cellPoint(0, 1).y());
    QTest::mousePress(pane, Qt::LeftButton, {}, row1);
    ASSERT_TRUE(pane->model().engine()->hasSelection());
    EXPECT_EQ(pane->model().engine()->selection().start(), (TextPosition{0, 1}));
    EXPECT_EQ(pane->model().engine()->selection().end(), (TextPosition{0, 2}));
    // A line below extends the selection up to its start.
    QTest::mouseMove(pane, QPoint(g.gutter / 2, cellPoint(0, 3).y()));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(g.gutter / 2, cellPoint(0, 3).y()));
    EXPECT_EQ(pane->model().engine()->selection().start(), (TextPosition{0, 1}));
    EXPECT_EQ(pane->model().engine()->selection().end(), (TextPosition{0, 3}));
}

TEST_F(TextPaneTest, TheFoldStripTogglesARegionAndLightsItUnderTheMouse) {
    const std::string code = "a\n{\n1\n2\n}\nz\n";
    load(code);
    LayoutSettings s = pane->model().layout().settings();
    s.foldDisplay = true;
    pane->model().setLayoutSettings(s);
    const ViewGeometry& g = pane->model().layout().geometry();
    // The point lies in the middle of the fold strip, which takes up the rightmost
    // FOLD_STRIP_WIDTH pixels of the gutter.
    const auto strip = [&](int row) { return QPoint(g.gutter - FOLD_STRIP_WIDTH / 2, cellPoint(0, row).y()); };
    const FoldState& folds = pane->model().folds();

    QTest::mouseMove(pane, strip(2));  // inside the region: it lights
    EXPECT_TRUE(folds.highlighted(2));
    QTest::mouseMove(pane, cellPoint(0, 0));
    EXPECT_FALSE(folds.highlighted(2));

    // Row 2 lies inside the region that starts at '{' on row 1, so it lights when hovered but a
    // click there toggles nothing.
    QTest::mousePress(pane, Qt::LeftButton, {}, strip(2));  // not a region's first row: nothing
    QTest::mouseRelease(pane, Qt::LeftButton, {}, strip(2));
    EXPECT_FALSE(folds.anyCollapsed());
    QTest::mousePress(pane, Qt::LeftButton, {}, strip(1));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, strip(1));
    EXPECT_TRUE(folds.isCollapsed(1));
    EXPECT_NE(text(), code);  // the trailer line lists it
    QTest::mousePress(pane, Qt::LeftButton, {}, strip(1));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, strip(1));
    EXPECT_FALSE(folds.anyCollapsed());
    EXPECT_EQ(text(), code);
}

TEST_F(TextPaneTest, DoubleClickSelectsAWord) {
    load("one two three");
    // Column 5 falls inside "two", so the word from column 4 up to column 7 is selected.
    QTest::mouseDClick(pane, Qt::LeftButton, {}, cellPoint(5, 0));
    ASSERT_TRUE(pane->model().engine()->hasSelection());
    EXPECT_EQ(pane->model().engine()->selection().start(), (TextPosition{4, 0}));
    EXPECT_EQ(pane->model().engine()->selection().end(), (TextPosition{7, 0}));
}

TEST_F(TextPaneTest, DragMoveOfTheSelectionIsOneUndoStep) {
    load("abcdefgh");
    // Sets up a selection from column 0 to column 3 ("abc") through the model's command path, with
    // the caret at its end.
    pane->model().command([](EditEngine& e) {
        e.selectFrom({0, 0});
        e.setCaret({3, 0});
        e.selectTo({3, 0});
        return true;
    });
    // A press inside the existing selection starts a move drag, not a new selection.
    QTest::mousePress(pane, Qt::LeftButton, {}, cellPoint(1, 0));
    EXPECT_EQ(pane->dragState(), TextPane::DragState::MoveSelection);
    QTest::mouseMove(pane, cellPoint(6, 0));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, cellPoint(6, 0));
    // "abc" is dropped at column 6 of the original text, between 'f' and 'g', which gives "def" +
    // "abc" + "gh".
    EXPECT_EQ(text(), "defabcgh");
    EXPECT_EQ(pane->dragState(), TextPane::DragState::None);
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "abcdefgh");
}

TEST_F(TextPaneTest, ContextMenuOffersCopyAndCutOnlyWithASelection) {
    load("abcdef");
    std::vector<QStringList> shown;
    // The runner stands in for showing the menu. It records each action's text and answers COPY
    // when the menu offers it, or 0 otherwise, and the pane takes that answer as the chosen
    // command.
    pane->setMenuRunner([&](QMenu& menu, const QPoint&) {
        QStringList texts;
        int copy = 0;
        for (QAction* a : menu.actions()) {
            texts << a->text();
            if (a->data().toInt() == cmd::COPY) copy = cmd::COPY;
        }
        shown.push_back(texts);
        return copy;
    });
    QTest::mouseClick(pane, Qt::RightButton, {}, cellPoint(2, 0));
    ASSERT_EQ(shown.size(), 1u);
    // With no selection the menu has five entries; with one, copy and cut are added as entries 5
    // and 6.
    EXPECT_EQ(shown[0].size(), 5);
    EXPECT_EQ(shown[0][0], QString::fromUtf8("文字強調設定(&K)\tCtrl+K"));
    EXPECT_EQ(shown[0][1], QString::fromUtf8("貼り付け(&V)"));
    pane->model().command([](EditEngine& e) {
        e.selectFrom({0, 0});
        e.setCaret({2, 0});
        e.selectTo({2, 0});
        return true;
    });
    QTest::mouseClick(pane, Qt::RightButton, {}, cellPoint(5, 0));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].size(), 7);
    EXPECT_EQ(shown[1][5], QString::fromUtf8("コピー(&C)"));
    EXPECT_EQ(shown[1][6], QString::fromUtf8("切り取り(&X)"));
    EXPECT_EQ(services.clipboard.text(), "ab");  // the runner chose copy
}

TEST_F(TextPaneTest, RightDragCopiesTheSelection) {
    load("abcdefgh");
    pane->model().command([](EditEngine& e) {
        e.selectFrom({0, 0});
        e.setCaret({2, 0});
        e.selectTo({2, 0});
        return true;
    });
    pane->setMenuRunner([](QMenu&, const QPoint&) {
        // The menu must not open on this right-button release, because it ends a drag.
        ADD_FAILURE() << "no menu after a right drag";
        return 0;
    });
    QTest::mousePress(pane, Qt::RightButton, {}, cellPoint(1, 0));
    EXPECT_EQ(pane->dragState(), TextPane::DragState::CopySelection);
    // No move comes between press and release; the copy state set on press is enough. The copy of
    // "ab" goes in at column 6: "abcdef" + "ab" + "gh".
    QTest::mouseRelease(pane, Qt::RightButton, {}, cellPoint(6, 0));
    EXPECT_EQ(text(), "abcdefabgh");
}

TEST_F(TextPaneTest, DragBelowTheWindowScrollsOnTimerOne) {
    std::string t;
    for (int i = 0; i < 200; ++i) t += "line " + std::to_string(i) + "\n";
    load(t);
    QTest::mousePress(pane, Qt::LeftButton, {}, cellPoint(1, 0));
    services.clock.advance(200);
    // A point 40 pixels below the bottom edge of the pane, reached after a 200 ms hold, arms the
    // autoscroll timer.
    QTest::mouseMove(pane, QPoint(cellPoint(1, 0).x(), pane->height() + 40));
    ASSERT_TRUE(services.timers.isActive(pane, TextPane::AUTOSCROLL_TIMER));
    EXPECT_EQ(services.timers.period(pane, TextPane::AUTOSCROLL_TIMER), 90);
    const int before = caret().line;
    services.timers.fire(pane, TextPane::AUTOSCROLL_TIMER);
    services.timers.fire(pane, TextPane::AUTOSCROLL_TIMER);
    // Two timer fires move the caret four lines down, two per fire in this setup, and the
    // selection keeps growing.
    EXPECT_EQ(caret().line, before + 4);
    EXPECT_TRUE(pane->model().engine()->hasSelection());
    QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(cellPoint(1, 0).x(), pane->height() + 40));
    // Releasing the button stops the autoscroll timer.
    EXPECT_FALSE(services.timers.isActive(pane, TextPane::AUTOSCROLL_TIMER));
}

TEST_F(TextPaneTest, WheelWithOnlyAHorizontalDeltaDoesNothing) {
    std::string t;
    for (int i = 0; i < 100; ++i) t += "line\n";
    load(t);
    const TextPosition top = pane->model().layout().top();
    // The only delta here is horizontal (120, 0), so the top row must stay where it is.
    QWheelEvent sideways(QPointF(50, 50), pane->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(120, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &sideways);
    EXPECT_EQ(pane->model().layout().top(), top);
    QWheelEvent down(QPointF(50, 50), pane->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &down);
    // One downward notch of -120 moves the top line from 0 to 3.
    EXPECT_EQ(pane->model().layout().top(), (TextPosition{0, 3}));
}

TEST_F(TextPaneTest, FocusLostToAPopupKeepsTheRecording) {
    load("abc");
    host.recording = true;
    // Losing focus to a popup keeps the recording on; losing it for any other reason turns
    // recording off on the host.
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(pane, &popupOut);
    EXPECT_TRUE(host.recording);
    QFocusEvent realOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(pane, &realOut);
    EXPECT_FALSE(host.recording);
}

TEST_F(TextPaneTest, AssistGesturesReachTheirCommandsAndAcceleratorsBreakTheCtrlTap) {
    load("abc");
    // Without this, `featureCommandState` would report the assist commands as disabled.
    host.featuresOn = true;
    // A bare tap of Ctrl runs ASSIST_SEARCH. The second tap has Ctrl+C between its press and
    // release, so it runs no assist. Ctrl+Enter gives ASSIST_SINGLE_CHAR.
    QTest::keyPress(pane, Qt::Key_Control);
    QTest::keyRelease(pane, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(pane, Qt::Key_Control);
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);  // an accelerator between press and release
    QTest::keyRelease(pane, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(pane, Qt::Key_Control);
    QTest::keyClick(pane, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyRelease(pane, Qt::Key_Control, Qt::ControlModifier);
    const std::vector<int> expected = {cmd::ASSIST_SEARCH, cmd::ASSIST_SINGLE_CHAR};
    EXPECT_EQ(host.features, expected);
    EXPECT_EQ(text(), "abc");  // Ctrl+Enter typed no newline
}

TEST_F(TextPaneTest, AltLettersAreLeftToTheMenus) {
    load("abc");
    // With Alt held, neither the arrow nor the letter reaches the editing commands, so both caret
    // and text stay as they were.
    QTest::keyClick(pane, Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(pane, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(caret(), (TextPosition{0, 0}));
}

TEST_F(TextPaneTest, ReadOnlyBufferDisplayKeyOnlyViews) {
    load("edit text");
    LineBuffer documentText;
    documentText.readBytes("document text");
    // The host is read-only and offers `documentText` as a display. Typing and Delete leave the
    // edit buffer as it is.
    host.displays = {&documentText};
    host.readOnly = true;
    QTest::keyClicks(pane, "xy");
    QTest::keyClick(pane, Qt::Key_Delete);
    EXPECT_EQ(text(), "edit text");
    // Ctrl+Shift+Alt+K moves the pane onto the display buffer. The commit sent while it is shown
    // does not change that buffer, and Down brings the pane back to the fixture's buffer. As a
    // result the pane no longer points at the local `documentText` when the test ends.
    QTest::keyClick(pane, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(pane->model().buffer(), &documentText);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("z"));
    QApplication::sendEvent(pane, &commit);
    EXPECT_EQ(documentText.lineView(0), "document text");
    QTest::keyClick(pane, Qt::Key_Down);
    EXPECT_EQ(pane->model().buffer(), &buffer);
}

TEST_F(TextPaneTest, PaintIsSkippedWhileTheDocumentIsBusy) {
    load("abc");
    // The count is reset because `load` and showing the window may already have painted.
    host.paints = 0;
    // `repaint` paints at once. While `host.busy` is set the paint is skipped before the host is
    // told a paint is in progress.
    pane->repaint();
    EXPECT_EQ(host.paints, 1);
    host.busy = true;
    pane->repaint();
    EXPECT_EQ(host.paints, 1);
    host.busy = false;
    pane->repaint();
    EXPECT_EQ(host.paints, 2);
}

}  // namespace
}  // namespace pleko
