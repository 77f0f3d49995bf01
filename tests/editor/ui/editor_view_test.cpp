// The EditorView widget under the offscreen platform: the cell grid with a real font, the caret and the
// input method, fonts stored as given, the scroll bars, and messages held back while painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "editor/display/render_colors.h"
#include "editor/ui/editor_view.h"
#include "platform/core/cp932.h"
#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "storage/undo_replay.h"

namespace pleko {
namespace {

using plat::testing::ServicesFixture;

// Converts a UTF-8 literal to the code-page 932 bytes that LineBuffer holds, going through QString
// and plat::fromQString, so the tests can write Japanese text readably.
std::string sjis(const char* utf8) { return plat::fromQString(QString::fromUtf8(utf8)); }

// The font test asserts on this rather than skipping, so a machine without the family fails that
// test with the install hint.
bool hasIpaGothic() { return QFontDatabase::families().contains(QStringLiteral("IPAGothic")); }

// Columns holding any pixel darker than light grey in rows top .. top + height - 1.
std::vector<int> inkColumns(const QImage& image, int top, int height, int left, int right) {
    std::vector<int> columns;
    // Scans column by column, so the result is in ascending order and front() and back() give the
    // leftmost and rightmost ink; left is inclusive and right exclusive, and both loops stop at
    // the image edge.
    for (int x = left; x < right && x < image.width(); ++x) {
        for (int y = top; y < top + height && y < image.height(); ++y) {
            // Grey below 160 counts as ink, so the white ground and faint anti-aliased fringes are
            // ignored.
            if (qGray(image.pixel(x, y)) < 160) {
                columns.push_back(x);
                // One dark pixel is enough, so each column is recorded at most once.
                break;
            }
        }
    }
    return columns;
}

// Each test gets a fresh buffer and view; ServicesFixture supplies the services.prompt used by the
// paint test.
class EditorViewTest : public ServicesFixture {
protected:
    void load(const std::string& text) {
        // The bytes are taken as stored text; calling load again reloads the same buffer, as the
        // bar test does on each pass.
        buffer.readBytes(text);
        // The model is given the buffer's address, so the buffer must outlive the view.
        view.model().setBuffer(&buffer);
    }
    // No gutter numbers, no ruler, no marks: glyphs alone on a white ground.
    void plain() {
        LayoutSettings s;
        s.lineNumbers = false;
        s.ruler = false;
        view.model().setLayoutSettings(s);
        RenderOptions o;
        o.newlineMarks = false;
        o.tabMarks = false;
        view.model().setRenderOptions(o);
    }
    // ASSERT inside a void helper only returns from the helper, so a test calling focus() goes on
    // even when activation fails.
    void focus() {
        view.show();
        QApplication::setActiveWindow(&view);
        // The offscreen platform activates windows asynchronously; the wait keeps the focus check
        // from racing it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.setFocus();
        ASSERT_TRUE(view.hasFocus());
    }

