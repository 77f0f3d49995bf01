// The search commands of a text pane: their states (replace greyed in a read-only document), Ctrl+A /
// Ctrl+Q with the last pattern, the dialog opened when there is none, the hand-over to the tree when
// the item holds no more hits, "not found" without it, an invalid pattern said once before searching,
// and the histories read at start and written after each hit (a failed write said once per run).
#include "textview/search_commands.h"
#include "textview/search_hit_marks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/core/message_box.h"
#include "resources/command_ids.h"
#include "textview/pane_fixture.h"

namespace pleko::test {
namespace {

// Drives SearchCommands against the fixture's model and RecordingHost, with a PaneSearchMemory
// kept across runs as a pane would keep it. run passes a command id and read-only flag to
// runInPane. selection reports the anchor and the caret. fileText reads a history file back as raw
// bytes, or empty when it cannot be opened. Tests set the commands' pattern, options and callbacks
// (openDialog, searchBoxText, searchBeyondItem) directly, queue expected prompts in the fixture's
// services, and check the selection, prompts, handed directions and history files.
class SearchCommandsTest : public PaneFixture {
protected:
    bool run(int id, bool readOnly = false) { return commands.runInPane(id, model, host, memory, readOnly); }
    std::pair<TextPosition, TextPosition> selection() { return {engine().selection().anchor(), engine().caret()}; }
    static std::string fileText(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().toStdString();
    }

