// Fold regions of small C texts, as compact strings "kind:offset@line-kind:offset@line".
#include "editor/folding/fold_regions.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/comments/comment_index.h"
#include "storage/line_buffer.h"

namespace pleko {
namespace {

// Builds the text into a LineBuffer, points a CommentIndex with suppression in quotes at it, scans
// the fold tokens and builds the regions. It then joins them with single spaces, in the order
// buildFoldRegions returns them, so a text with no region gives an empty string.
std::string regionsOf(const std::string& text) {
    LineBuffer b;
    b.insertText(0, 0, text);
    CommentIndex comments;
    comments.setSuppressInQuotes(true);
    comments.setBuffer(&b);
    std::string out;
    for (const FoldRegion& r : buildFoldRegions(scanFoldTokens(b, comments), comments)) {
        if (!out.empty()) out += ' ';
        out += std::to_string(r.startKind) + ":" + std::to_string(r.startOffset) + "@" + std::to_string(r.startLine) + "-" +
               std::to_string(r.endKind) + ":" + std::to_string(r.endOffset) + "@" + std::to_string(r.endLine);
    }
    return out;
}

TEST(FoldRegions, FoundInSmallTexts) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // Offsets count bytes. In the last case the two-byte character "\x83\x7b" puts the brace at
    // offset 2, and only one region is expected, so the second byte of that character does not act
    // as a brace of its own.
    const Case cases[] = {
        {"a brace block over lines", "f() {\n  a;\n}", "9:4@0-10:0@2"},
        {"braces on one line are no region", "f() { a; }\nb", ""},
        {"braces on adjacent lines are a region", "{\n}", "9:0@0-10:0@1"},
        {"nested braces", "{\n{\n}\n}", "9:0@0-10:0@3 9:0@1-10:0@2"},
        {"a brace in a string or a comment starts nothing", "s = \"{\";\n// {\nx /* { */\n}", ""},
        {"a mismatched closer stays unpaired", "{\n)\n}", "9:0@0-10:0@2"},
        {"two comment-only lines form a run", "// a\n// b\nx", "1:1@0-2:4@1"},
        {"a single comment line is no run", "// a\nx\n// b", ""},
        {"a comment after code ends a run", "// a\n// b\nx // c\n// d", "1:1@0-2:4@1"},
        {"a run open at the end of the text closes", "x\n  // a\n  // b", "1:3@1-2:6@2"},
        {"a block comment over lines", "a /* b\nc\nd */ e", "3:3@0-4:2@2"},
        {"#if, #else and #endif give two regions", "#if A\n1\n2\n#else\n3\n4\n#endif\n",
         "11:4@0-14:4@3 14:4@3-16:0@6"},
        {"a conditional over adjacent lines is no region", "#ifdef A\n#endif", ""},
        {"a conditional over three lines is", "#ifdef A\nx\n#endif", "12:7@0-16:0@2"},
        {"directive text ends before its comment", "#if A // x\n1\n#endif", "11:4@0-16:0@2"},
        {"#include is no directive of folding", "#include <a>\n{\n}", "9:0@1-10:0@2"},
        {"a brace after a comment ending on the line", "/* a\nb */ {\n}", "3:1@0-4:2@1 9:5@1-10:0@2"},
        {"a double-byte character before a brace", "\x83\x7b{\n}", "9:2@0-10:0@1"},
    };
    // The case name is streamed into the failure message, so a failing row of the table can be
    // identified.
    for (const Case& c : cases) EXPECT_EQ(regionsOf(c.text), c.expected) << c.name;
}

TEST(FoldRegions, DeepNestingNeedsNoRecursion) {
    const int depth = 100000;
    std::string text(depth, '{');
    text += '\n';
    text += std::string(depth, '}');
    LineBuffer b;
    b.insertText(0, 0, text);
    CommentIndex comments;
    comments.setBuffer(&b);
    const std::vector<FoldRegion> regions = buildFoldRegions(scanFoldTokens(b, comments), comments);
    EXPECT_EQ(regions.size(), static_cast<size_t>(depth));
}

TEST(FoldRegions, StoredAsSixIntegersEach) {
    // The six values of each region are in the same order as the compact strings; the first region
    // matches the brace case "9:4@0-10:0@2".
    const std::vector<FoldRegion> regions = {{9, 4, 0, 10, 0, 2}, {3, 1, 5, 4, 2, 8}};
    std::vector<int> data;
    storeFoldRegions(regions, data);
    // Two regions at six integers each give 12. Loading them back must return equal regions in the
    // same order.
    EXPECT_EQ(data.size(), 12u);
    EXPECT_EQ(loadFoldRegions(data), regions);
}

}  // namespace
}  // namespace pleko
