#pragma once
// TextPrintJob: one print job of the text pane's item. The text is laid out in the job's own layout
// (PrintPages, textview/print_pages.h) with the pane's layout settings and fonts, and every page is built as
// a display list in printing mode with the pane's render hooks (emphasis, comments, search hits while
// shown; never the selection or the caret), then painted by a DisplayPainter without raster operations
// on the printer's painter, scaled from screen pixels to printer dots. Above the body the header (the
// document's title), below it the footer "Page %d/%d", both centred, in the pane's text font and colour.
//
// The job never touches the pane: its caret, top row and scroll stay as they were.
#include <QString>
#include <memory>

#include "editor/display/display_list.h"
#include "editor/display/render_hooks.h"
#include "editor/layout/screen_layout.h"
#include "platform/core/font_metrics.h"
#include "textview/print_pages.h"
#include "textview/ui/print_session.h"

class QPainter;
class QPagedPaintDevice;

namespace pleko {

class DisplayPainter;
class EditorView;
class ViewFonts;

class TextPrintJob {
public:
    // What a job prints. text and folds must outlive the job.
    struct Source {
        const TextSource* text = nullptr;
        LayoutSettings settings;
        plat::FontSpec font;
        const FoldView* folds = nullptr;
        RenderHooks hooks;          // the selection is ignored
        RenderOptions options;      // printing is set by the job
        QString title;              // the header
    };

    TextPrintJob(const Source& source, const PrinterPage& printer);
    ~TextPrintJob();
    TextPrintJob(const TextPrintJob&) = delete;
    TextPrintJob& operator=(const TextPrintJob&) = delete;

    // False when nothing can be printed (no resolution, no page, a page narrower than one character).
    bool valid() const { return pages_ && pages_->valid(); }
    int pageCount() const { return pages_ ? pages_->pageCount() : 0; }
    const PrintPageLayout& pageLayout() const { return page_; }

    // Paints page p (1-based) on a painter whose origin is the printable area's top left, in printer
    // dots. False when the page cannot be prepared.
    bool paintPage(QPainter& painter, int p);
    // The display list of the page painted last (tests look at it).
    const DisplayList& displayList() const noexcept { return list_; }
    static QString footerText(int page, int pages);

private:
    Source source_;
    PrintPageLayout page_;
    std::unique_ptr<plat::FontMetrics> textMetrics_;
    std::unique_ptr<plat::FontMetrics> lineNumberMetrics_;
    std::unique_ptr<PrintPages> pages_;
    std::unique_ptr<ViewFonts> fonts_;
    std::unique_ptr<DisplayPainter> painter_;
    DisplayList list_;
};

// The printer's page as the job needs it: resolution, printable rectangle and left margin in dots, and the
// screen's logical dpi (the primary screen's horizontal value).
PrinterPage printerPageOf(QPagedPaintDevice& device, int resolution);
int screenDpi();

// The job's source for the item a pane shows.
TextPrintJob::Source printSourceOf(const EditorView& pane, const QString& title);

// The header for a document: " name " with its title, "無題" when it has none.
QString printTitle(const QString& documentTitle);

// A text job's pages for the print commands: a new TextPrintJob for every printer page it is prepared
// for; a page that cannot be prepared says "data size over error" and ends the job.
class TextPrintablePages : public PrintablePages {
public:
    explicit TextPrintablePages(const TextPrintJob::Source& source) : source_(source) {}
    bool prepare(QPrinter& printer) override;
    int pageCount() const override { return job_ ? job_->pageCount() : 0; }
    bool paintPage(QPainter& painter, int p) override;

private:
    TextPrintJob::Source source_;
    std::unique_ptr<TextPrintJob> job_;
};

// The print commands of a text pane (57607, 57608, 57609) on the session's printer; false when the
// command did not print.
bool runTextPrintCommand(int id, const EditorView& pane, const PrintTarget& target);

}  // namespace pleko