    // Declared before view so it is destroyed after it, since members are destroyed in reverse
    // order and the view's model points at this buffer.
    LineBuffer buffer;
    EditorView view;
};

TEST_F(EditorViewTest, FontFaceIsStoredAsGivenAndDrawnWithTheSubstitute) {
    ASSERT_TRUE(hasIpaGothic()) << "needs fonts-ipafont-gothic (scripts/deps)";
    plat::FontSpec fontSpec;
    // This family is not installed here, so the stored spec and the font actually used are
    // expected to differ.
    fontSpec.face = QString::fromUtf8("ＭＳ ゴシック");
    fontSpec.pixelHeight = 18;
    view.model().setTextFont(fontSpec);
    // The model keeps the face exactly as given, while fonts() below resolves it.
    EXPECT_EQ(view.model().textFont().face, QString::fromUtf8("ＭＳ ゴシック"));
    const QFont& font = view.fonts().text();
    // QFontInfo reports the family that was actually matched, not the one that was asked for.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
    // At 18 pixels the substitute's half-width cell is 9 pixels and あ takes two of them.
    const QFontMetrics fm(font);
    EXPECT_EQ(fm.horizontalAdvance(u'x'), 9);
    EXPECT_EQ(fm.horizontalAdvance(QChar(0x3042)), 18);  // あ
    // The layout takes its cell width from the half-width advance.
    EXPECT_EQ(view.model().layout().font().cw(), 9);
}

TEST_F(EditorViewTest, WideGlyphsKeepTheCellGridWhenTheFontIsNotTwoToOne) {
    plat::FontSpec fontSpec;
    fontSpec.face = QStringLiteral("DejaVu Sans Mono");
    fontSpec.pixelHeight = 18;
    view.model().setTextFont(fontSpec);
    // DejaVu Sans Mono (fonts-dejavu-core) at 18 pixels: 'x' is 11 pixels, its fallback's あ is 18, not 22.
    const QFontMetrics fm(view.fonts().text());
    ASSERT_EQ(QFontInfo(view.fonts().text()).family(), fontSpec.face) << "needs fonts-dejavu-core (scripts/deps)";
    // Two cells make 22 pixels but the wide glyph advances only 18, so drawing at the glyph
    // advances would drift off the grid.
    const int cw = 11;
    ASSERT_EQ(fm.horizontalAdvance(u'x'), cw);
    ASSERT_EQ(fm.horizontalAdvance(QChar(0x3042)), 18);
    // With marks and the gutter numbers off, the only ink is the two glyphs.
    plain();
    load(sjis("あx"));
    view.resize(300, 80);
    // refresh lays the text out, so the geometry read next reflects the 18-pixel font.
    view.refresh();
    ASSERT_EQ(view.model().layout().geometry().cw, cw);
    const QImage image = view.renderImage();
    const DisplayList& list = view.displayList();
    const int g = list.gutter;
    // あ in cells 0-1, x in cell 2, whatever the glyphs' own advances say.
    const std::vector<int> wide = inkColumns(image, list.top, list.fontHeight, g, g + 2 * cw);
    const std::vector<int> narrow = inkColumns(image, list.top, list.fontHeight, g + 2 * cw, g + 4 * cw);
    ASSERT_FALSE(wide.empty());
    ASSERT_FALSE(narrow.empty());
    EXPECT_GE(narrow.front(), g + 2 * cw) << "x drawn at the font's advance instead of its cell";
    EXPECT_LT(narrow.back(), g + 3 * cw);
    EXPECT_LT(wide.front(), g + cw);
}

TEST_F(EditorViewTest, TabMarkInsideTheSelectionIsErasedIntoTheFill) {
    load("a\tb\n");
    view.resize(400, 100);
    view.model().command([](EditEngine& e) {
        e.selectFrom({0, 0});
        // Offsets 0 to 3 cover all of "a\tb", so the tab at offset 1 lies inside the selection.
        e.selectTo({3, 0});
        return true;
    });
    const QImage image = view.renderImage();
    const DisplayList& list = view.displayList();
    const int cw = list.cw;
    int green = 0;
    // Counts pixels of exactly qRgb(0, 192, 0) in cell 1, the tab's first cell.
    for (int y = list.top; y < list.top + list.fontHeight; ++y)
        for (int x = list.gutter + cw; x < list.gutter + 2 * cw; ++x) green += image.pixel(x, y) == qRgb(0, 192, 0);
    EXPECT_GT(green, 0);
}

TEST_F(EditorViewTest, CaretRectangleFollowsTheCellGridAndIsReportedToTheInputMethod) {
    // Each of the three kana is two bytes, so byte offsets and columns coincide up to the tab at
    // byte 6.
    load(sjis("あいう\tx\nline two\n"));
    view.resize(500, 200);
    view.refresh();
    const ViewGeometry& g = view.model().layout().geometry();
    const int height = view.model().layout().font().fontHeight();
    const struct {
        TextPosition caret;
        int column;
        int row;
    } cases[] = {{{0, 0}, 0, 0}, {{4, 0}, 4, 0}, {{6, 0}, 6, 0}, {{7, 0}, 8, 0}, {{5, 1}, 5, 1}};
    for (const auto& c : cases) {
        view.model().command([&](EditEngine& e) {
            e.setCaret(c.caret);
            return true;
        });
        // In insert mode the caret is 2 pixels wide and one font height tall, anchored at the
        // cell's top-left.
        const QRect expected(g.gutter + c.column * g.cw, g.top + c.row * g.rowHeight, 2, height);
        EXPECT_EQ(view.caretRect(), expected) << c.caret;
        // The input method is given the same rectangle, so its candidate window follows the caret.
        EXPECT_EQ(view.inputMethodQuery(Qt::ImCursorRectangle).toRect(), view.caretRect()) << c.caret;
    }
    EXPECT_EQ(view.inputMethodQuery(Qt::ImFont).value<QFont>(), view.fonts().text());
    EXPECT_TRUE(view.inputMethodQuery(Qt::ImEnabled).toBool());
    view.model().engine()->setInsertMode(false);
    view.refresh();
    // In overwrite mode the caret fills the cell minus 2 pixels.
    EXPECT_EQ(view.caretRect().width(), g.cw - 2);
    view.setMacroRecording(true);
    // While a macro is recording, the width is a fixed 5 pixels whatever the mode.
    EXPECT_EQ(view.caretRect().width(), 5);
}

TEST_F(EditorViewTest, CaretIsDrawnInvertedOnlyWithFocusAndNotWhenHidden) {
    load("abc\n");
    view.resize(300, 100);
    view.refresh();
    const QRect r = view.caretRect();
    ASSERT_FALSE(r.isEmpty());
    // Without focus the caret is not shown, yet caretRect still has a position.
    EXPECT_FALSE(view.caretShown());
    const QImage unfocused = view.renderImage();
    focus();
    EXPECT_TRUE(view.caretShown());
    const QImage focused = view.renderImage();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ASSERT_EQ(focused.pixel(x, y) | 0xFF000000, ~unfocused.pixel(x, y) | 0xFF000000) << x << "," << y;
    view.setCaretHidden(true);
    EXPECT_FALSE(view.caretShown());
    // A hidden caret leaves the image identical to the unfocused one.
    EXPECT_EQ(view.renderImage(), unfocused);
}

class TextRecorder : public EditorView {
public:
    std::vector<std::string> texts;

protected:
    // Logs each string before passing it on, so the text still reaches the buffer.
    void typeText(std::string_view cp932) override {
        texts.emplace_back(cp932);
        EditorView::typeText(cp932);
    }
};

TEST_F(EditorViewTest, CommittedTextArrivesWholeInCodePage932) {
    TextRecorder recorder;
    buffer.readBytes("");
    recorder.model().setBuffer(&buffer);
    recorder.resize(300, 100);
    // A commit with no preedit, as an input method sends when a composition is accepted.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("日本"));
    QApplication::sendEvent(&recorder, &commit);
    // Both characters arrive in one typeText call of four bytes, not one call per character.
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"\x93\xFA\x96\x7B"}));
    EXPECT_EQ(buffer.lineContent(0), "\x93\xFA\x96\x7B");
    // The caret is a byte offset, so four bytes in gives {4, 0}.
    EXPECT_EQ(recorder.model().engine()->caret(), (TextPosition{4, 0}));
    // Each character typed is one undo step.
    ASSERT_TRUE(recorder.model().command([](EditEngine& e) {
        // The command's result is whether the undo moved anything; the assert requires that one
        // step happened.
        return undo(e.buffer()).moved;
    }));
    // One undo removes only the second character's two bytes.
    EXPECT_EQ(buffer.lineContent(0), "\x93\xFA");

    recorder.texts.clear();
    QInputMethodEvent emoji;
    // The emoji is two UTF-16 units but one code point, so it becomes a single '?'.
    emoji.setCommitString(QString::fromUtf8("a\U0001F600"));
    QApplication::sendEvent(&recorder, &emoji);
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"a?"}));
    EXPECT_EQ(buffer.lineContent(0), "\x93\xFA" "a?");
}

