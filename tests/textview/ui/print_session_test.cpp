// The print commands of the text pane on the session's printer, without a printer installed: the print
// dialog's PDF proposal, the PDF written whole or not at all, Cancel in every dialog, the direct print's
// failure, the preview painting anew and leaving the pane alone, and the page setup kept for the next job.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "editor/ui/editor_view.h"
#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"
#include "resources/command_ids.h"
#include "storage/line_buffer.h"
#include "textview/ui/print_requests.h"
#include "textview/ui/print_session.h"
#include "textview/ui/text_print_job.h"

namespace pleko {
namespace {

// Returns an empty array when the file cannot be opened, so a missing PDF matches no expected
// content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool havePdfInfo() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

// Waits up to 30 seconds and returns whatever the tool wrote to standard output, which is empty if
// it could not run.
QString pdfInfo(const QString& path) {
    QProcess proc;
    proc.start(QStringLiteral("pdfinfo"), {path});
    proc.waitForFinished(30000);
    return QString::fromUtf8(proc.readAllStandardOutput());
}

int pdfPages(const QString& path) {
    // Without poppler: count the page objects Qt writes.
    if (!havePdfInfo()) return static_cast<int>(readAll(path).count("/Type /Page\n"));
    const QString out = pdfInfo(path);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    // Returns -1 when no "Pages:" line is printed, which never equals a real page count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every test is skipped when a printer is installed, because the tests expect output to go to PDF
// and the direct print to fail.
class PrintSessionTest : public plat::testing::ServicesFixture {
protected:
    void SetUp() override {
        if (printerInstalled()) GTEST_SKIP() << "a printer is installed";
        std::string text = "title";
        for (int i = 1; i <= 150; ++i) text += "\nline " + std::to_string(i);
        buffer.readBytes(text);
        pane.resize(400, 300);
        pane.model().setBuffer(&buffer);
        // The top row and the caret are moved away from their defaults, so the preview test's
        // check that both stay unchanged means something.
        pane.model().setTopRow(20);
        pane.model().command([](EditEngine& e) {
            e.setCaret({1, 30});
            return true;
        });
        // The session printer outlives each test, so its size, orientation and range are reset
        // here; otherwise the A6 set in the page setup test would carry over.
        sessionPrinter().setPageSize(QPageSize(QPageSize::A4));
        sessionPrinter().setPageOrientation(QPageLayout::Portrait);
        sessionPrinter().setPrintRange(QPrinter::AllPages);
    }
    bool print(int id) { return runTextPrintCommand(id, pane, {QStringLiteral("doc.plk"), docPath()}); }
    QString docPath() const { return dir.filePath(QStringLiteral("doc.plk")); }
    QString pdfPath() const { return dir.filePath(QStringLiteral("doc.pdf")); }
    // Hidden files are listed too, so a leftover temporary file would show up in the folder
    // checks.
    QStringList folderEntries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    LineBuffer buffer;
    EditorView pane;
};

TEST_F(PrintSessionTest, PrintDialogWritesThePdfProposedBesideTheDocument) {
    int pagesOffered = 0;
    services.prompt.expectDialog<PrintRequest>(plat::DIALOG_PRINT, [&](PrintRequest& r) {
        EXPECT_EQ(r.printer, &sessionPrinter());
        EXPECT_EQ(r.printer->outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(r.printer->outputFileName(), pdfPath());
        pagesOffered = r.pageCount;
        return true;
    });
    EXPECT_TRUE(print(cmd::FILE_PRINT));
    EXPECT_GE(pagesOffered, 2);
    // The written PDF must have exactly the number of pages the print dialog was offered.
    EXPECT_EQ(pdfPages(pdfPath()), pagesOffered);
    // The PDF's title is the file's name.
    if (havePdfInfo()) EXPECT_TRUE(pdfInfo(pdfPath()).contains(QRegularExpression(QStringLiteral("Title:\\s+doc.pdf\\n"))));
    // Only the PDF is in the folder: no temporary file is left, and the document path itself is
    // never written.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("doc.pdf")});
    // A new file's permissions, not the temporary file's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pdfPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    // Printing again keeps the bits the file has.
    ASSERT_EQ(::chmod(QFile::encodeName(pdfPath()).constData(), 0640), 0);
    services.prompt.expectDialog<PrintRequest>(plat::DIALOG_PRINT, [](PrintRequest&) { return true; });
    EXPECT_TRUE(print(cmd::FILE_PRINT));
    ASSERT_EQ(::stat(QFile::encodeName(pdfPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(PrintSessionTest, CancelLeavesAnOldPdfAndSaysNothing) {
    QFile old(pdfPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    services.prompt.expectDialog<PrintRequest>(plat::DIALOG_PRINT, [](PrintRequest&) { return false; });
    EXPECT_FALSE(print(cmd::FILE_PRINT));
    // A cancelled dialog leaves the existing file's bytes untouched and shows no message.
    EXPECT_EQ(readAll(pdfPath()), QByteArray("old"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("doc.pdf")});
    EXPECT_TRUE(services.prompt.texts().isEmpty());
}

TEST_F(PrintSessionTest, PdfInAMissingFolderFailsWithTheMessage) {
    const QString target = dir.filePath(QStringLiteral("missing/out.pdf"));
    services.prompt.expectDialog<PrintRequest>(plat::DIALOG_PRINT, [&](PrintRequest& r) {
        // The dialog points the output into a subfolder that does not exist; the failure message
        // names only the file, and nothing is created.
        r.printer->setOutputFileName(target);
        return true;
    });
    services.prompt.expectExact(QStringLiteral(u"out.pdf を印刷できませんでした。"), plat::IDOK);
    EXPECT_FALSE(print(cmd::FILE_PRINT));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PrintSessionTest, DirectPrintWithoutAPrinterSaysSoAndFails) {
    services.prompt.expectExact(QStringLiteral(u"doc.plk を印刷できませんでした。"), plat::IDOK);
    // The message names the document rather than a PDF, and nothing is written to the folder.
    EXPECT_FALSE(print(cmd::FILE_PRINT_DIRECT));
    EXPECT_EQ(folderEntries(), QStringList());
}

TEST_F(PrintSessionTest, PreviewPaginatesAnewAndLeavesThePane) {
    const TextPosition top = pane.model().layout().top();
    const TextPosition caret = pane.model().engine()->caret();
    int portrait = 0;
    int landscape = 0;
    // Both paints run on the same printer inside one preview request: first portrait, then
    // landscape after the orientation changes.
    services.prompt.expectDialog<PrintPreviewRequest>(DIALOG_PRINT_PREVIEW, [&](PrintPreviewRequest& r) {
        QPrinter& printer = *r.printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("portrait.pdf")));
        r.paint(printer);
        portrait = pdfPages(printer.outputFileName());
        // The preview's own page setup turns the paper: fewer rows a page, more pages.
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setOutputFileName(dir.filePath(QStringLiteral("landscape.pdf")));
        r.paint(printer);
        landscape = pdfPages(printer.outputFileName());
        return true;
    });
    EXPECT_TRUE(print(cmd::FILE_PRINT_PREVIEW));
    EXPECT_GE(portrait, 2);
    EXPECT_GT(landscape, portrait);
    // Painting for the preview must leave the pane's top row and caret as they were.
    EXPECT_EQ(pane.model().layout().top(), top);
    EXPECT_EQ(pane.model().engine()->caret(), caret);
}

TEST_F(PrintSessionTest, PageSetupStaysForTheNextJob) {
    services.prompt.expectDialog<PageSetupRequest>(DIALOG_PAGE_SETUP, [](PageSetupRequest& r) {
        r.printer->setPageSize(QPageSize(QPageSize::A6));
        return true;
    });
    EXPECT_TRUE(pageSetup(sessionPrinter()));
    int a6Pages = 0;
    services.prompt.expectDialog<PrintRequest>(plat::DIALOG_PRINT, [&](PrintRequest& r) {
        // The A6 size set in the page setup is still on the session printer when the next print
        // dialog opens.
        EXPECT_EQ(r.printer->pageLayout().pageSize().id(), QPageSize::A6);
        a6Pages = r.pageCount;
        return true;
    });
    EXPECT_TRUE(print(cmd::FILE_PRINT));
    EXPECT_EQ(pdfPages(pdfPath()), a6Pages);
    services.prompt.expectDialog<PageSetupRequest>(DIALOG_PAGE_SETUP, [](PageSetupRequest&) { return false; });
    // Cancelling the page setup makes `pageSetup` return false.
    EXPECT_FALSE(pageSetup(sessionPrinter()));
}

TEST(ProposedPdfPathTest, DocumentPathWithPdfExtension) {
    // Only the last extension is replaced, a name without an extension gets ".pdf" added, and an
    // empty path falls back to 無題.pdf in the home directory.
    EXPECT_EQ(proposedPdfPath(QStringLiteral("/a/b/memo.plk")), QStringLiteral("/a/b/memo.pdf"));
    EXPECT_EQ(proposedPdfPath(QStringLiteral("/a/b/memo.v2.plk")), QStringLiteral("/a/b/memo.v2.pdf"));
    EXPECT_EQ(proposedPdfPath(QStringLiteral(u"/a/😀 メモ")), QStringLiteral(u"/a/😀 メモ.pdf"));
    EXPECT_EQ(proposedPdfPath(QString()), QDir::home().filePath(QStringLiteral(u"無題.pdf")));
}

}  // namespace
}  // namespace pleko
