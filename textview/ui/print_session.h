#pragma once
// Printing a document's pages: the session's one printer (the printer, paper, orientation and margins
// chosen stay for the next job), the print, direct print, preview and page setup commands, and a PDF
// written the safe way.
//
// Without an installed printer the print dialog offers a PDF file: the proposal is the document's path with
// ".pdf" for its extension ("無題.pdf" in the home folder for a document never saved), and the PDF's title is
// the file's name. The PDF is written to a temporary file in its folder and renamed over the target at the
// end, with the permission bits of the file it replaces (a new file's otherwise); a cancelled or failed
// job leaves an existing file as it was and says "%1 を印刷できませんでした。"
// (the file's or the printer's name). Cancel in a dialog prints nothing and says nothing.
#include <QString>
#include <functional>

class QPainter;
class QPrinter;

namespace pleko {

// The session's printer, made on first use and kept until the application ends.
QPrinter& sessionPrinter();
// True when the system has at least one printer.
bool printerInstalled();

// One document's pages as a job prints them: how many for a printer, and each page painted.
class PrintablePages {
public:
    virtual ~PrintablePages() = default;
    // Prepares the pages for the printer's page (again for every preview paint); false when nothing
    // can be printed (the message is shown by the job).
    virtual bool prepare(QPrinter& printer) = 0;
    virtual int pageCount() const = 0;
    // Paints page p; false ends the job ("data size over error" was shown).
    virtual bool paintPage(QPainter& painter, int p) = 0;
};

struct PrintTarget {
    QString title;   // the document's title ("" = never saved)
    QString path;    // the document's path ("" = never saved)
};

// The PDF a document's job proposes.
QString proposedPdfPath(const QString& documentPath);

// 57607: the print dialog, then the pages. False when cancelled or failed.
bool printWithDialog(PrintablePages& pages, const PrintTarget& target, QPrinter& printer);
// 57608: the pages on the default printer, no dialog; without a printer it says so and fails.
bool printDirect(PrintablePages& pages, const PrintTarget& target, QPrinter& printer);
// 57609: the preview, paginated anew on every paint. False when it could not be shown.
bool printPreview(PrintablePages& pages, QPrinter& printer);
// 57606: the page setup dialog on the session's printer.
bool pageSetup(QPrinter& printer);

// Writes the pages to the printer's PDF output file the safe way (a temporary file in its folder renamed
// over it). False, and an existing file as it was, when the file cannot be written or a page failed.
bool printToPdfFile(PrintablePages& pages, QPrinter& printer);

// Paints the pages (the printer's page range when one was chosen) onto the printer as it is set up.
// False when the painter could not start or a page failed.
bool paintPages(PrintablePages& pages, QPrinter& printer);

}  // namespace pleko
