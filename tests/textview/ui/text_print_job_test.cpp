// Printing the text pane's item: pages painted into a PDF (page count, header, footers and every line
// once, as text), the printed display list (hook colours kept; selection, caret, bookmarks and screen-only
// decorations left out) and the pane left as it was.
#include "textview/ui/text_print_job.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "editor/display/render_colors.h"
#include "editor/lines_text.h"
#include "editor/ui/editor_view.h"
#include "platform/core/cp932.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"

namespace pleko {
namespace {

// Converts a QString into the byte form that the buffers hold, through plat::fromQString.
std::string sjis(const QString& s) { return plat::fromQString(s); }

// A title line and `n` numbered Japanese lines ("行 1" ...).
std::string numberedItem(int n) {
    // The item has n + 1 lines: the title plus n numbered lines.
    std::string text = sjis(QStringLiteral(u"印刷の題"));
    for (int i = 1; i <= n; ++i) text += '\n' + sjis(QStringLiteral(u"行 %1 の本文").arg(i));
    return text;
}

// Paints every page of the job into a PDF; false when a page failed.
bool writePdf(TextPrintJob& job, QPdfWriter& writer) {
    QPainter painter(&writer);
    for (int p = 1; p <= job.pageCount(); ++p) {
        // Every page after the first starts a new PDF page before it is painted; the first page is
        // the one the painter opened.
        if (p > 1) writer.newPage();
        if (!job.paintPage(painter, p)) return false;
    }
    // `painter.end()` reports whether finishing the PDF succeeded.
    return painter.end();
}

QString run(const QString& program, const QStringList& args) {
    QProcess proc;
    proc.start(program, args);
    // Waits up to 30 seconds and returns only standard output. If the program cannot start, the
    // result is an empty string.
    proc.waitForFinished(30000);
    return QString::fromUtf8(proc.readAllStandardOutput());
}

class TextPrintJobTest : public plat::testing::ServicesFixture {
protected:
    TextPrintJob::Source sourceFor(const TextSource& text) {
        TextPrintJob::Source s;
        // The source only points at `text`, so the caller keeps the text alive for as long as the
        // job is used.
        s.text = &text;
        s.title = printTitle(QStringLiteral(u"メモ.plk"));
        return s;
    }
    QTemporaryDir dir;
};

TEST_F(TextPrintJobTest, PdfHasThePagesAndTheTextAsText) {
    // The title plus 299 numbered lines make 300 lines. With 60 rows per page, for example, (300 -
    // 1) / 60 + 1 = 5 pages.
    test::LinesText text(numberedItem(299));
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    TextPrintJob job(sourceFor(text), printerPageOf(writer, writer.resolution()));
    ASSERT_TRUE(job.valid());
    const int rows = job.pageLayout().rowsPerPage;
    const int pages = job.pageCount();
    EXPECT_EQ(pages, (300 - 1) / rows + 1);
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(writePdf(job, writer));

    // Only pdftotext is checked for; the pdfinfo call is made without a check.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is not on PATH";
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    // "-" sends the text to standard output, and a form feed separates the pages.
    const QStringList pageTexts = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).split(QLatin1Char('\f'));
    ASSERT_GE(pageTexts.size(), pages);
    int next = 1;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString& page = pageTexts[p - 1];
        EXPECT_TRUE(page.contains(QStringLiteral(u"メモ.plk"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1/%2").arg(p).arg(pages))) << page.toStdString();
        // The numbered lines continue in order from the previous page, each once.
        const QRegularExpression numbered(QStringLiteral(u"行 (\\d+) の本文"));
        for (auto it = numbered.globalMatch(page); it.hasNext();) EXPECT_EQ(it.next().captured(1).toInt(), next++);
    }
    EXPECT_EQ(next, 300);
}

TEST_F(TextPrintJobTest, RAndRPlusOneLinesGiveOneAndTwoPages) {
    QPdfWriter writer(dir.filePath(QStringLiteral("probe.pdf")));
    writer.setResolution(600);
    const PrinterPage printer = printerPageOf(writer, writer.resolution());
    test::LinesText probe("x");
    // A one-line item is measured to learn how many rows fit on a page at this resolution.
    const int rows = TextPrintJob(sourceFor(probe), printer).pageLayout().rowsPerPage;
    ASSERT_GT(rows, 1);
    // rows - 1 numbered lines plus the title fill exactly one page; `rows` numbered lines need one
    // row more and so spill onto a second page.
    test::LinesText exact(numberedItem(rows - 1));
    test::LinesText over(numberedItem(rows));
    EXPECT_EQ(TextPrintJob(sourceFor(exact), printer).pageCount(), 1);
    EXPECT_EQ(TextPrintJob(sourceFor(over), printer).pageCount(), 2);
}

// Stand-ins for the emphasis and comment hooks: 'E' is drawn in blue bold, line 1 is a comment.
class MarkE : public EmphasisMatcher {
public:
    void resetQuoteState() override {}
    void feed(uint8_t byte, bool, int row, int cell, std::vector<ScreenRow>& rows) override {
        // Negative rows and any byte other than 'E' are ignored. A matching cell gets priority 1,
        // the colour and bold.
        if (row < 0 || byte != 'E') return;
        ScreenCell& c = rows[row].cells[cell];
        c.prio = 1;
        c.color = 0xFF0000;
        c.style = STYLE_BOLD;
    }
};
class CommentLine1 : public CommentRanges {
public:
    bool wholeLine(int line) const override { return line == 1; }
    bool nextSpan(int, int, int&, int&) const override { return false; }
};
class AllSelected : public SelectionProvider {
public:
    // A stream selection is always reported, so the test can check that printing draws no cell
    // inverted.
    SelectionRange selection() const override { return {SelectionRange::Mode::Stream, {0, 0}, {0, 3}, 0, 0}; }
};
class AllMarked : public BookmarkQuery {
public:
    // Every line reports a bookmark, which must still leave the printed list without boxes.
    bool isBookmarked(int) const override { return true; }
};

TEST_F(TextPrintJobTest, DisplayListKeepsHookColoursAndDropsScreenDecorations) {
    test::LinesText text("aEb\n/* c */\nplain");
    MarkE emphasis;
    CommentLine1 comments;
    AllSelected selection;
    AllMarked marks;
    TextPrintJob::Source s = sourceFor(text);
    // The fourth hook slot is left null. The ruler, wrapping and a caret column are turned on, and
    // all of these are screen-only things the printed list must not show.
    s.hooks = {&selection, &emphasis, &comments, nullptr, &marks};
    s.settings.ruler = true;
    s.settings.wrapAtEdge = true;
    s.options.caretColumn = 2;
    QPdfWriter writer(dir.filePath(QStringLiteral("hooks.pdf")));
    TextPrintJob job(s, printerPageOf(writer, writer.resolution()));
    QPainter painter(&writer);
    ASSERT_TRUE(job.paintPage(painter, 1));
    painter.end();

    const DisplayList& list = job.displayList();
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.top, 4 * list.rowHeight);
    // The second glyph of row 0 is 'E'. It keeps MarkE's colour and bold style, carried over as
    // FONT_BOLD.
    const DisplayGlyph& e = list.rows[0].glyphs[1];
    EXPECT_EQ(e.code, u'E');
    EXPECT_EQ(e.fg, 0xFF0000u);
    EXPECT_EQ(e.font, FONT_BOLD);
    EXPECT_EQ(list.rows[1].glyphs[0].fg, DEFAULT_COMMENT_COLOR);
    for (const DisplayRow& row : list.rows)
        for (const DisplayGlyph& g : row.glyphs) EXPECT_FALSE(g.inverted);
    EXPECT_FALSE(list.caretColumn.has_value());
    EXPECT_TRUE(list.boxes.empty());
    for (const FillItem& f : list.fills) {
        EXPECT_NE(f.color, FOLD_STRIP_COLOR);
        EXPECT_NE(f.color, RULER_BACKGROUND);
    }
    for (const LineItem& l : list.lines) EXPECT_NE(l.color, WRAP_GUIDE_COLOR);
}

TEST_F(TextPrintJobTest, PrintingLeavesThePaneAsItWas) {
    LineBuffer buffer;
    buffer.readBytes(numberedItem(200));
    EditorView pane;
    pane.resize(300, 200);
    pane.model().setBuffer(&buffer);
    // An immediately invoked lambda builds settings that differ from the defaults only in wrapping
    // at the edge.
    pane.model().setLayoutSettings([] {
        LayoutSettings s;
        s.wrapAtEdge = true;
        return s;
    }());
    // The top row and the caret are moved well away from the start, so that any change by the
    // print job would show.
    pane.model().setTopRow(50);
    pane.model().command([](EditEngine& e) {
        e.setCaret({2, 60});
        return true;
    });
    const TextPosition top = pane.model().layout().top();
    const TextPosition caret = pane.model().engine()->caret();
    const int wrap = pane.model().layout().settings().wrapColumn;

    QPdfWriter writer(dir.filePath(QStringLiteral("pane.pdf")));
    TextPrintJob job(printSourceOf(pane, printTitle(QString())), printerPageOf(writer, writer.resolution()));
    ASSERT_TRUE(job.valid());
    QPainter painter(&writer);
    for (int p = 1; p <= job.pageCount(); ++p) {
        if (p > 1) writer.newPage();
        ASSERT_TRUE(job.paintPage(painter, p));
    }
    painter.end();
    // The paper is wider than the pane: its rows are wrapped at the paper's width, not the pane's.
    EXPECT_GT(job.pageCount(), 0);
    EXPECT_EQ(pane.model().layout().top(), top);
    EXPECT_EQ(pane.model().engine()->caret(), caret);
    EXPECT_EQ(pane.model().layout().settings().wrapColumn, wrap);
}

TEST(PrintTitleTest, NamedAndUntitled) {
    // A name is padded with one space on each side, and an empty name gives a fixed untitled
    // string.
    EXPECT_EQ(printTitle(QStringLiteral("a.plk")), QStringLiteral(" a.plk "));
    EXPECT_EQ(printTitle(QString()), QStringLiteral(u"無題"));
    EXPECT_EQ(TextPrintJob::footerText(2, 3), QStringLiteral("Page 2/3"));
}

}  // namespace
}  // namespace pleko