TEST_F(EditorViewTest, PreeditIsDrawnAtTheCaretAndNeverReachesTheBuffer) {
    load("ab\n");
    view.resize(300, 100);
    view.model().command([](EditEngine& e) {
        e.setCaret({1, 0});
        return true;
    });
    const QImage before = view.renderImage();
    const QRect caret = view.caretRect();
    // A preedit with its own cursor at index 2 inside the composition.
    QInputMethodEvent compose(QString::fromUtf8("にほん"), {{QInputMethodEvent::Cursor, 2, 1, QVariant()}});
    QApplication::sendEvent(&view, &compose);
    EXPECT_EQ(view.preedit(), QString::fromUtf8("にほん"));
    // The composition stays in the view and the buffer is untouched.
    EXPECT_EQ(buffer.lineContent(0), "ab");
    const QImage during = view.renderImage();
    // The composition covers the cells after the caret, not the ones before it.
    const int cw = view.displayList().cw;
    // Everything left of the caret is unchanged by the composition.
    EXPECT_EQ(during.copy(0, 0, caret.left(), before.height()), before.copy(0, 0, caret.left(), before.height()));
    EXPECT_NE(during.copy(caret.left(), caret.top(), 4 * cw, caret.height()),
              before.copy(caret.left(), caret.top(), 4 * cw, caret.height()));
    // The input method is told where the composition's own cursor is.
    // Two full-width characters before it: four 9-pixel cells.
    ASSERT_EQ(cw, 9);
    // The rectangle moves to the composition's cursor, which is no longer the buffer caret.
    EXPECT_EQ(view.inputMethodQuery(Qt::ImCursorRectangle).toRect(), caret.translated(36, 0));
    QInputMethodEvent done;
    // Committing ends the composition: the preedit is cleared and the committed character is
    // inserted at offset 1, between a and b.
    done.setCommitString(QString::fromUtf8("日"));
    QApplication::sendEvent(&view, &done);
    EXPECT_TRUE(view.preedit().isEmpty());
    EXPECT_EQ(buffer.lineContent(0), "a\x93\xFA" "b");
}

