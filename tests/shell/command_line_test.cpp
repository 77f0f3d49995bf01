/*
 * Tests parseCommandLine, which maps the arguments to a new-document, open or print action with
 * its paths and an error text, and withoutToolkitOptions, which removes the GUI toolkit's own
 * options before that parse. It also covers the version parts and the window caption texts.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "shell/version.h"

namespace pleko {

// Shows the action as its number, the paths joined by |, and the error, whenever a CommandLine
// appears in a failure message.
void PrintTo(const CommandLine& c, std::ostream* os) {
    *os << static_cast<int>(c.action) << " [" << c.paths.join("|").toStdString() << "] " << c.error.toStdString();
}

namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, PathsPrintAndOptions) {
    struct Row {
        QStringList args;
        Action action;
        QStringList paths;
        bool error;
    };
    // After -- every argument is a path even if it starts with -, and a lone - is a path too; -p
    // with no path and an unknown option both give an error and fall back to a new document.
    const Row rows[] = {
        {{}, Action::NewDocument, {}, false},
        {{"/d/a.plk"}, Action::Open, {"/d/a.plk"}, false},
        {{"a.plk", "/d/b c.txt"}, Action::Open, {"a.plk", "/d/b c.txt"}, false},
        {{"-p", "/d/a.plk"}, Action::Print, {"/d/a.plk"}, false},
        {{"--print", "x.plk"}, Action::Print, {"x.plk"}, false},
        {{"--", "-p", "-x.plk"}, Action::Open, {"-p", "-x.plk"}, false},
        {{"-"}, Action::Open, {"-"}, false},
        {{"/d/😀 ]=.plk"}, Action::Open, {"/d/😀 ]=.plk"}, false},
        {{"-p"}, Action::NewDocument, {}, true},
        {{"--bogus"}, Action::NewDocument, {}, true},
    };
    for (const Row& r : rows) {
        CommandLine c = parseCommandLine(r.args);
        SCOPED_TRACE(r.args.join(' ').toStdString());
        EXPECT_EQ(c.action, r.action);
        EXPECT_EQ(c.paths, r.paths);
        EXPECT_EQ(!c.error.isEmpty(), r.error);
    }
}

TEST(CommandLineTest, TheToolkitsOwnOptionsAreLeftOutBeforeTheCheck) {
    struct Row {
        QStringList args;
        QStringList kept;
    };
    // Options that take a value drop both words, as -platform offscreen does, while -style=fusion
    // carries its own; unknown options such as --bogus stay for parseCommandLine to reject, and
    // nothing after -- is touched.
    const Row rows[] = {
        {{"-platform", "offscreen", "a.plk"}, {"a.plk"}},
        {{"--platform", "xcb", "-style=fusion", "-reverse", "a.plk"}, {"a.plk"}},
        {{"-display", ":1", "-geometry", "10x10", "-qwindowtitle", "T", "b.plk"}, {"b.plk"}},
        {{"--bogus", "-platform", "offscreen"}, {"--bogus"}},
        {{"-p", "a.plk"}, {"-p", "a.plk"}},
        {{"--", "-platform", "x"}, {"--", "-platform", "x"}},
        {{"-"}, {"-"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        EXPECT_EQ(withoutToolkitOptions(r.args), r.kept);
    }
}

TEST(VersionTest, PartsAndTexts) {
    // Missing parts become 0, parts past the fourth are dropped, and a non-numeric part reads as
    // 0.
    EXPECT_EQ(parseProgramVersion("1.54").full(), "1.54.0.0");
    EXPECT_EQ(parseProgramVersion("1.54").shortForm(), "1.54");
    EXPECT_EQ(parseProgramVersion("2.3.4.5.6").full(), "2.3.4.5");
    EXPECT_EQ(parseProgramVersion("3.x").full(), "3.0.0.0");
    EXPECT_EQ(parseProgramVersion("").full(), "0.0.0.0");
    EXPECT_EQ(programTitle(), "Pleko  ver " + programVersion().shortForm());
    EXPECT_EQ(captionFor(true), programTitle() + " - 変更禁止 ");
    EXPECT_EQ(captionFor(false), programTitle());
    EXPECT_EQ(captionFor(false, true), programTitle() + " - 読み取り専用 ");
    EXPECT_EQ(captionFor(true, true), programTitle() + " - 変更禁止  - 読み取り専用 ");
    EXPECT_EQ(aboutVersionText(), " " + programVersion().full());
    // The full form adds .0.0 to PLEKO_VERSION, so the macro must hold two parts.
    EXPECT_EQ(programVersion().full(), QStringLiteral(PLEKO_VERSION ".0.0"));
}

}  // namespace
}  // namespace pleko
