/*
 * Prints one item of a document without a display, either into an A4 PDF or to the default
 * printer. parse turns the words into the file, the output, an optional item index and layout
 * settings. PrintSetup opens the document as --check does, loads the chosen item into the edit
 * buffer, creates an offscreen QApplication when none exists, and routes prompts to a collector.
 * Both commands build TextPrintablePages from the setup's source, which points at the setup's
 * text, so the setup must outlive the printing.
 */
#include "app/print_pdf_command.h"

#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/document_check.h"
#include "editor/layout/line_buffer_text.h"
#include "editor/pane_fonts.h"
#include "platform/core/services.h"
#include "textview/ui/text_print_job.h"

namespace pleko {

namespace {

struct PrintPdfArguments {
    QString path;
    QString out;
    int item = -1;  // -1: the item the editor would show
    LayoutSettings settings;
};

int fail(const char* message) {
    std::fprintf(stderr, "pleko: %s (see pleko --help)\n", message);
    return 2;
}

std::optional<PrintPdfArguments> parse(const QStringList& words) {
    PrintPdfArguments a;
    QStringList plain;
    for (int i = 0; i < words.size(); ++i) {
        const QString& w = words.at(i);
        bool ok = true;
        // An option given last without its value falls through to the "--" branch, which fails the
        // parse.
        if (w == QLatin1String("--item") && i + 1 < words.size()) {
            a.item = words.at(++i).toInt(&ok);
            if (!ok || a.item < 0) return std::nullopt;
        } else if (w == QLatin1String("--wrap") && i + 1 < words.size()) {
            const QString v = words.at(++i);
            if (v == QLatin1String("edge")) {
                a.settings.wrapAtEdge = true;
            } else {
                const int column = v.toInt(&ok);
                if (!ok || column < 0) return std::nullopt;
                // Column 0 means no wrap column: "--wrap 0" turns column wrapping off, and "--wrap
                // 72" sets the wrap column to 72.
                a.settings.wrapColumn = column == 0 ? NO_WRAP_COLUMN : column;
            }
        } else if (w.startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else {
            plain << w;
        }
    }
    // Exactly two plain words, the file first and then the output.
    if (plain.size() != 2) return std::nullopt;
    a.path = plain.at(0);
    a.out = plain.at(1);
    return a;
}

void printProblems(const QStringList& messages) {
    int shown = 0;
    // Taken by value so each message can be flattened in place; it uses the same flattening and
    // cap as the other headless reports, always on stdout.
    for (QString m : messages) {
        if (shown++ == MAX_REPORTED_PROBLEMS) break;
        m.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
        m.replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::printf("problem: %s\n", m.toUtf8().constData());
    }
}

// What both print commands do before printing: the document opened as --check opens it, the item loaded
// into the edit buffer, a GUI application on the offscreen platform (drawing needs one, a display not)
// and the job's messages collected.
class PrintSetup {
public:
    // 0 when ready; otherwise the exit code (the reason was printed).
    int open(const QString& path, int item) {
        check_ = checkDocumentFile(path);
        if (!check_.opened) {
            printProblems(check_.messages);
            return check_.exitCode();
        }
        Document& doc = *check_.result.document;
        // Without --item, the document's current item is used; a negative current item becomes
        // item 0.
        item = item >= 0 ? item : std::max(0, doc.currentItem());
        // Exit 2 when the item does not exist, e.g. --item 5 on a document of 5 items, whose
        // indices are 0 to 4.
        if (item >= doc.itemCount()) return fail("--item is out of range");
        if (!QCoreApplication::instance()) {
            // Setting the variable before the constructor makes the new application use the
            // offscreen platform.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // Static because QApplication keeps references to argc and argv while it exists.
            static int argc = 1;
            static char name[] = "pleko";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QApplication>(argc, argv);
        }
        services_ = plat::installedServices();
        // A copy of the installed services with only the prompt swapped for the collector, whose
        // texts are later reported as messages.
        services_.prompt = &collector_;
        guard_.emplace(services_);
        doc.loadItemText(item, true, true);
        // The text view is built over the edit buffer only after the item has been loaded into it.
        text_ = std::make_unique<LineBufferText>(doc.editBuffer());
        tabWidth_ = doc.editBuffer().tabWidth();
        return 0;
    }
    TextPrintJob::Source source(const LayoutSettings& settings) const {
        const Document& doc = *check_.result.document;
        TextPrintJob::Source s;
        s.text = text_.get();
        s.settings = settings;
        // The buffer's tab width overrides whatever the caller's settings held.
        s.settings.tabWidth = tabWidth_;
        s.font = defaultTextFont();
        s.title = printTitle(doc.title().trimmed());
        return s;
    }
    PrintTarget target() const {
        const Document& doc = *check_.result.document;
        return {doc.title().trimmed(), doc.pathName()};
    }
    // The file's messages, then the job's.
    QStringList messages() const { return check_.messages + collector_.texts; }

private:
    // Members are destroyed in reverse order, so text_ and guard_ go before services_, collector_
    // and app_.
    DocumentCheck check_;
    std::unique_ptr<QApplication> app_;
    MessageCollector collector_;
    plat::Services services_;
    std::optional<plat::ServicesOverride> guard_;
    std::unique_ptr<LineBufferText> text_;
    int tabWidth_ = 4;
};

}  // namespace

int runPrintPdfCommand(const QStringList& words) {
    const std::optional<PrintPdfArguments> args = parse(words);
    // Any parse failure gives one usage line and exit 2.
    if (!args) return fail("usage: --print-pdf FILE OUT [--item N] [--wrap edge|COLUMN]");
    PrintSetup setup;
    if (const int rc = setup.open(args->path, args->item)) return rc;
    TextPrintablePages pages(setup.source(args->settings));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setOutputFileName(args->out);
    const bool written = printToPdfFile(pages, printer);
    // The page count is printed only for a written file, before the problem lines.
    if (written) std::printf("pages: %d\n", pages.pageCount());
    const QStringList messages = setup.messages();
    printProblems(messages);
    if (!written) {
        std::fprintf(stderr, "pleko: cannot write %s\n", args->out.toLocal8Bit().constData());
        return 2;
    }
    // Messages from the file or from the job turn a written PDF's exit code into 1.
    return messages.isEmpty() ? 0 : 1;
}

int runPrintCommand(const QString& path) {
    PrintSetup setup;
    if (const int rc = setup.open(path, -1)) return rc;
    // Default layout settings, since the direct print takes no --item or --wrap.
    TextPrintablePages pages(setup.source(LayoutSettings{}));
    QPrinter printer(QPrinter::HighResolution);
    const bool printed = printDirect(pages, setup.target(), printer);
    // Here messages go to stderr, each prefixed "pleko: ", rather than as "problem:" lines.
    for (const QString& m : setup.messages()) std::fprintf(stderr, "pleko: %s\n", m.toUtf8().constData());
    // The exit code depends only on the print: 0 printed, 1 failed, whatever messages there were.
    return printed ? 0 : 1;
}

}  // namespace pleko