TEST_F(EditorViewTest, InputMethodCanBeSwitchedOffWhileAListIsUp) {
    load("x\n");
    // Blocking turns off both the widget attribute and the ImEnabled answer, so the platform stops
    // routing composition to the view.
    view.setInputMethodBlocked(true);
    EXPECT_FALSE(view.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(view.inputMethodQuery(Qt::ImEnabled).toBool());
    view.setInputMethodBlocked(false);
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
}

std::string numberedLines(int count) {
    std::string text;
    // Each line ends in a newline, so the layout counts one more, empty, line than count.
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST_F(EditorViewTest, VerticalBarShowsTheLayoutsQuadrupleAndTheLogicMovesTheThumb) {
    load(numberedLines(100));
    view.resize(400, 300);
    view.refresh();
    QScrollBar* bar = view.verticalBar();
    ASSERT_FALSE(bar->isHidden());
    const ScrollBarState s = view.model().layout().verticalBar();
    const int rows = view.model().layout().geometry().visibleRows;
    EXPECT_EQ(s.max, 101);  // 100 lines and the empty last line
    // The Qt range stops where the last rows fill the view; for example, with 20 visible rows the
    // maximum is 101 - 20 + 1 = 82.
    EXPECT_EQ(bar->maximum(), s.max - rows + 1);
    EXPECT_EQ(bar->pageStep(), rows);
    EXPECT_EQ(bar->value(), 0);
    // The text area leaves room for the bar.
    EXPECT_EQ(view.textArea().width(), 400 - bar->width());
    EXPECT_EQ(view.displayList().clientWidth, view.textArea().width());

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.model().layout().topRow(), 1);
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step moves by half the visible rows, not by the bar's pageStep.
    EXPECT_EQ(view.model().layout().topRow(), 1 + rows / 2);
    EXPECT_EQ(bar->value(), 1 + rows / 2);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view.model().layout().topRow(), 0);
    // Up at the top: the logic refuses and the thumb stays where the logic says.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->value(), 0);
    // Dragging the thumb picks the absolute row; the caret keeps its screen row (one row per line here).
    const int caretRow = view.model().engine()->caret().line - static_cast<int>(view.model().layout().topRow());
    // Holding the slider down makes the new position count as a drag rather than a step.
    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    bar->setSliderDown(false);
    EXPECT_EQ(view.model().layout().topRow(), 40);
    EXPECT_EQ(view.model().engine()->caret().line, 40 + caretRow);
    EXPECT_EQ(bar->value(), 40);
}

