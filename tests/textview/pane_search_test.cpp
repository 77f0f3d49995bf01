// A search applied to the text pane: caret and selection on a hit, repeated searches never finding the
// same hit, the histories, replacement as one undo step left on the clipboard, read-only refusal, and
// regular expressions replaced from the hit's own groups.
#include "textview/pane_search.h"

#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "textview/pane_fixture.h"

namespace pleko::test {
namespace {

class PaneSearchTest : public PaneFixture {
protected:
    PaneSearchResult find(const std::string& pattern, int direction = 1, bool word = false) {
        PaneSearchRequest r;
        r.query = {pattern, true, word};
        r.direction = direction;
        return searchInPane(model, host, memory, !host.readOnly, r);
    }
    PaneSearchResult replace(const std::string& pattern, const std::string& with, bool regex = false,
                             int direction = 1) {
        PaneSearchRequest r;
        r.query = {pattern, true, false, regex};
        r.replacement = with;
        r.replace = true;
        r.direction = direction;
        return searchInPane(model, host, memory, !host.readOnly, r);
    }
    std::pair<TextPosition, TextPosition> selection() {
        return {engine().selection().anchor(), engine().caret()};
    }
    PaneSearchMemory memory;
};

TEST_F(PaneSearchTest, RepeatedFindsSelectEachOverlappingHitOnce) {
    load("aaaa\n");
    for (int start = 0; start < 3; ++start) {
        ASSERT_TRUE(find("aa").found) << start;
        EXPECT_EQ(selection(), std::make_pair(TextPosition{start, 0}, TextPosition{start + 2, 0}));
        EXPECT_EQ(host.hitAnchor(), (TextPosition{start, 0}));
    }
    EXPECT_FALSE(find("aa").found);
    EXPECT_EQ(host.found, (std::vector<std::string>{"aa", "aa", "aa"}));
    // Upward the caret goes to the hit's start.
    caretAt(4, 0);
    host.setHitAnchor(std::nullopt);
    ASSERT_TRUE(find("aa", -1).found);
    EXPECT_EQ(caret(), (TextPosition{2, 0}));
    EXPECT_EQ(host.hitAnchor(), (TextPosition{4, 0}));
}

TEST_F(PaneSearchTest, PositionedSearchesOnlyReportAndGivenStartsLeaveTheCaret) {
    load("ab\nab\n");
    caretAt(1, 1);
    PaneSearchRequest r;
    r.query = {"ab", true, false};
    r.direction = 2;
    ASSERT_TRUE(searchInPane(model, host, memory, true, r).found);
    EXPECT_EQ(caret(), (TextPosition{2, 0}));  // the whole buffer from its start
    EXPECT_TRUE(host.found.empty());           // positioned: no history
    r.given = TextPosition{0, 1};
    const PaneSearchResult given = searchInPane(model, host, memory, true, r);
    EXPECT_EQ(given.hit, (search::SearchHit{1, 0, 2}));
    EXPECT_EQ(caret(), (TextPosition{2, 0}));
}

TEST_F(PaneSearchTest, ReplaceIsOneUndoStepAndGoesOnAfterTheReplacement) {
    load("ab ab ab\n");
    services.clipboard.setText("old");
    ASSERT_TRUE(find("ab").found);
    ASSERT_TRUE(replace("ab", "abab").found);  // the current hit is the one replaced
    EXPECT_EQ(text(), "abab ab ab\n");
    EXPECT_EQ(services.clipboard.text(), "abab");
    EXPECT_EQ(host.replacements, (std::vector<std::string>{"abab"}));
    EXPECT_EQ(host.hitAnchor(), std::nullopt);
    ASSERT_TRUE(replace("ab", "abab").found);  // never inside the text just put in
    EXPECT_EQ(text(), "abab abab ab\n");
    EXPECT_EQ(host.modifications, 2);
    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "abab ab ab\n");
}

TEST_F(PaneSearchTest, ReplaceRecordsPasteAndIsRefusedReadOnly) {
    load("xy\n");
    host.recording = true;
    ASSERT_TRUE(replace("x", "z").found);
    EXPECT_EQ(host.recorded, (std::vector<std::string>{"+PASTE"}));
    host.readOnly = true;
    caretAt(0, 0);
    EXPECT_FALSE(replace("y", "z").found);
    EXPECT_EQ(text(), "zy\n");
    EXPECT_TRUE(find("y").found);  // find stays
}

TEST_F(PaneSearchTest, RegularExpressionReplacementFromTheHitsGroups) {
    load("zqfind zqfind\n");
    ASSERT_TRUE(replace("zq(f)ind", "<$1>", true).found);
    EXPECT_EQ(text(), "<f> zqfind\n");
    EXPECT_EQ(services.clipboard.text(), "<f>");
    load("aaa\n");
    memory = {};
    ASSERT_TRUE(replace("a*", "X", true).found);
    EXPECT_EQ(text(), "X\n");
}

}  // namespace
}  // namespace pleko::test
