/*
 * Covers the recognisers that classify single lines and the scan built on them. A node info line
 * is optional depth digits followed by a tab. A link line is digits, a space, digits, a space,
 * with an optional "+" when the relative form is allowed. scanItems splits lines into items with a
 * depth and collects problem messages. resolveLinks ties link lines to the items they name and
 * refuses links that would show themselves. scanDump flattens a scan into one string, so each
 * table row compares the whole result at once.
 */
#include "document/item_recogniser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/links/link_scan.h"

namespace pleko {
namespace {

// A node info line is decimal digits (possibly none) and then a tab, with an optional final "\n";
// anything else gives -1. "12\t" gives 12, while "1 \t" and "\t\t" give -1, because nothing may
// come between the digits and the tab or after the tab.
TEST(LineKinds, NodeInfoLines) {
    struct Row {
        const char* line;
        int depth;
    } rows[] = {
        {"\t", 0},
        {"\t\n", 0},
        {"0\t", 0},
        {"1\t\n", 1},
        {"12\t", 12},
        {"99999999999999999999\t", MAX_DEPTH},  // saturates, never wraps or turns negative
        {"", -1},
        {"\n", -1},
        {"abc\t", -1},  // text before the tab: an ordinary line
        {"-1\t", -1},
        {"1 \t", -1},
        {"\t\t", -1},
        {"1\t ", -1},
    };
    for (const Row& row : rows) EXPECT_EQ(nodeInfoDepth(row.line), row.depth) << '"' << row.line << '"';
}

// Without AllowRelative, only the absolute form is accepted, so "+3 4 " passes only in the
// relative column. A single missing, doubled or extra space rejects the line.
TEST(LineKinds, LinkLinesAreExactlyDigitsSpaceDigitsSpace) {
    struct Row {
        const char* line;
        bool absolute;
        bool relative;
        int first;
        int last;
    } rows[] = {
        {"12 15 ", true, true, 12, 15},
        {"12 15 \n", true, true, 12, 15},
        {"0 0 ", true, true, 0, 0},
        {"+3 4 ", false, true, 3, 4},
        {"Hello world ", false, false, -1, -1},  // an ordinary title ending with a space
        {"12 15", false, false, -1, -1},
        {" 12 15 ", false, false, -1, -1},
        {"12  15 ", false, false, -1, -1},
        {"12 15  ", false, false, -1, -1},
        {"12 15 x", false, false, -1, -1},
        {"1a 2 ", false, false, -1, -1},
        {"12 ", false, false, -1, -1},
        {"+ 1 ", false, false, -1, -1},
        {"++1 2 ", false, false, -1, -1},
        {"99999999999 1 ", true, true, INT_MAX, 1},  // a link line whose number names no line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Separate results for the two parses, so numbers from one cannot hide a failure in the
        // other.
        LinkNumbers n;
        EXPECT_EQ(parseLinkLine(row.line, n), row.absolute);
        LinkNumbers r;
        EXPECT_EQ(parseLinkLine(row.line, r, LinkForm::AllowRelative), row.relative);
        // The numbers are checked only for rows the relative parse accepts; a rejected line has
        // nothing to compare.
        if (row.relative) {
            EXPECT_EQ(r.first, row.first);
            EXPECT_EQ(r.last, row.last);
            EXPECT_EQ(r.relative, row.line[0] == '+');
        }
    }
    // The written forms end in "\n", and depth 0 is written as a bare tab.
    EXPECT_EQ(linkLineText(3, 4), "3 4 \n");
    EXPECT_EQ(linkLineText(3, 4, true), "+3 4 \n");
    EXPECT_EQ(nodeInfoLineText(0), "\t\n");
    EXPECT_EQ(nodeInfoLineText(2), "2\t\n");
}

// "first-last@depth" per item ("L" after a link item), then "! problem" per problem.
std::string scanDump(const std::vector<std::string>& lines, bool withLinks = false) {
    // The reader indexes the vector directly; the scan is given its size and asks only for indices
    // below it.
    LineReader reader = [&lines](int i) { return std::string_view(lines[static_cast<size_t>(i)]); };
    ItemScan scan = scanItems(static_cast<int>(lines.size()), reader);
    // resolveLinks adds its problems to scan.problems, so they appear in the dump after the scan's
    // own problems.
    if (withLinks) resolveLinks(scan, reader);
    std::string out;
    for (const RecognisedItem& item : scan.items) {
        if (!out.empty()) out += ' ';
        out += std::to_string(item.first) + '-' + std::to_string(item.last) + '@' + std::to_string(item.depth);
        if (item.link) out += 'L';
    }
    for (const std::string& p : scan.problems) out += " ! " + p;
    return out;
}

TEST(ItemScan, WalksItemsAndDepths) {
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        const char* dump;
    } rows[] = {
        {"no line", {}, ""},
        {"empty file", {""}, "0-0@0"},
        {"one item with a final line end", {"Plan", ""}, "0-0@0"},
        {"text after the last line end", {"Plan", "more"}, "0-1@0"},
        {"two top-level items", {"A", "\t", "B", ""}, "0-0@0 2-2@0"},
        {"child and sibling", {"A", "\t", "B", "1\t", "C", "\t", "D", ""}, "0-0@0 2-2@0 4-4@1 6-6@0"},
        {"the example document",
         {"Plan", "first idea", "\t", "Tasks", "1\t", "Buy", "1\t", "0 1 ", ""},
         "0-1@0 3-3@0 5-5@1 7-7@1L"},
        {"an empty last item", {"A", "\t", ""}, "0-0@0 2-2@0"},
        {"last line that looks like a node info line stays text", {"A", "\t"}, "0-1@0"},
        {"line 0 is never a separator", {"\t", "A", "\t", "B"}, "0-1@0 3-3@0"},
        {"a link line with more lines is text", {"A", "\t", "0 0 ", "more", ""}, "0-0@0 2-3@0"},
        {"a title ending with a space is text", {"A", "\t", "Hello world ", ""}, "0-0@0 2-2@0"},
        {"depth 0 after deep items", {"A", "1\t", "B", "2\t", "C", "3\t", "D", "\t", "E"},
         "0-0@0 2-2@1 4-4@2 6-6@3 8-8@0"},
        {"depth jump is reported and clamped", {"A", "1\t", "B", "5\t", "C", "2\t", "D", ""},
         "0-0@0 2-2@1 4-4@2 6-6@2 ! node info line Error ! (MakeTree) node_nw = 6, node = 2, n = 3"},
        {"huge depth digits", {"A", "99999999999999999999\t", "B", ""},
         "0-0@0 2-2@1 ! node info line Error ! (MakeTree) node_nw = 2147483647, node = 1, n = 1"},
        {"two node info lines in a row", {"A", "\t", "\t", "B", ""},
         "0-0@0 3-3@0 ! data Error ***** n = 2, n1 = 2, n2 = 1"},
        {"a child below a link item", {"A", "\t", "0 0 ", "1\t", "C", ""},
         "0-0@0 2-2@0L 4-4@0 ! node info line Error ! (MakeTree) node_nw = 2, node = 1, n = 3"},
    };
    for (const Row& row : rows) EXPECT_EQ(scanDump(row.lines), row.dump) << row.name;
}

// A link must name the first line of an item. A line inside an item, or a node info line, is not
// found. A link into its own source, or two sources that name each other, is refused, and each
// refused link adds one to unresolved.
TEST(ItemScan, ResolvesLinksAndRefusesEndlessOnes) {
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        const char* problems;
        int unresolved;
    } rows[] = {
        {"a link to an item", {"A", "\t", "B", "\t", "0 0 ", ""}, "", 0},
        {"a chain of links", {"A", "\t", "0 0 ", "\t", "2 2 ", ""}, "", 0},
        {"out of range", {"A", "\t", "99 99 ", ""},
         " ! Can't find link source Item (SetAllLinkNodeItem), pt.x = 99, i = 0", 1},
        {"a huge number", {"A", "\t", "99999999999 1 ", ""},
         " ! Can't find link source Item (SetAllLinkNodeItem), pt.x = 2147483647, i = 0", 1},
        {"itself", {"A", "\t", "2 2 ", ""}, " ! Link Data ERROR 2 (SetAllLinkNodeItem), pt0.x = 2, i = 0", 1},
        {"a node info line", {"A", "\t", "B", "\t", "1 1 ", ""},
         " ! Can't find link source Item (SetAllLinkNodeItem), pt.x = 1, i = 0", 1},
        {"a line inside an item", {"A", "a2", "\t", "1 1 ", ""},
         " ! Can't find link source Item (SetAllLinkNodeItem), pt.x = 1, i = 0", 1},
        {"inside its own source", {"A", "1\t", "0 2 ", ""},
         " ! Link Data ERROR 2 (SetAllLinkNodeItem), pt0.x = 0, i = 0", 1},
        // X holds a link to Y and Y a link to X: showing either would show itself again.
        {"two sources mirroring each other", {"X", "1\t", "4 6 ", "\t", "Y", "1\t", "0 2 ", ""},
         " ! Link Data ERROR 2 (SetAllLinkNodeItem), pt0.x = 0, i = 1", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LineReader reader = [&row](int i) { return std::string_view(row.lines[static_cast<size_t>(i)]); };
        ItemScan scan = scanItems(static_cast<int>(row.lines.size()), reader);
        LinkScan links = resolveLinks(scan, reader);
        std::string problems;
        for (const std::string& p : scan.problems) problems += " ! " + p;
        EXPECT_EQ(problems, row.problems);
        EXPECT_EQ(links.unresolved, row.unresolved);
    }
}

TEST(ItemScan, LinkSourceRangeCoversTheSubtree) {
    std::vector<std::string> lines = {"A", "a2", "1\t", "B", "\t", "0 9 ", ""};
    LineReader reader = [&lines](int i) { return std::string_view(lines[static_cast<size_t>(i)]); };
    ItemScan scan = scanItems(static_cast<int>(lines.size()), reader);
    LinkScan links = resolveLinks(scan, reader);
    ASSERT_EQ(links.links.size(), 1u);
    EXPECT_EQ(links.links[0].source, 0);
    EXPECT_EQ(links.links[0].realSource, 0);
    EXPECT_EQ(links.links[0].sourceRange, (LineRange{0, 3}));
}

TEST(ItemScan, SeventyThousandItemsKeepFullItemNumbers) {
    std::vector<std::string> lines;
    const int items = 70000;
    for (int k = 0; k < items; ++k) {
        if (k > 0) lines.push_back("\t");
        lines.push_back("item " + std::to_string(k));
    }
    lines.push_back("");
    lines.push_back("");  // overwritten below: a link to the 66,000th item
    // The last two lines become a separator and a link line with no line end after it; the link
    // line forms item 70000.
    lines[lines.size() - 2] = "\t";
    lines.back() = std::to_string(2 * 66000) + " " + std::to_string(2 * 66000) + " ";
    LineReader reader = [&lines](int i) { return std::string_view(lines[static_cast<size_t>(i)]); };
    ItemScan scan = scanItems(static_cast<int>(lines.size()), reader);
    // The 70000 text items plus the one link item.
    EXPECT_EQ(scan.items.size(), static_cast<size_t>(items + 1));
    EXPECT_EQ(scan.problemCount, 0);
    LinkScan links = resolveLinks(scan, reader);
    ASSERT_EQ(links.links.size(), 1u);
    // A 16-bit item number would give 66000 - 65536 = 464.
    EXPECT_EQ(links.links[0].realSource, 66000);  // not 66000 - 65536
}

TEST(ItemScan, TitleRules) {
    // An empty first line, or one holding only its line end, gives "Untitled"; otherwise the line
    // end is dropped.
    EXPECT_EQ(itemTitle(""), "Untitled");
    EXPECT_EQ(itemTitle("\n"), "Untitled");
    EXPECT_EQ(itemTitle("Plan\n"), "Plan");
    // Trailing spaces, tabs and the line end are trimmed, so a body of only blanks becomes empty.
    EXPECT_EQ(trimmedBody("a b \t \n"), "a b");
    EXPECT_EQ(trimmedBody(" \t"), "");
}

}  // namespace
}  // namespace pleko