TEST_F(EditorViewTest, ScrollingNeverGoesPastHalfAScreenBelowTheEnd) {
    load(numberedLines(30));
    view.resize(400, 300);
    view.refresh();
    const int rows = view.model().layout().geometry().visibleRows;
    QScrollBar* bar = view.verticalBar();
    // Sixty steps is far more than the 31 rows, so the scroll runs into its limit.
    for (int i = 0; i < 60; ++i) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const int64_t top = view.model().layout().topRow();
    // The layout has 31 rows; the top may go no further than leaving the lower half screen below
    // the end.
    EXPECT_LE(top, 31 - rows / 2);
    // The logic may scroll past the end of the Qt range, so the bar shows the top row clamped to
    // its maximum.
    EXPECT_EQ(bar->value(), std::min<int64_t>(top, bar->maximum()));
}

TEST_F(EditorViewTest, BarsSettleAndTheTextAreaMatchesTheLayout) {
    // Around the height where the vertical bar comes and goes, and with wrapping at the edge, where the
    // bar's width moves the wrap column.
    for (bool wrap : {false, true}) {
        LayoutSettings s;
        s.wrapAtEdge = wrap;
        view.model().setLayoutSettings(s);
        // Twelve short lines plus a 120-column line, so a horizontal bar is needed whenever
        // wrapping is off.
        load(numberedLines(12) + std::string(120, 'w') + "\n");
        // The heights step by 7 pixels, from 240 to 340.
        for (int h = 240; h <= 340; h += 7) {
            view.resize(420, h);
            view.refresh();
            const ScreenLayout& layout = view.model().layout();
            // After the bars settle, the layout's client area and the widget's text area must
            // agree at every size.
            EXPECT_EQ(layout.clientWidth(), view.textArea().width()) << wrap << " " << h;
            EXPECT_EQ(layout.clientHeight(), view.textArea().height()) << wrap << " " << h;
            EXPECT_EQ(view.displayList().clientWidth, view.textArea().width());
            EXPECT_EQ(!view.verticalBar()->isHidden(), layout.verticalBar().visible) << wrap << " " << h;
            EXPECT_EQ(!view.horizontalBar()->isHidden(), layout.horizontalBar().visible) << wrap << " " << h;
            if (wrap) {
                // A wrapped line never needs a horizontal bar.
                EXPECT_TRUE(view.horizontalBar()->isHidden());
            }
        }
    }
}

TEST_F(EditorViewTest, HorizontalBarScrollsByColumns) {
    load(std::string(300, 'x') + "\n");
    view.resize(400, 200);
    view.refresh();
    QScrollBar* bar = view.horizontalBar();
    ASSERT_FALSE(bar->isHidden());
    const int cw = view.model().layout().geometry().cw;
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The layout scrolls in columns while the bar's value is in pixels.
    EXPECT_EQ(view.model().layout().horizontalScroll(), 1);
    EXPECT_EQ(bar->value(), cw);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // From column 1, a page step adds four more columns.
    EXPECT_EQ(view.model().layout().horizontalScroll(), 5);
    // The display list shifts the text by the same number of pixels.
    EXPECT_EQ(view.displayList().scrollPixels, 5 * cw);
}

