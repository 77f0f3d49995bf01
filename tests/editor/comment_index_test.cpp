// C-comment ranges: the scanner on small texts, the painter's queries, and the partial rescan after
// edits compared with a full scan (random edits, several seeds).
#include "editor/comments/comment_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "editor/comments/comment_scan.h"
#include "storage/line_buffer.h"
#include "storage/undo_replay.h"

namespace pleko {

// Streaming a range as (startOffset,startLine)-(endOffset,endLine) lets EXPECT_EQ print readable
// ranges on failure. It sits in namespace pleko beside CommentRange so argument-dependent lookup
// finds it.
std::ostream& operator<<(std::ostream& os, const CommentRange& r) {
    return os << "(" << r.startOffset << "," << r.startLine << ")-(" << r.endOffset << "," << r.endLine << ")";
}

namespace {

using Ranges = std::vector<CommentRange>;

const std::string BO = "\x83\x7b";   // a double-byte character whose trail byte is "{"
const std::string HYO = "\x95\x5c";  // one whose trail byte is a backslash

// Resetting first lets one buffer be reloaded. When the text yields no line, one empty line is
// added, so scanners and the random test's `rng() % lineCount()` always see at least one line.
void load(LineBuffer& b, const std::string& text) {
    b.reset(false);
    b.insertText(0, 0, text);
    if (b.lineCount() == 0) b.insertLine(0, "");
}

// Scans a freshly loaded buffer from scratch: the reference answer that the index's queries and
// partial rescans are compared with.
Ranges fullScan(const std::string& text, bool quotes) {
    LineBuffer b;
    load(b, text);
    Ranges out;
    scanAllComments(b, quotes, out);
    return out;
}

TEST(CommentScan, FindsTheCommentsOfSmallTexts) {
    struct Case {
        const char* name;
        std::string text;
        bool quotes;
        Ranges expected;
    };
    const Case cases[] = {
        {"line comment after code, newline included", "a = 1; // x\nb", false, {{7, 0, 11, 0}}},
        {"line comment on the last line ends at the end", "a // x", false, {{2, 0, 6, 0}}},
        {"block over three lines", "a\nb\n/* x\ny\nz */ q\nr", false, {{0, 2, 3, 4}}},
        {"two blocks on one line", "a /* b */ c /* d */ e", false, {{2, 0, 8, 0}, {12, 0, 18, 0}}},
        {"unterminated block runs to the end of the text", "a /* b\nc\nde", false, {{2, 0, 2, 2}}},
        {"unterminated block with an empty last line", "a /*\n", false, {{2, 0, 0, 1}}},
        {"slash-star last in the text", "ab/*", false, {{2, 0, 4, 0}}},
        {"slash-star-slash does not close", "/*/ x */", false, {{0, 0, 7, 0}}},
        {"slash-star in a string without suppression", "s = \"/*\"; x */", false, {{5, 0, 13, 0}}},
        {"slash-star in a string with suppression", "s = \"/*\"; // c", true, {{10, 0, 14, 0}}},
        {"escaped quote keeps the string open", "s = \"a\\\" // no\"; // yes", true, {{17, 0, 23, 0}}},
        {"single quotes", "c = '/'; /* x */", true, {{9, 0, 15, 0}}},
        {"a quote opened on one line stays open on the next", "s = \"a\n// no\" // yes", true, {{7, 1, 13, 1}}},
        {"double-byte trail bytes are no markers", "x" + BO + "/*" + HYO + "*/", false, {{3, 0, 8, 0}}},
        {"a lead byte before the line end stands alone", "a\x83\n//x", false, {{0, 1, 3, 1}}},
        {"trail backslash inside quotes escapes nothing", "\"" + HYO + "\" // c", true, {{5, 0, 9, 0}}},
    };
    // The case name is streamed into the failure message, so a mismatch says which text broke.
    for (const Case& c : cases) EXPECT_EQ(fullScan(c.text, c.quotes), c.expected) << c.name;
}

TEST(CommentIndex, AnswersLineStatesAndSpans) {
    LineBuffer b;
    load(b, "x = 1; // a\nq\n/* b\nc\nd */ e /* f */ g\nh");
    // A nonzero value turns colouring on for the painter's queries; the states asked below do not
    // depend on it, as the end of this test shows.
    b.setCLang(1);
    CommentIndex index;
    index.setBuffer(&b);
    const CommentIndex::LineState states[] = {CommentIndex::STARTS, CommentIndex::OUTSIDE, CommentIndex::STARTS,
                                              CommentIndex::INSIDE, CommentIndex::ENDS, CommentIndex::OUTSIDE};
    for (int line = 0; line < 6; ++line) EXPECT_EQ(index.lineState(line), states[line]) << "line " << line;
    EXPECT_TRUE(index.wholeLine(3));
    EXPECT_FALSE(index.wholeLine(2));
    int first = -1, last = -1;
    ASSERT_TRUE(index.nextSpan(0, 0, first, last));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 11);
    ASSERT_TRUE(index.nextSpan(2, 0, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);  // the start line is coloured to its newline
    ASSERT_TRUE(index.nextSpan(4, 0, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 3);
    // A span begun before `from` is still the answer while it reaches `from`.
    ASSERT_TRUE(index.nextSpan(4, 9, first, last));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 13);
    EXPECT_FALSE(index.nextSpan(4, 14, first, last));
    EXPECT_FALSE(index.nextSpan(1, 0, first, last));
    // Queries share no cursor: asking backwards gives the same answers.
    ASSERT_TRUE(index.nextSpan(0, 0, first, last));
    EXPECT_EQ(first, 7);

    // Colouring off: the painter sees nothing, folding still sees the states.
    b.setCLang(0);
    EXPECT_FALSE(index.wholeLine(3));
    EXPECT_FALSE(index.nextSpan(0, 0, first, last));
    EXPECT_EQ(index.lineState(3), CommentIndex::INSIDE);
}

TEST(CommentIndex, SuppressionChangeScansAgain) {
    LineBuffer b;
    load(b, "s = \"/*\";\nx */");
    CommentIndex index;
    index.setBuffer(&b);
    EXPECT_EQ(index.ranges(), (Ranges{{5, 0, 3, 1}}));
    index.setSuppressInQuotes(true);
    EXPECT_TRUE(index.ranges().empty());
}

// Edits whose partial rescan must stop early, run to the end, or reuse an old range's end.
TEST(CommentIndex, PartialRescanEqualsAFullScan) {
    struct Case {
        const char* name;
        std::string text;
        // When the two positions differ, the text between them is deleted first; a non-empty
        // `insert` then goes in at (x1, y1).
        int x1, y1, x2, y2;  // deleted first (when different), then `insert` is put at (x1, y1)
        std::string insert;
    };
    const Case cases[] = {
        {"typing slash-star near the top opens a comment to the end", "a\nb\nc */ d\ne", 0, 0, 0, 0, "/*"},
        {"removing the star of slash-star closes it again", "/* a\nb\nc */ d /* e\nf */", 1, 0, 2, 0, ""},
        {"editing inside a comment keeps it whole", "x\n/* a\nb\nc */ y", 1, 2, 1, 2, "zz"},
        {"a newline inside a comment", "/* a\nbcd */ e", 1, 1, 1, 1, "\n"},
        {"joining lines around a comment end", "/* a\nb */\nc // d", 4, 1, 0, 2, ""},
        {"opening a quote hides a later comment", "a\nb // c\nd", 0, 0, 0, 0, "\""},
        {"deleting lines of a long comment", "p\n/* a\nb\nc\nd */ q\n/* r */", 0, 2, 0, 4, ""},
    };
    // Every case runs under both quote settings, because quotes change where comments start.
    for (const bool quotes : {false, true}) {
        for (const Case& c : cases) {
            LineBuffer b;
            load(b, c.text);
            CommentIndex index;
            index.setSuppressInQuotes(quotes);
            index.setBuffer(&b);
            const int before = b.lineCount();
            b.beginEdit();
            if (c.x1 != c.x2 || c.y1 != c.y2) b.deleteText(c.x1, c.y1, c.x2, c.y2);
            if (!c.insert.empty()) b.insertText(c.x1, c.y1, c.insert);
            b.endEdit();
            const LineBuffer::ChangedLines changed = b.lastChangedLines();
            const int newCount = changed.last - changed.first + 1;
            // newCount is the changed range's size after the edit; subtracting the line-count
            // growth gives its size before. For example, 2 changed lines after an edit that added
            // 1 line spanned 1 line before.
            index.textChanged(changed.first, newCount - (b.lineCount() - before), newCount);
            Ranges expected;
            scanAllComments(b, quotes, expected);
            EXPECT_EQ(index.ranges(), expected) << c.name << (quotes ? " (quotes)" : "");
        }
    }
}

// Random edits of C-like text, each followed by a partial rescan, then undo of all of them: the ranges
// and line states always equal a full scan's.
TEST(CommentIndex, RandomEditsAndUndoMatchAFullScan) {
    // The fragments create and break markers, strings and escapes. They include newlines that
    // split lines and double-byte characters whose trail bytes resemble syntax.
    const std::string pieces[] = {"/*", "*/", "//", "\"", "'", "\\", "\n", "a", " ", "{", BO, HYO, "x\ny", "*", "/"};
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        // Odd seeds scan without quote suppression and even seeds with it, three runs each.
        const bool quotes = seed % 2 == 0;
        LineBuffer b;
        load(b, "int a; /* one\ntwo */ b = \"/*\";\n// c\n// d\ne { f }\n");
        CommentIndex index;
        index.setSuppressInQuotes(quotes);
        index.setBuffer(&b);
        // A fresh index built on the current text gives the reference line states. The partially
        // rescanned index must match it on every line and match a full scan's ranges.
        auto check = [&](int step) {
            Ranges expected;
            scanAllComments(b, quotes, expected);
            ASSERT_EQ(index.ranges(), expected) << "seed " << seed << " step " << step;
            CommentIndex fresh;
            fresh.setSuppressInQuotes(quotes);
            fresh.setBuffer(&b);
            for (int line = 0; line < b.lineCount(); ++line)
                ASSERT_EQ(index.lineState(line), fresh.lineState(line)) << "seed " << seed << " step " << step << " line " << line;
        };
        // Each edit is wrapped in its own begin/end pair, so lastChangedLines describes just that
        // edit. An edit that leaves the revision unchanged changed no text and is not reported.
        auto apply = [&](const std::function<void()>& edit) {
            const int before = b.lineCount();
            const uint64_t revision = b.revision();
            b.beginEdit();
            edit();
            b.endEdit();
            if (b.revision() == revision) return;
            const LineBuffer::ChangedLines c = b.lastChangedLines();
            const int newCount = c.last - c.first + 1;
            index.textChanged(c.first, newCount - (b.lineCount() - before), newCount);
        };
        // Kept to prove that undoing every edit restores the starting bytes exactly.
        const std::string original = b.toBytes();
        for (int step = 0; step < 300; ++step) {
            const int y = static_cast<int>(rng() % static_cast<unsigned>(b.lineCount()));
            const int len = static_cast<int>(b.lineContent(y).size());
            // x ranges over 0..len, so insertions can also land at a line's end.
            const int x = len ? static_cast<int>(rng() % static_cast<unsigned>(len + 1)) : 0;
            if (rng() % 3 == 0) {
                // A deletion ends on the same line or up to two lines lower, clamped to the last
                // line.
                const int y2 = std::min(b.lineCount() - 1, y + static_cast<int>(rng() % 3));
                const int len2 = static_cast<int>(b.lineContent(y2).size());
                // On the same line the end is up to 3 bytes to the right, capped at the line
                // length; on a lower line it is any offset 0..len2.
                const int x2 = y2 == y ? std::min(len, x + static_cast<int>(rng() % 4)) : static_cast<int>(rng() % static_cast<unsigned>(len2 + 1));
                // An empty range would delete nothing, so the step is skipped, check included.
                if (y2 == y && x2 == x) continue;
                apply([&] { b.deleteText(x, y, x2, y2, UNDO_DELETE_FORWARD); });
            } else {
                const std::string& piece = pieces[rng() % std::size(pieces)];
                apply([&] { b.insertText(x, y, piece, UNDO_INSERT); });
            }
            check(step);
        }
        // Undo everything, one step at a time (each step is a rescan of its own), then redo some.
        for (int step = 300; step < 700; ++step) {
            bool moved = false;
            // An undo step is applied like an edit, so the index sees each undone change as a
            // rescan of its own.
            apply([&] { moved = undo(b).moved; });
            check(step);
            // When undo stops moving there is nothing left to undo, and the loop ends before step
            // 700.
            if (!moved) break;
        }
        EXPECT_EQ(b.toBytes(), original) << "seed " << seed;
        for (int step = 700; step < 750; ++step) {
            apply([&] { redo(b); });
            check(step);
        }
    }
}

}  // namespace
}  // namespace pleko
