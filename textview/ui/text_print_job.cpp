/*
 * Prints a text pane's item on a printer. The constructor copies the pane's source and switches
 * the copy into printing mode. It then builds font metrics and the page layout, and, only when
 * there is text, the paged layout, view fonts and a display painter. paintPage lays out one page,
 * builds its display list and paints it with a header and footer under a scale from screen pixels
 * to printer dots. TextPrintablePages wraps a job for the print commands and builds a fresh one in
 * prepare from the printer's current page, so pageCount is 0 and paintPage fails until prepare has
 * run.
 */
#include "textview/ui/text_print_job.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include "editor/display/cell_pass.h"
#include "editor/display/render_colors.h"
#include "editor/pane_fonts.h"
#include "editor/ui/colorref.h"
#include "editor/ui/display_painter.h"
#include "editor/ui/editor_view.h"
#include "editor/ui/view_fonts.h"
#include "platform/core/message_box.h"
#include "platform/qt/qt_font_metrics.h"
#include "resources/command_ids.h"

namespace pleko {

TextPrintJob::TextPrintJob(const Source& source, const PrinterPage& printer) : source_(source) {
    // Only the job's copy loses the selection hook and the caret column, so the pane itself keeps
    // both while the print shows neither.
    source_.hooks.selection = nullptr;
    source_.options.printing = true;
    source_.options.caretColumn = -1;
    const plat::FontSpec font = paneTextFont(source.font);
    textMetrics_ = std::make_unique<plat::QtFontMetrics>(font);
    lineNumberMetrics_ = std::make_unique<plat::QtFontMetrics>(lineNumberFont(font));
    // The page layout needs only the text font's height and character width, so page_ is filled
    // even when the early return below follows.
    page_ = computePrintPageLayout(printer, textMetrics_->height(), textMetrics_->charWidth());
    // Without text, pages_ stays null: valid() is false, pageCount() is 0, and fonts_ and painter_
    // are never made.
    if (!source.text) return;
    pages_ = std::make_unique<PrintPages>(*source.text, source.settings, page_, *textMetrics_, lineNumberMetrics_.get(),
                                          source.folds);
    fonts_ = std::make_unique<ViewFonts>(font);
    painter_ = std::make_unique<DisplayPainter>(*fonts_);
    painter_->setPrinting(true);
}

TextPrintJob::~TextPrintJob() = default;

QString TextPrintJob::footerText(int page, int pages) { return QStringLiteral("Page %1/%2").arg(page).arg(pages); }

bool TextPrintJob::paintPage(QPainter& painter, int p) {
    // A page that layoutPage refuses is not painted; otherwise list_ is rebuilt for this page,
    // replacing the page painted before.
    if (!valid() || !pages_->layoutPage(p)) return false;
    ScreenLayout& layout = pages_->layout();
    fillCells(layout, source_.hooks, source_.options);
    buildDisplayList(layout, source_.hooks, source_.options, list_);

    // save/restore keeps the scale, font, pen and background mode from leaking into the caller's
    // painter or into the next page.
    painter.save();
    painter.scale(page_.scale, page_.scale);
    painter_->paint(painter, list_);
    painter.setFont(fonts_->text());
    painter.setPen(colorOf(TEXT_COLOR));
    painter.setBackgroundMode(Qt::TransparentMode);
    // PixelRect holds edges while QRect wants a size: left 10, right 110 gives a width of 100.
    const auto box = [](const PixelRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); };
    painter.drawText(box(page_.header), Qt::AlignCenter | Qt::TextSingleLine, source_.title);
    painter.drawText(box(page_.footer), Qt::AlignCenter | Qt::TextSingleLine, footerText(p, pageCount()));
    painter.restore();
    return true;
}

int screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 dpi is assumed.
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

PrinterPage printerPageOf(QPagedPaintDevice& device, int resolution) {
    PrinterPage page;
    page.resolution = resolution;
    page.screenDpi = screenDpi();
    const QPageLayout layout = device.pageLayout();
    // With a non-positive resolution only resolution and screenDpi are filled; the page size and
    // margin keep PrinterPage's defaults.
    if (resolution <= 0) return page;
    // paintRectPixels is the printable area at this resolution with the margins taken off; of the
    // margins only the left one is kept.
    const QRect printable = layout.paintRectPixels(resolution);
    page.pageWidth = printable.width();
    page.pageHeight = printable.height();
    page.leftMargin = layout.marginsPixels(resolution).left();
    return page;
}

TextPrintJob::Source printSourceOf(const EditorView& pane, const QString& title) {
    const TextViewModel& model = pane.model();
    TextPrintJob::Source s;
    s.text = model.layout().text();
    s.settings = model.layout().settings();
    s.font = model.textFont();
    s.folds = model.layout().foldView();
    s.hooks = pane.renderHooks();
    s.options = model.renderOptions();
    s.title = title;
    return s;
}

QString printTitle(const QString& documentTitle) {
    if (documentTitle.isEmpty()) return QStringLiteral(u"無題");
    // A title is padded with one space on each side: "a.txt" becomes " a.txt ".
    return QLatin1Char(' ') + documentTitle + QLatin1Char(' ');
}

bool TextPrintablePages::prepare(QPrinter& printer) {
    // Each prepare drops the previous job and builds one for the printer's current page and
    // resolution.
    job_ = std::make_unique<TextPrintJob>(source_, printerPageOf(printer, printer.resolution()));
    return job_->valid();
}

bool TextPrintablePages::paintPage(QPainter& painter, int p) {
    // A missing job and a page that fails to paint both end in the same message box and a false
    // return.
    if (job_ && job_->paintPage(painter, p)) return true;
    plat::messageBox(QStringLiteral("data size over error"));
    return false;
}

bool runTextPrintCommand(int id, const EditorView& pane, const PrintTarget& target) {
    // The pages object lives only for this call and is handed to the print path chosen by id.
    TextPrintablePages pages(printSourceOf(pane, printTitle(target.title)));
    QPrinter& printer = sessionPrinter();
    switch (id) {
    case cmd::FILE_PRINT: return printWithDialog(pages, target, printer);
    case cmd::FILE_PRINT_DIRECT: return printDirect(pages, target, printer);
    case cmd::FILE_PRINT_PREVIEW: return printPreview(pages, printer);
    // An id that is none of the three print commands prints nothing and returns false.
    default: return false;
    }
}

}  // namespace pleko
