// pleko --print-pdf and pleko -p, run in the test's process (its application stands in for the one the
// command makes): pages and problems reported, exit codes, --item and --wrap, and nothing written when
// the output or the input is bad.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "platform/testing/test_services.h"
#include "tests/app/headless_run.h"

namespace pleko {
namespace {

using Outcome = test::HeadlessOutcome;

class PrintPdfCommandTest : public ::testing::Test {
protected:
    QString file(const QString& name, const std::string& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    Outcome run(const QStringList& args) { return test::runHeadless(args); }
    // This runs pdftotext with "-" as the output, so the text arrives on stdout. It waits up to 30
    // s, and if the tool is absent it returns an empty string.
    static QString pdfText(const QString& path) {
        QProcess proc;
        proc.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        proc.waitForFinished(30000);
        return QString::fromUtf8(proc.readAllStandardOutput());
    }
    // The PDF text checks run only where pdftotext is installed. Elsewhere the tests stop after
    // checking the exit code and the reported page count.
    static bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

    plat::testing::TestServices services;
    QTemporaryDir dir;
};

// Item 0 "Plan" of two lines, item 1 "Long" of 120 numbered lines.
std::string outline() {
    // 120 numbered rows make item 1 too long for one page, while item 0 stays short.
    std::string text = "Plan\r\nfirst idea\r\n\t\r\nLong\r\n";
    for (int i = 1; i <= 120; ++i) text += "row " + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(PrintPdfCommandTest, PrintsTheItemAndReportsItsPages) {
    const QString in = file(QStringLiteral("doc.plk"), outline());
    const QString out = dir.filePath(QStringLiteral("doc.pdf"));
    // Without --item, the run prints item 0, which fits on one page.
    Outcome first = run({"--print-pdf", in, out});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "pages: 1\n");
    Outcome item = run({"--print-pdf", in, out, "--item", "1"});
    EXPECT_EQ(item.code, 0) << item.err;
    // The page count is parsed from stdout, so the footer can then be checked as "Page N/N" using
    // the same N.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^pages: (\\d+)\\n$")).match(QString::fromStdString(item.out));
    ASSERT_TRUE(m.hasMatch()) << item.out;
    EXPECT_GE(m.captured(1).toInt(), 2);
    if (!havePoppler()) return;
    const QString text = pdfText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("row 120")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1/%1").arg(m.captured(1))));
}

TEST_F(PrintPdfCommandTest, EdgeWrappingPrintsALongLineWhole) {
    // S and E mark the ends of a 3000-character line, so losing either end of the wrapped line
    // shows up in the test.
    const std::string line = "S" + std::string(2998, 'x') + "E";
    const QString in = file(QStringLiteral("wide.plk"), line + "\r\n");
    const QString out = dir.filePath(QStringLiteral("wide.pdf"));
    Outcome r = run({"--print-pdf", in, out, "--wrap", "edge"});
    ASSERT_EQ(r.code, 0) << r.err;
    if (!havePoppler()) return;
    QString text = pdfText(out);
    // Footers and all whitespace are stripped before counting, so the breaks that wrapping adds do
    // not hide any x.
    text.remove(QRegularExpression(QStringLiteral("Page \\d+/\\d+|\\s")));
    EXPECT_EQ(text.count(QLatin1Char('x')), 2998);
    EXPECT_TRUE(text.contains(QLatin1Char('S')) && text.contains(QLatin1Char('E')));
}

TEST_F(PrintPdfCommandTest, BadInputsWriteNothing) {
    const QString in = file(QStringLiteral("doc.plk"), outline());
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    struct Row {
        const char* name;
        QStringList args;
        int code;
    } rows[] = {
        {"missing file", {"--print-pdf", dir.filePath(QStringLiteral("none.plk")), out}, 2},
        {"item out of range", {"--print-pdf", in, out, "--item", "9"}, 2},
        {"bad wrap", {"--print-pdf", in, out, "--wrap", "wide"}, 2},
        {"no output", {"--print-pdf", in}, 2},
        {"output folder missing", {"--print-pdf", in, dir.filePath(QStringLiteral("no/such/out.pdf"))}, 2},
    };
    // Every bad row must exit with 2 and leave out.pdf absent.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run(row.args).code, row.code);
        EXPECT_FALSE(QFile::exists(out));
    }
    // No other file with ".pdf" in its name may remain in the directory either, so a partial or
    // temporary output left by any row fails the test.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pdf")).isEmpty());
    EXPECT_NE(run({"--help"}).out.find("--print-pdf FILE OUT"), std::string::npos);
}

TEST_F(PrintPdfCommandTest, PrintWithoutAPrinterFails) {
    // With a default printer present, the print could succeed, so the failure path is only checked
    // on machines without one.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    const QString in = file(QStringLiteral("doc.plk"), outline());
    Outcome r = run({"-p", in});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("を印刷できませんでした。"), std::string::npos) << r.err;
    // A missing input gives exit code 2, not the exit code 1 of a failed print.
    EXPECT_EQ(run({"--print", dir.filePath(QStringLiteral("none.plk"))}).code, 2);
}

}  // namespace
}  // namespace pleko