    SearchCommands commands;
    PaneSearchMemory memory;
};

TEST_F(SearchCommandsTest, StatesGreyReplaceInReadOnlyDocuments) {
    struct Case {
        int id;
        bool readOnly;
        bool enabled;
    };
    // Only REPLACE depends on the document being read-only; finding in either direction stays
    // enabled for a read-only text.
    for (const Case& c : {Case{cmd::FIND, false, true}, Case{cmd::FIND, true, true}, Case{cmd::REPLACE, false, true},
                          Case{cmd::REPLACE, true, false}, Case{cmd::FIND_DOWN, true, true},
                          Case{cmd::FIND_UP, true, true}}) {
        const CommandState s = commands.state(c.id, c.readOnly);
        EXPECT_TRUE(s.handled) << c.id;
        EXPECT_EQ(s.enabled, c.enabled) << c.id << " read-only " << c.readOnly;
    }
    // A command outside the search set is not handled, so state reports it for some other handler
    // to answer.
    EXPECT_FALSE(commands.state(cmd::COPY, false).handled);
}

TEST_F(SearchCommandsTest, HitMarkingIsSwitchedAndMarksLiteralPatternsOnly) {
    load("ab xab ab\n");
    commands.pattern = "ab";
    // The marks read the pattern and options from commands live, so a later change to the options
    // takes effect without rebuilding marks.
    SearchHitMarks marks(commands, model);
    std::vector<TextPosition> hits;
    EXPECT_EQ(marks.patternLength(), 0) << "off at start";
    EXPECT_FALSE(commands.state(cmd::HIGHLIGHT_HITS, false).checked);
    EXPECT_TRUE(run(cmd::HIGHLIGHT_HITS));
    EXPECT_TRUE(commands.state(cmd::HIGHLIGHT_HITS, false).checked);
    EXPECT_EQ(marks.patternLength(), 2);
    marks.collect(0, 0, hits);
    // In "ab xab ab" the hits are at offsets 0 and 7; the "ab" at offset 4 is skipped because it
    // sits inside "xab".
    EXPECT_EQ(hits, (std::vector<TextPosition>{{0, 0}, {7, 0}})) << "word search: not inside xab";
    // Turning on regular expressions disables the highlight command and empties the marks while
    // the command is still checked.
    commands.options.regularExpression = true;
    EXPECT_FALSE(commands.state(cmd::HIGHLIGHT_HITS, false).enabled);
    EXPECT_EQ(marks.patternLength(), 0);
    hits.clear();
    marks.collect(0, 0, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(SearchCommandsTest, DialogCommandsOpenTheDialogInTheirMode) {
    std::vector<std::pair<bool, std::string>> opened;
    // Logs each dialog opening with its mode (true for replace) and the text given to prefill it.
    commands.openDialog = [&](bool replace, const std::string& text) { opened.emplace_back(replace, text); };
    load("abc\n");
    EXPECT_TRUE(run(cmd::FIND));
    select({1, 0}, {3, 0});
    EXPECT_TRUE(run(cmd::REPLACE));
    // A read-only REPLACE fails without opening the dialog, which is why only three openings are
    // logged.
    EXPECT_FALSE(run(cmd::REPLACE, true));
    // Ctrl+A without a pattern asks for one.
    model.command([](EditEngine& e) {
        e.cancelSelection();
        return true;
    });
    EXPECT_FALSE(run(cmd::FIND_DOWN));
    EXPECT_EQ(opened, (std::vector<std::pair<bool, std::string>>{{false, ""}, {true, "bc"}, {false, ""}}));
}

TEST_F(SearchCommandsTest, DownAndUpSearchWithTheLastPatternThenSayNotFound) {
    load("zq one zq\nzq\n");
    commands.pattern = "zq";
    memory.patternEstablished = true;
    ASSERT_TRUE(run(cmd::FIND_DOWN));
    EXPECT_EQ(selection(), std::make_pair(TextPosition{0, 0}, TextPosition{2, 0}));
    ASSERT_TRUE(run(cmd::FIND_DOWN));
    EXPECT_EQ(selection(), std::make_pair(TextPosition{7, 0}, TextPosition{9, 0}));
    ASSERT_TRUE(run(cmd::FIND_DOWN));
    EXPECT_EQ(selection(), std::make_pair(TextPosition{0, 1}, TextPosition{2, 1}));
    // A failed search shows exactly one prompt, whose caption is then checked; the caret is left
    // at the last hit's end.
    services.prompt.expect(QStringLiteral("は見つかりませんでした"), plat::IDOK);
    EXPECT_FALSE(run(cmd::FIND_DOWN));
    ASSERT_EQ(services.prompt.log().size(), 1u);
    EXPECT_EQ(services.prompt.log().back().caption, QStringLiteral("項目内容検索"));
    // Upward from the caret the failed search left at the last hit's end: that hit, then the one before.
    ASSERT_TRUE(run(cmd::FIND_UP));
    EXPECT_EQ(caret(), (TextPosition{0, 1}));
    ASSERT_TRUE(run(cmd::FIND_UP));
    EXPECT_EQ(caret(), (TextPosition{7, 0}));
}

TEST_F(SearchCommandsTest, TheFirstSearchAfterAClickTakesTheSelectionElseTheSearchBox) {
    load("ab\nxy ab\nxy\n");
    commands.pattern = "zz";
    commands.searchBoxText = [] { return std::string("xy"); };
    // The selection with its line end: the line end is cut.
    select({0, 0}, {0, 1});
    ASSERT_TRUE(run(cmd::FIND_DOWN));
    EXPECT_EQ(commands.pattern, "ab");
    EXPECT_EQ(selection(), std::make_pair(TextPosition{3, 1}, TextPosition{5, 1}));
    // Established: the selection (the hit) is not taken again, the pattern stays.
    commands.pattern = "xy";
    ASSERT_TRUE(run(cmd::FIND_DOWN));
    EXPECT_EQ(selection(), std::make_pair(TextPosition{0, 2}, TextPosition{2, 2}));
    // A click: nothing selected, so the search box's text.
    memory.patternEstablished = false;
    commands.pattern = "ab";
    caretAt(0, 0);
    host.setHitAnchor(std::nullopt);
    ASSERT_TRUE(run(cmd::FIND_DOWN));
    EXPECT_EQ(commands.pattern, "xy");
    EXPECT_EQ(selection(), std::make_pair(TextPosition{0, 1}, TextPosition{2, 1}));
}

TEST_F(SearchCommandsTest, WhatTheItemLacksIsHandedToTheTree) {
    load("abc\n");
    commands.pattern = "zq";
    memory.patternEstablished = true;
    std::vector<int> handed;
    // The callback's return value becomes the command's result: down reports true and up reports
    // false, and both directions are handed over in order.
    commands.searchBeyondItem = [&](PaneHost& h, int direction, bool replace) {
        EXPECT_EQ(&h, &host);
        EXPECT_FALSE(replace);
        handed.push_back(direction);
        return direction > 0;
    };
    EXPECT_TRUE(run(cmd::FIND_DOWN));
    EXPECT_FALSE(run(cmd::FIND_UP));
    EXPECT_EQ(handed, (std::vector<int>{1, -1}));
}

TEST_F(SearchCommandsTest, InvalidPatternIsSaidOnceAndNothingIsHanded) {
    load("((\n");
    commands.pattern = "(";
    memory.patternEstablished = true;
    commands.options.regularExpression = true;
    bool handed = false;
    // The callback must not run: an invalid regular expression is reported by its prompt before
    // any search or hand-over.
    commands.searchBeyondItem = [&](PaneHost&, int, bool) { return handed = true; };
    services.prompt.expect(QStringLiteral("正規表現が正しくありません"), plat::IDOK);
    EXPECT_FALSE(run(cmd::FIND_DOWN));
    EXPECT_FALSE(handed);
}

TEST_F(SearchCommandsTest, ReplaceNeedsAnEditableDocument) {
    load("zq\n");
    commands.pattern = "zq";
    commands.replacement = "#";
    // The fourth argument is the read-only flag. When it is true, the replace finds nothing and
    // the text is left unchanged.
    EXPECT_FALSE(commands.searchPane(model, host, memory, true, 1, true).found);
    EXPECT_EQ(text(), "zq\n");
    EXPECT_TRUE(commands.searchPane(model, host, memory, false, 1, true).found);
    EXPECT_EQ(text(), "#\n");
}

TEST_F(SearchCommandsTest, HistoriesAreReadAtStartAndWrittenNewestFirst) {
    {
        // The history file uses CRLF line ends, and its first entry becomes the current pattern
        // when the histories are read.
        QDir().mkpath(QFileInfo(search::searchHistoryPath()).absolutePath());
        QFile f(search::searchHistoryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\nolder\r\n");
    }
    commands.readHistories();
    EXPECT_EQ(commands.pattern, "old");
    EXPECT_EQ(commands.patterns().entries(), (std::vector<std::string>{"old", "older"}));
    commands.addPattern("new");
    commands.addReplacement("with");
    // Each add rewrites its own file straight away, newest entry first.
    EXPECT_EQ(fileText(search::searchHistoryPath()), "new\r\nold\r\nolder\r\n");
    EXPECT_EQ(fileText(search::replaceHistoryPath()), "with\r\n");
}

TEST_F(SearchCommandsTest, AFailedHistoryWriteIsSaidOncePerRun) {
    // A folder where the file should be: every write fails.
    ASSERT_TRUE(QDir().mkpath(search::searchHistoryPath()));
    services.prompt.expect(QStringLiteral("rd_wrt_hstry"), plat::IDOK);
    services.prompt.expect(QStringLiteral("X= "), plat::IDOK);
    commands.addPattern("a");
    commands.addPattern("b");
    // The in-memory history still takes both patterns, newest first, although neither write
    // succeeded.
    EXPECT_EQ(commands.patterns().entries(), (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace pleko::test
