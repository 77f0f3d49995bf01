// One search in one buffer: where a search starts from the caret, a selection, the current hit or the
// last replacement; the whole-buffer and title-line reaches; line scopes; repeated searches in both
// directions stepping from hit to hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textview/search/text_search.h"
#include "textview/search_support.h"

namespace pleko {
namespace {

using search::Direction;
using search::PaneSearchState;
using search::SearchHit;
using search::SearchQuery;
using testing::fillBuffer;

// A pane that searches again and again like Ctrl+A / Ctrl+Q: the hit becomes the selection and the
// current hit anchor.
struct RepeatedSearch {
    LineBuffer buffer;
    PaneSearchState state;
    SearchQuery query;

    SearchHit next(int direction, bool replace = false) {
        const search::SearchPlan plan = search::planTextSearch(buffer, direction, std::nullopt, replace, state);
        const SearchHit hit = search::findLiteral(buffer, query, plan.start, plan.direction, plan.scope);
        if (hit.found()) {
            const search::HitSelection sel = search::selectionForHit(hit, plan.direction);
            state.caret = sel.caret;
            state.anchor = sel.anchor;
            state.hasSelection = true;
            state.currentHit = sel.anchor;
        }
        return hit;
    }
};

TEST(TextSearchPlan, RepeatedSearchesStepThroughOverlappingHits) {
    RepeatedSearch s;
    fillBuffer(s.buffer, {"aaaa"});
    s.query = {"aa", true, false};
    EXPECT_EQ(s.next(1), (SearchHit{0, 0, 2}));
    EXPECT_EQ(s.next(1), (SearchHit{0, 1, 3}));
    EXPECT_EQ(s.next(1), (SearchHit{0, 2, 4}));
    EXPECT_FALSE(s.next(1).found());
    // and back up from there
    EXPECT_EQ(s.next(-1), (SearchHit{0, 1, 3}));
    EXPECT_EQ(s.next(-1), (SearchHit{0, 0, 2}));
    EXPECT_FALSE(s.next(-1).found());
}

TEST(TextSearchPlan, UpwardFromTheEndAcrossLinesAndDoubleByteCharacters) {
    RepeatedSearch s;
    fillBuffer(s.buffer, {"\x82\xA0" "ab", "ab ab", "\x83\x5C" "ab"});
    s.query = {"ab", true, true};
    s.state.caret = {4, 2};
    EXPECT_EQ(s.next(-1), (SearchHit{2, 2, 4}));
    EXPECT_EQ(s.next(-1), (SearchHit{1, 3, 5}));
    EXPECT_EQ(s.next(-1), (SearchHit{1, 0, 2}));
    EXPECT_EQ(s.next(-1), (SearchHit{0, 2, 4}));
    EXPECT_FALSE(s.next(-1).found());
}

TEST(TextSearchPlan, ReplaceFindsTheCurrentHitAgain) {
    RepeatedSearch s;
    fillBuffer(s.buffer, {"aaaa ab"});
    s.query = {"aa", true, false};
    ASSERT_EQ(s.next(1), (SearchHit{0, 0, 2}));
    ASSERT_EQ(s.next(1), (SearchHit{0, 1, 3}));
    EXPECT_EQ(s.next(1, true), (SearchHit{0, 1, 3}));  // the selected hit is the one replaced
    ASSERT_EQ(s.next(-1), (SearchHit{0, 0, 2}));
    EXPECT_EQ(s.next(-1, true), (SearchHit{0, 0, 2}));
    // Without a current hit, a replacement starts at the selection's near end.
    s.state.currentHit.reset();
    s.state.anchor = {1, 0};
    s.state.caret = {3, 0};
    EXPECT_EQ(s.next(1, true), (SearchHit{0, 1, 3}));
}

TEST(TextSearchPlan, AfterAReplacementTheSearchGoesOnPastIt) {
    RepeatedSearch s;
    fillBuffer(s.buffer, {"x \x82\xA0\x82\xA0 x x"});  // "x ああ x x": the replacement "ああ" is 2 characters
    s.query = {"x", true, true};
    s.state.hasSelection = true;
    s.state.anchor = {2, 0};
    s.state.caret = {6, 0};
    s.state.lastReplace = TextPosition{2, 0};
    s.state.replacementChars = 2;
    EXPECT_EQ(s.next(1, true), (SearchHit{0, 7, 8}));
}

TEST(TextSearchPlan, AnEmptyCurrentHitMovesOneCharacterOn) {
    LineBuffer buffer;
    fillBuffer(buffer, {"ab", "c"});
    PaneSearchState state;
    state.caret = {1, 0};
    state.currentHit = TextPosition{1, 0};
    EXPECT_EQ(search::planTextSearch(buffer, 1, std::nullopt, false, state).start.column, 2);
    EXPECT_EQ(search::planTextSearch(buffer, -1, std::nullopt, false, state).start.column, 0);
    state.caret = state.currentHit.emplace(TextPosition{2, 0});
    const search::SearchPlan atEnd = search::planTextSearch(buffer, 1, std::nullopt, false, state);
    EXPECT_EQ(atEnd.start.line, 1);
    EXPECT_EQ(atEnd.start.column, 0);
}

TEST(TextSearchPlan, WholeBufferAndTitleReaches) {
    RepeatedSearch s;
    fillBuffer(s.buffer, {"t ab ab", "ab", "ab"});
    s.query = {"ab", true, true};
    s.state.caret = {1, 1};
    const search::SearchPlan whole = search::planTextSearch(s.buffer, 2, std::nullopt, false, s.state);
    EXPECT_TRUE(whole.positioned);
    EXPECT_EQ(whole.start.line, 0);
    EXPECT_EQ(whole.start.column, 0);
    const search::SearchPlan wholeUp = search::planTextSearch(s.buffer, -2, std::nullopt, false, s.state);
    EXPECT_EQ(wholeUp.start.line, 2);
    EXPECT_EQ(search::findLiteral(s.buffer, s.query, wholeUp.start, wholeUp.direction), (SearchHit{2, 0, 2}));
    EXPECT_EQ(search::planTextSearch(s.buffer, 2, TextPosition{3, 1}, false, s.state).start.column, 3);

    // The title line only, one hit after the other, never into the body.
    s.state = {};
    EXPECT_EQ(s.next(3), (SearchHit{0, 2, 4}));
    EXPECT_EQ(s.next(3), (SearchHit{0, 5, 7}));
    EXPECT_FALSE(s.next(3).found());
    EXPECT_EQ(s.next(-3), (SearchHit{0, 2, 4}));
    EXPECT_FALSE(s.next(-3).found());
    EXPECT_TRUE(search::planTextSearch(s.buffer, 3, std::nullopt, false, s.state).positioned);
    EXPECT_FALSE(search::planTextSearch(s.buffer, 3, std::nullopt, true, s.state).positioned);
}

TEST(TextSearchPlan, LineScopesSkipLinesBoundTheWalkAndStopIt) {
    std::vector<std::string> lines(5000, "none");
    lines[1] = "skip me";
    lines[3] = "me";
    lines[4000] = "me";
    LineBuffer buffer;
    fillBuffer(buffer, lines);
    const SearchQuery q{"me", true, true};
    search::LineScope scope;
    scope.skipLine = [](int line) { return line == 1; };
    EXPECT_EQ(search::findLiteral(buffer, q, {0, 0}, Direction::Down, scope), (SearchHit{3, 0, 2}));
    scope.firstLine = 4;
    EXPECT_EQ(search::findLiteral(buffer, q, {0, 10}, Direction::Down, scope), (SearchHit{4000, 0, 2}));
    scope.lastLine = 3999;
    EXPECT_FALSE(search::findLiteral(buffer, q, {0, 10}, Direction::Down, scope).found());
    EXPECT_FALSE(search::findLiteral(buffer, q, {0, 3}, Direction::Down, scope).found());  // start outside
    // The stop is asked between lines; once it says so the walk ends, reported as stopped.
    search::LineScope stopping;
    int asked = 0;
    stopping.stop = [&] { return ++asked == 2; };
    bool stopped = false;
    EXPECT_FALSE(search::findLiteral(buffer, q, {0, 5}, Direction::Down, stopping, &stopped).found());
    EXPECT_TRUE(stopped);
    EXPECT_EQ(asked, 2);
    stopped = true;
    EXPECT_EQ(search::findLiteral(buffer, q, {0, 5}, Direction::Down, {}, &stopped), (SearchHit{4000, 0, 2}));
    EXPECT_FALSE(stopped);
}

TEST(TextSearchPlan, LiteralSearchPicksTheMatcherBySize) {
    // 60 and 61 bytes find the same hits; a word search mid-line finds a word right at the start column.
    for (int size : {60, 61}) {
        const std::string pattern(size, 'w');
        LineBuffer buffer;
        fillBuffer(buffer, {"x " + pattern + " " + pattern});
        const SearchQuery q{pattern, true, true};
        EXPECT_EQ(search::findLiteral(buffer, q, {2, 0}, Direction::Down), (SearchHit{0, 2, 2 + size})) << size;
        EXPECT_EQ(search::findLiteral(buffer, q, {3, 0}, Direction::Down), (SearchHit{0, 3 + size, 3 + 2 * size}));
    }
}

}  // namespace
}  // namespace pleko

