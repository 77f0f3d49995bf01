/*
 * Runs the pleko binary's headless commands (--version, --help, --check, --items, --save-copy,
 * --find) in the test's own process through runHeadless, which captures stdout and stderr and
 * reports -1 when the arguments are not a headless command. The fixture writes each input as raw
 * bytes into a temporary directory, so line ends, NUL bytes and CP932 bytes reach the reader
 * exactly as given. The exit codes follow one scheme across the commands: 0 for success, 1 when a
 * problem is found in the document or find has no hits, and 2 for a usage error or a file that
 * cannot be opened.
 */
#include "app/headless.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "platform/testing/test_services.h"
#include "tests/app/headless_run.h"

namespace pleko {
namespace {

using Outcome = test::HeadlessOutcome;

class HeadlessTest : public ::testing::Test {
protected:
    // Truncate ensures that rows reusing one name, such as bad.plk, see only their own bytes. The
    // function returns the path it wrote.
    QString file(const QString& name, const std::string& bytes) {
        QString path = dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    std::string read(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as "<missing>", so a missing output shows up clearly
        // in the failure message instead of comparing as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    Outcome run(const QStringList& args) { return test::runHeadless(args); }

    plat::testing::TestServices services;
    QTemporaryDir dir;
};

// This file has 8 CRLF-terminated lines plus the empty last line, so --check counts 9 lines. Lines
// holding a tab (after an optional depth digit) end an item, so there are 4 items, and "0 1 " is
// the one link line.
const std::string EXAMPLE = "Plan\r\nfirst idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n1\t\r\n0 1 \r\n";

TEST_F(HeadlessTest, VersionAndHelpExitZero) {
    EXPECT_EQ(run({"--version"}).code, 0);
    Outcome help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--save-copy FILE OUT"), std::string::npos);
    // With no option, or with only a file name, the arguments are not headless and no code is
    // returned. --check without a file is a usage error.
    EXPECT_FALSE(runHeadlessCommand({"pleko"}).has_value());
    EXPECT_FALSE(runHeadlessCommand({"pleko", "/some/file.plk"}).has_value());
    EXPECT_EQ(run({"--check"}).code, 2);
}

TEST_F(HeadlessTest, CheckReportsTheDocument) {
    Outcome r = run({"--check", file("ex.plk", EXAMPLE)});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "lines: 9\nitems: 4\nmax depth: 1\nlinks: 1\nunresolved links: 0\n");
}

TEST_F(HeadlessTest, BadInputGivesACleanReport) {
    struct Row {
        const char* name;
        std::string bytes;
        int code;
        const char* expected;  // a part of the output
    } rows[] = {
        {"empty file", "", 0, "lines: 1\nitems: 1\n"},
        {"CR only", "A\r\t\rB\r", 0, "lines: 4\nitems: 2\n"},
        {"LF only", "A\n\t\nB", 0, "lines: 3\nitems: 2\n"},
        {"NUL and byte 26 inside lines", std::string("a\0b\x1a" "c\r\n", 7), 0, "lines: 3\nitems: 1\n"},
        {"lone lead byte at line end and file end", "a\x81\r\n\t\r\n\x82", 0, "lines: 3\nitems: 2\n"},
        {"not CP932", "\x80\xa0\xfd\xff\r\n", 0, "items: 1\n"},
        // The depth reported is the one the tree places the item at, as --items lists it.
        {"huge depth digits", "A\r\n99999999999999999999\t\r\nB\r\n", 1,
         "max depth: 1\n"
         "links: 0\nunresolved links: 0\n"
         "problem: node info line Error ! (MakeTree) node_nw = 2147483647, node = 1, n = 1\n"},
        {"depth jump", "A\r\n1\t\r\nB\r\n5\t\r\nC\r\n", 1, "problem: node info line Error ! (MakeTree) node_nw = 6, node = 2, n = 3\n"},
        {"depth 0 after deep items", "A\r\n1\t\r\nB\r\n2\t\r\nC\r\n\t\r\nD\r\n", 0, "items: 4\nmax depth: 2\n"},
        {"two node info lines in a row", "A\r\n\t\r\n\t\r\nB\r\n", 1, "problem: data Error ***** n = 2, n1 = 2, n2 = 1\n"},
        {"link out of range", "A\r\n\t\r\n40 41 \r\n", 1,
         "unresolved links: 1\nproblem: Can't find link source Item (SetAllLinkNodeItem), pt.x = 40, i = 0\n"},
        {"link to itself", "A\r\n\t\r\n2 2 \r\n", 1, "unresolved links: 1\nproblem: Link Data ERROR 2"},
        {"link to a node info line", "A\r\n\t\r\nB\r\n\t\r\n1 1 \r\n", 1, "unresolved links: 1\n"},
        {"a title ending with a space is text", "A\r\n\t\r\nHello world \r\n", 0, "links: 0\n"},
    };
    // Each row rewrites bad.plk, and its expected text only has to appear somewhere in the report.
    // For example, "depth jump" goes from depth 1 straight to 5, so a problem line is printed and
    // the exit code is 1.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Outcome r = run({"--check", file("bad.plk", row.bytes)});
        EXPECT_EQ(r.code, row.code) << r.out;
        EXPECT_NE(r.out.find(row.expected), std::string::npos) << r.out;
    }
}

TEST_F(HeadlessTest, LargeAndManyAreFine) {
    std::string longLine(5 * 1024 * 1024, 'x');
    Outcome r = run({"--check", file("long.plk", longLine)});
    EXPECT_EQ(r.code, 0);
    // A single 5 MiB line with no line end still counts as one line and one item. The first 18
    // characters are exactly those two count lines.
    EXPECT_EQ(r.out.substr(0, 18), "lines: 1\nitems: 1\n");

    // The editor builds at most 65,530 items and says so.
    std::string many;
    // Every item after the first is preceded by a separator line, giving 70000 + 69999 + the empty
    // last line = 140000 lines. That is the lnmx the problem reports, while the item count stops
    // at 65530.
    for (int k = 0; k < 70000; ++k) many += (k ? "\t\r\nitem " : "item ") + std::to_string(k) + "\r\n";
    r = run({"--check", file("many.plk", many)});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("items: 65530\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("problem: Data Size Over ERROR (MakeTree), lnmx = 140000\n"), std::string::npos) << r.out;
}

TEST_F(HeadlessTest, CheckShowsWhatTheTreeBuildShows) {
    // Several link errors are one message, as the editor shows them.
    Outcome r = run({"--check", file("links.plk", "A\r\n\t\r\n9 9 \r\n\t\r\n2 2 \r\n\t\r\n4 4 \r\n")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              "lines: 8\nitems: 4\nmax depth: 0\nlinks: 3\nunresolved links: 3\n"
              "problem: Can't find link source Item (SetAllLinkNodeItem), pt.x = 9, i = 0 (and 2 more)\n");
    // A link to a link shows its final source; both lines follow their sources.
    const QString in = file("chain.plk", "X\r\n1\t\r\nY\r\n\t\r\n0 0 \r\n\t\r\n4 4 \r\n");
    const QString out = dir.path() + "/chain.out";
    r = run({"--save-copy", in, out});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read(out), "X\r\n1\t\r\nY\r\n\t\r\n0 2 \r\n\t\r\n4 4 \r\n");
}

TEST_F(HeadlessTest, FilesThatCannotBeOpened) {
    QDir(dir.path()).mkdir("folder.plk");
    // A missing path and a directory both give exit code 2 from every command, and --check names
    // which of the two it was.
    for (const QString& path : {dir.path() + "/missing.plk", dir.path() + "/folder.plk"}) {
        Outcome r = run({"--check", path});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "problem: " + path.toStdString() + " を開けませんでした。 " +
                             (path.endsWith("missing.plk") ? "ファイルが存在しません。" : "フォルダです。ファイルを指定してください。") + "\n");
        EXPECT_EQ(run({"--items", path}).code, 2);
        EXPECT_EQ(run({"--save-copy", path, dir.path() + "/out.plk"}).code, 2);
    }
    // The failed save-copy creates no output, and checking the missing file does not create it.
    EXPECT_FALSE(QFile::exists(dir.path() + "/out.plk"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing.plk"));
}

TEST_F(HeadlessTest, ItemsListsEveryRecord) {
    // The titles include a tab and a backslash, an empty line, and a last title given as CP932
    // bytes.
    const std::string bytes = "Plan\r\nfirst\r\n\t\r\nTab\there \\ back\r\n1\t\r\n\r\n1\t\r\n0 1 \r\n\t\r\n\x93\xfa\x96\x7b\r\n";
    Outcome r = run({"--items", file("items.plk", bytes)});
    EXPECT_EQ(r.code, 0);
    // The columns are index, depth, first line, line count and title. Tab and backslash are
    // escaped, an empty title is printed as Untitled, and CP932 is printed as UTF-8. A depth line
    // such as "1\t" sets the depth of the item that follows it.
    EXPECT_EQ(r.out,
              "0\t0\t0\t2\tPlan\n"
              "1\t0\t3\t1\tTab\\there \\\\ back\n"
              "2\t1\t5\t1\tUntitled\n"
              "3\t1\t7\t1\t0 1 \n"
              "4\t0\t9\t1\t日本\n");
}

TEST_F(HeadlessTest, SaveCopyWritesWhatSaveWrites) {
    // LF line ends, and a link line whose last number lags behind its source.
    const QString in = file("in.plk", "Plan\nfirst\n\t\n0 0 \n");
    const QString out = dir.path() + "/copy.bin";
    Outcome r = run({"--save-copy", in, out});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read(out), "Plan\r\nfirst\r\n\t\r\n0 1 \r\n");
    EXPECT_EQ(read(in), "Plan\nfirst\n\t\n0 0 \n");  // the input is never written
    // The copy goes to exactly the name given: no .plk file appears beside it.
    EXPECT_FALSE(QFile::exists(dir.path() + "/copy.plk"));
    EXPECT_EQ(run({"--save-copy", in, dir.path() + "/no/such/dir/x"}).code, 2);
}

}  // namespace
}  // namespace pleko

namespace pleko {
namespace {

// Plan (its body and title hold "zq"), Tasks with Buy and a link to Plan, Last ("ZQ" in upper case).
// Tree indexes: 0 Plan, 1 Tasks, 2 Buy, 3 the link item, 4 Last.
const std::string FIND_EXAMPLE =
    "Plan zq\r\nzq idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n1\t\r\n0 1 \r\n\t\r\nLast\r\nZQ zqx\r\n";

TEST_F(HeadlessTest, FindListsTheHitsRepeatedSearchesSelect) {
    const QString path = file("find.plk", FIND_EXAMPLE);
    Outcome r = run({"--find", "zq", path});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "0\t0\t5\t2\n0\t1\t0\t2\n");
    r = run({"--find", "--links", "zq", path});  // the link item shows Plan's text
    EXPECT_EQ(r.out, "0\t0\t5\t2\n0\t1\t0\t2\n3\t0\t5\t2\n3\t1\t0\t2\n");
    r = run({"--find", "--ignore-case", "--up", "zq", path});
    EXPECT_EQ(r.out, "4\t1\t0\t2\n0\t1\t0\t2\n0\t0\t5\t2\n");
    r = run({"--find", "--string", "--ignore-case", "--max", "2", "zq", path});
    EXPECT_EQ(r.out, "0\t0\t5\t2\n0\t1\t0\t2\n");
    r = run({"--find", "--title", "zq", path});
    EXPECT_EQ(r.out, "0\t0\t5\t2\n");
    r = run({"--find", "--string", "--up", "zq", path});
    EXPECT_EQ(r.out, "4\t1\t3\t2\n0\t1\t0\t2\n0\t0\t5\t2\n");
}

// No hits exit with 1, including a pattern that has no code page 932 form. A missing file, a
// missing argument, a non-numeric --max and an unknown option all exit with 2.
TEST_F(HeadlessTest, FindExitCodes) {
    const QString path = file("find.plk", FIND_EXAMPLE);
    EXPECT_EQ(run({"--find", "none", path}).code, 1);
    EXPECT_EQ(run({"--find", "\U0001F600", path}).code, 1);  // no code page 932 character: nothing found
    EXPECT_EQ(run({"--find", "zq", dir.path() + "/missing.plk"}).code, 2);
    EXPECT_EQ(run({"--find", "zq"}).code, 2);
    EXPECT_EQ(run({"--find", "--max", "x", "zq", path}).code, 2);
    EXPECT_EQ(run({"--find", "--bogus", "zq", path}).code, 2);
}

}  // namespace
}  // namespace pleko
