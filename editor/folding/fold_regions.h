#pragma once
// Foldable regions of C-like text: brace blocks, runs of lines holding only a "//" comment, block
// comments over several lines, and preprocessor conditionals (#if / #ifdef / #ifndef ... #else / #elif
// ... #endif). The scanner finds tokens line by line, skipping comments (from the comment index) and
// quoted text; the builder pairs them with explicit stacks, so deep nesting costs no recursion.
#include <cstdint>
#include <vector>

namespace pleko {

class CommentIndex;
class LineBuffer;

enum FoldKind : int {
    FOLD_RUN_START = 1, FOLD_RUN_END = 2,          // "//" comment-only lines
    FOLD_BLOCK_START = 3, FOLD_BLOCK_END = 4,      // block comment
    FOLD_PAREN_OPEN = 5, FOLD_PAREN_CLOSE = 6,
    FOLD_BRACKET_OPEN = 7, FOLD_BRACKET_CLOSE = 8,
    FOLD_BRACE_OPEN = 9, FOLD_BRACE_CLOSE = 10,
    FOLD_IF = 11, FOLD_IFDEF = 12, FOLD_IFNDEF = 13,
    FOLD_ELSE = 14, FOLD_ELIF = 15, FOLD_ENDIF = 16,
};

struct FoldToken {
    int kind = 0;
    int offset = 0;
    int line = 0;
    friend bool operator==(const FoldToken&, const FoldToken&) = default;
};

// A region: where it starts (the byte after which the fold mark is drawn) and where it ends.
struct FoldRegion {
    int startKind = 0;
    int startOffset = 0;
    int startLine = 0;
    int endKind = 0;
    int endOffset = 0;
    int endLine = 0;
    bool isPreprocessor() const noexcept { return startKind > FOLD_BRACE_CLOSE; }
    bool isBrace() const noexcept { return startKind == FOLD_BRACE_OPEN; }
    // Lines hidden when collapsed: a conditional keeps its closing line visible.
    int hiddenLines() const noexcept { return endLine - startLine - (isPreprocessor() ? 1 : 0); }
    friend bool operator==(const FoldRegion&, const FoldRegion&) = default;
};

struct FoldTokens {
    std::vector<FoldToken> preprocessor;
    std::vector<FoldToken> other;
};

FoldTokens scanFoldTokens(const LineBuffer& buffer, const CommentIndex& comments);
// The regions in order of their start (line, then offset); only those over more than one line.
std::vector<FoldRegion> buildFoldRegions(const FoldTokens& tokens, const CommentIndex& comments);

// Kept in LineBuffer::foldData() six integers a region.
void storeFoldRegions(const std::vector<FoldRegion>& regions, std::vector<int>& data);
std::vector<FoldRegion> loadFoldRegions(const std::vector<int>& data);

}  // namespace pleko