namespace pleko {
namespace {

// Hit marking: every hit on the given lines, overlapping ones too, as a repeated search from each hit's
// start plus one character would find them, and nothing outside the lines.
TEST(SearchHitMarking, EveryHitOnTheVisibleLinesAndNoneBeyond) {
    LineBuffer buffer;
    fillBuffer(buffer, {"aaaa", "x aa", "\x82\xA0" "aa", "aa"});
    for (int size : {1, 61}) {
        std::vector<TextPosition> hits;
        const std::string pattern = size == 1 ? "aa" : std::string(61, 'a');
        search::collectHits(buffer, {pattern, true, false}, 0, 2, hits);
        if (size == 1) {
            EXPECT_EQ(hits, (std::vector<TextPosition>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
        } else {
            EXPECT_TRUE(hits.empty());
        }
    }
    std::vector<TextPosition> words;
    search::collectHits(buffer, {"AA", false, true}, 1, 99, words);
    EXPECT_EQ(words, (std::vector<TextPosition>{{2, 1}, {2, 2}, {0, 3}}));
    // The same hits a repeated downward search finds, on random-ish text with long patterns too.
    const std::string longWord(61, 'q');
    fillBuffer(buffer, {longWord + " " + longWord, "q" + longWord});
    std::vector<TextPosition> longHits;
    search::collectHits(buffer, {longWord, true, true}, 0, 1, longHits);
    EXPECT_EQ(longHits, (std::vector<TextPosition>{{0, 0}, {62, 0}}));
}

}  // namespace
}  // namespace pleko