TEST_F(EditorViewTest, WheelScrollsThreeRowsPerNotch) {
    load(numberedLines(100));
    view.resize(400, 300);
    view.refresh();
    // An angle delta of -120 is one notch toward the end of the text.
    QWheelEvent down(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &down);
    EXPECT_EQ(view.model().layout().topRow(), 3);
    QWheelEvent half(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &half);
    // Half a notch moves nothing yet; the second half completes the notch and scrolls back three
    // rows.
    EXPECT_EQ(view.model().layout().topRow(), 3);
    QApplication::sendEvent(&view, &half);
    EXPECT_EQ(view.model().layout().topRow(), 0);
}

TEST_F(EditorViewTest, EditsReachTheLayoutWhetherTheViewWasToldOrNot) {
    load(numberedLines(5));
    view.resize(400, 300);
    view.refresh();
    view.model().command([](EditEngine& e) {
        e.setCaret({0, 2});
        return e.insertText("new\nlines\n", 2);
    });
    // Row 2 holds "new" plus one glyph for its newline mark.
    EXPECT_EQ(view.displayList().rows[2].glyphs.size(), 4u);  // "new" and its newline
    // Five lines, plus two inserted, plus the empty last line.
    EXPECT_EQ(view.model().layout().totalRows(), 8);
    // A change made behind the view's back is found by the buffer's revision.
    buffer.insertText(0, 0, std::string(50, 'z') + "\n");
    view.refresh();
    EXPECT_EQ(view.model().layout().totalRows(), 9);
    // The 50 z's make that line the longest one, at 51 columns.
    EXPECT_EQ(view.model().layout().longestWidth(), 51);
}

TEST_F(EditorViewTest, WithoutTextOnlyTheBackgroundIsPainted) {
    view.resize(200, 100);
    view.refresh();
    // With no buffer set, there is no caret to place.
    EXPECT_TRUE(view.caretRect().isEmpty());
    const QImage image = view.renderImage();
    EXPECT_EQ(image.pixel(100, 50), qRgb(255, 255, 255));
    // Line numbers are on by default, yet no buffer means no gutter is drawn.
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));  // no gutter either
    load("");
    // An empty buffer puts the caret at the origin of the text area.
    EXPECT_EQ(view.caretRect().topLeft(), QPoint(view.displayList().gutter, view.displayList().top));
}

class ProblemInPaint : public EditorView {
protected:
    // Reports a problem on every paint, from inside the paint itself.
    void paintOverlay(QPainter&) override { reportProblem(QStringLiteral("overlay failed")); }
};

TEST_F(EditorViewTest, AProblemFoundWhilePaintingIsShownAfterThePaint) {
    ProblemInPaint pane;
    buffer.readBytes("x\n");
    pane.model().setBuffer(&buffer);
    pane.resize(200, 100);
    // The scripted prompt answers IDOK when this text is shown.
    services.prompt.expect(QStringLiteral("overlay failed"), plat::IDOK);
    // repaint paints synchronously, so the overlay runs before the check below.
    pane.repaint();
    (void)pane.renderImage();
    // Nothing is logged yet, so the report was deferred rather than shown during the paint.
    EXPECT_TRUE(services.prompt.log().empty()) << "a box opened inside the paint";
    // The box is posted; wait for it with a bound instead of trusting one turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !services.prompt.log().empty(); }, 2000));
    // The report is shown exactly once, even though both repaint and renderImage painted.
    EXPECT_EQ(services.prompt.texts(), QStringList{QStringLiteral("overlay failed")});
}

}  // namespace
}  // namespace pleko
