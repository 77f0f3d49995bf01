/*
 * Runs the session's print jobs on one shared QPrinter that keeps the user's settings between
 * jobs. printWithDialog and printDirect set that printer up and pass it to print, which sends
 * native output to paintPages and PDF output to printToPdfFile. printToPdfFile paints into a
 * hidden temporary file beside the target and renames it over the target only when every page
 * succeeded. paintPages has the PrintablePages prepare for the printer's page, limits the page
 * range and paints one printer page per page. printPreview and pageSetup only hand the printer to
 * a platform dialog.
 */
#include "textview/ui/print_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/message_box.h"
#include "platform/core/services.h"
#include "textview/ui/print_requests.h"

namespace pleko {

namespace {

// Made by sessionPrinter on first use and deleted by the post routine it registers; null before
// that call and after teardown.
QPrinter* printer_ = nullptr;

// Shows the failure message with name filling its %1 placeholder.
void failed(const QString& name) { plat::messageBox(QStringLiteral(u"%1 を印刷できませんでした。").arg(name)); }

// The name a failure message gives: the PDF file's, else the printer's, else the document's.
QString jobName(const QPrinter& printer, const PrintTarget& target) {
    // A PDF job with a file set is named by the file's last path component, e.g. /home/u/notes.pdf
    // gives notes.pdf.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return QFileInfo(printer.outputFileName()).fileName();
    if (!printer.printerName().isEmpty()) return printer.printerName();
    // An empty title falls back to the fixed untitled name.
    return target.title.isEmpty() ? QStringLiteral(u"無題") : target.title;
}

// The permission bits the PDF gets: those of the file it replaces, else a new file's.
mode_t pdfMode(const QString& target) {
    struct stat st {};
    // An existing target keeps its permission and special bits; the & 07777 drops the file-type
    // bits, so replacing a 0600 file yields a 0600 PDF.
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and at once restored to the
    // value returned.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A new file gets what creating with 0666 would give, e.g. umask 022 yields 0644.
    return 0666 & ~mask;
}

}  // namespace

bool printToPdfFile(PrintablePages& pages, QPrinter& printer) {
    const QString target = printer.outputFileName();
    const QFileInfo info(target);
    // The temporary sits in the target's folder so the final rename stays on one file system; for
    // notes.pdf the leading dot and the XXXXXX suffix give a hidden name such as
    // .notes.pdf.a1B2c3.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // Without this the QTemporaryFile destructor would delete the file the printer writes into.
    temp.setAutoRemove(false);
    if (!temp.open()) return false;
    const QString tempName = temp.fileName();
    // Only the reserved unique name is needed; the printer opens the path itself.
    temp.close();
    // The PDF's title is the target's file name, not the temporary one's.
    printer.setDocName(info.fileName());
    printer.setOutputFileName(tempName);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const bool ok = paintPages(pages, printer);
    // The target name is put back before the outcome is checked, so jobName names the real file on
    // failure and the next job proposes it again.
    printer.setOutputFileName(target);
    // pdfMode reads the target's mode before rename replaces it; chmod first means the file
    // appears under the target name already carrying those bits.
    if (ok && ::chmod(QFile::encodeName(tempName).constData(), pdfMode(target)) == 0 &&
        std::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(target).constData()) == 0) return true;
    // Any failure removes the temporary and leaves an existing target untouched.
    QFile::remove(tempName);
    return false;
}

namespace {

bool print(PrintablePages& pages, const PrintTarget& target, QPrinter& printer) {
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    // A PDF job with no file chosen fails without a message.
    if (pdf && printer.outputFileName().isEmpty()) return false;
    const bool ok = pdf ? printToPdfFile(pages, printer) : paintPages(pages, printer);
    if (!ok) failed(jobName(printer, target));
    return ok;
}

}  // namespace

QPrinter& sessionPrinter() {
    if (!printer_) {
        // HighResolution makes the printer work at the device's full resolution.
        printer_ = new QPrinter(QPrinter::HighResolution);
        // The printer goes with the application (a static would outlive it).
        qAddPostRoutine([] {
            delete printer_;
            // Nulling the pointer lets a call after teardown build a new printer instead of
            // returning a deleted one.
            printer_ = nullptr;
        });
    }
    return *printer_;
}

bool printerInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

QString proposedPdfPath(const QString& documentPath) {
    if (documentPath.isEmpty()) return QDir::home().filePath(QStringLiteral(u"無題.pdf"));
    const QFileInfo info(documentPath);
    // completeBaseName drops only the last suffix, so /docs/a.b.txt proposes /docs/a.b.pdf.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

bool paintPages(PrintablePages& pages, QPrinter& printer) {
    // prepare must come first: pageCount reflects the layout it made for this printer's page.
    if (!pages.prepare(printer)) return false;
    int first = 1;
    int last = pages.pageCount();
    // A range applies only when chosen with a from-page above 0; a to-page of 0 means the last
    // page. E.g. 12 pages with range 3 to 20 paint 3..12, while 15 to 20 gives first 15 > last 12.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // Also fails a document with zero pages.
    if (first > last) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int p = first; p <= last; ++p) {
        // newPage separates pages, so it runs before each page but the first.
        if (p > first && !printer.newPage()) {
            // The painter is ended on every exit so the printer is not left with an active
            // painter.
            painter.end();
            return false;
        }
        if (!pages.paintPage(painter, p)) {
            painter.end();
            return false;
        }
    }
    // The result of end decides the job's success, and for a PDF whether the temporary is renamed.
    return painter.end();
}

bool printWithDialog(PrintablePages& pages, const PrintTarget& target, QPrinter& printer) {
    if (!printerInstalled()) {
        // The file proposed is this document's, whatever the last job wrote.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(proposedPdfPath(target.path));
    }
    // Pages are prepared before the dialog so it gets the real page count; a failure is reported
    // and no dialog appears.
    if (!pages.prepare(printer)) {
        failed(jobName(printer, target));
        return false;
    }
    PrintRequest request;
    request.printer = &printer;
    request.pageCount = pages.pageCount();
    // A cancelled dialog returns false with no message.
    if (!plat::runDialog(request)) return false;
    return print(pages, target, printer);
}

bool printDirect(PrintablePages& pages, const PrintTarget& target, QPrinter& printer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer there is no printer name yet, so the failure names the document.
    if (info.isNull()) {
        failed(target.title.isEmpty() ? QStringLiteral(u"無題") : target.title);
        return false;
    }
    // Native output even when the last job wrote a PDF, and AllPages drops any range left from the
    // dialog.
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(info.printerName());
    printer.setPrintRange(QPrinter::AllPages);
    return print(pages, target, printer);
}

bool printPreview(PrintablePages& pages, QPrinter& printer) {
    PrintPreviewRequest request;
    request.printer = &printer;
    // Each preview paint goes through paintPages, which calls prepare again, so the preview
    // repaginates every time.
    request.paint = [&pages](QPrinter& p) { paintPages(pages, p); };
    return plat::runDialog(request);
}

bool pageSetup(QPrinter& printer) {
    PageSetupRequest request;
    request.printer = &printer;
    return plat::runDialog(request);
}

}  // namespace pleko
