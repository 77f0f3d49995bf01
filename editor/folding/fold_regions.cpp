/*
 * Finds foldable regions in two passes. A scanner walks each line once. It skips block-comment
 * interiors, using the comment index at line starts and its own flag within a line, and skips
 * quoted text. It emits directive tokens, bracket tokens and the bounds of runs of comment-only
 * lines. The builder pairs each token list with its own stack, adds block comments spanning lines
 * from the comment index, and sorts by start. Regions can then be flattened into six integers each
 * and read back.
 */
#include "editor/folding/fold_regions.h"

#include <algorithm>
#include <string_view>

#include "editor/comments/comment_index.h"
#include "platform/core/cp932.h"
#include "storage/line_buffer.h"

namespace pleko {

namespace {

struct Directive {
    std::string_view name;
    int kind;
};
constexpr Directive DIRECTIVES[] = {{"ifndef", FOLD_IFNDEF}, {"ifdef", FOLD_IFDEF}, {"if", FOLD_IF},
                                    {"else", FOLD_ELSE},     {"elif", FOLD_ELIF},   {"endif", FOLD_ENDIF}};

// The directive at s[at] ("#" first), or 0.
int directiveAt(std::string_view s, size_t at) {
    for (const Directive& d : DIRECTIVES) {
        const size_t end = at + 1 + d.name.size();
        if (s.substr(at + 1, d.name.size()) != d.name) continue;
        // The name must be followed by the line end, a blank or a slash, so "#ifx" is not a
        // directive and "#ifdef" does not match "if".
        if (end == s.size() || s[end] == '\t' || s[end] == ' ' || s[end] == '/') return d.kind;
    }
    return 0;
}

// The last byte of a directive line that is neither blank nor inside a comment.
int directiveEnd(std::string_view s, size_t at) {
    size_t end = s.size();
    for (size_t i = at; i + 1 < s.size(); ++i) {
        if (s[i] == '/' && (s[i + 1] == '/' || s[i + 1] == '*')) {
            end = i;
            break;
        }
    }
    while (end > at + 1 && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
    return static_cast<int>(end) - 1;
}

class TokenScanner {
public:
    TokenScanner(const LineBuffer& buffer, const CommentIndex& comments) : buffer_(buffer), comments_(comments) {}

    FoldTokens run() {
        const int lines = buffer_.lineCount();
        for (int line = 0; line < lines; ++line) scanLine(line);
        closeRun();
        return std::move(out_);
    }

private:
    void scanLine(int line) {
        const CommentIndex::LineState state = comments_.lineState(line);
        if (state == CommentIndex::INSIDE) return;
        const std::string_view s = buffer_.lineContent(line);
        size_t i = 0;
        // When a comment from an earlier line ends on this one, scanning starts after its end; max
        // keeps the index at least 0.
        if (state == CommentIndex::ENDS) i = static_cast<size_t>(std::max(0, comments_.endOfEarlierComment(line) + 1));
        bool inBlock = false, inDouble = false, inSingle = false;
        bool nothingYet = true, afterBlank = true;
        // The first real content on a line closes any pending run of comment-only lines, so a run
        // covers only consecutive such lines.
        auto significant = [&] {
            if (nothingYet) closeRun();
            nothingYet = false;
        };
        while (i < s.size()) {
            const uint8_t b = static_cast<uint8_t>(s[i]);
            if (b == ' ' || b == '\t') {
                afterBlank = true;
                ++i;
                continue;
            }
            // A '#' opens a directive only at the start of a line or after a blank.
            const bool blankBefore = afterBlank;
            afterBlank = false;
            // A two-byte character is skipped as a whole, so its trail byte is never taken for a
            // quote, a slash or a bracket.
            if (plat::isLeadByte(b) && i + 1 < s.size()) {
                if (!inBlock && !inDouble && !inSingle) significant();
                i += 2;
                continue;
            }
            if (inBlock) {
                if (b == '*' && i + 1 < s.size() && s[i + 1] == '/') {
                    inBlock = false;
                    i += 2;
                } else {
                    ++i;
                }
                continue;
            }
            if (b == '"' && !inSingle) {
                significant();
                inDouble = !inDouble;
                ++i;
                continue;
            }
            if (b == '\'' && !inDouble) {
                significant();
                inSingle = !inSingle;
                ++i;
                continue;
            }
            if (inDouble || inSingle) {
                ++i;
                continue;
            }
            if (b == '#' && blankBefore) {
                if (const int kind = directiveAt(s, i)) {
                    closeRun();
                    // An endif records offset 0. The other directives record their last
                    // significant byte, after which the fold mark goes.
                    const int offset = kind == FOLD_ENDIF ? 0 : directiveEnd(s, i);
                    out_.preprocessor.push_back({kind, offset, line});
                    // Nothing else on a directive line is scanned, so brackets there are ignored.
                    return;
                }
            }
            if (b == '/' && i + 1 < s.size() && s[i + 1] == '/') {
                // A "//" after code on the same line ends the line without joining a run. Only a
                // line holding nothing else before it starts or extends the run.
                if (!nothingYet) return;
                if (runLine_ < 0) {
                    runLine_ = line;
                    // Offset i+1 is the second slash of the first line in the run.
                    runOffset_ = static_cast<int>(i) + 1;
                }
                runEndLine_ = line;
                runEndOffset_ = static_cast<int>(s.size());
                return;
            }
            significant();
            if (b == '/' && i + 1 < s.size() && s[i + 1] == '*') {
                inBlock = true;
                i += 2;
                continue;
            }
            static constexpr std::string_view BRACKETS = "()[]{}";
            // The index in BRACKETS maps directly onto the kinds: '(' at 0 gives 5, ')' gives 6,
            // and '{' at 4 gives 9.
            if (const size_t k = BRACKETS.find(static_cast<char>(b)); k != std::string_view::npos)
                out_.other.push_back({FOLD_PAREN_OPEN + static_cast<int>(k), static_cast<int>(i), line});
            ++i;
        }
    }

    void closeRun() {
        // A run becomes tokens only when it spans at least two lines; either way the pending run
        // is dropped.
        if (runLine_ >= 0 && runEndLine_ > runLine_) {
            out_.other.push_back({FOLD_RUN_START, runOffset_, runLine_});
            out_.other.push_back({FOLD_RUN_END, runEndOffset_, runEndLine_});
        }
        runLine_ = -1;
    }

    const LineBuffer& buffer_;
    const CommentIndex& comments_;
    FoldTokens out_;
    int runLine_ = -1;
    int runOffset_ = 0;
    int runEndLine_ = -1;
    int runEndOffset_ = 0;
};

}  // namespace

FoldTokens scanFoldTokens(const LineBuffer& buffer, const CommentIndex& comments) {
    return TokenScanner(buffer, comments).run();
}

std::vector<FoldRegion> buildFoldRegions(const FoldTokens& tokens, const CommentIndex& comments) {
    std::vector<FoldRegion> out;
    std::vector<FoldToken> open;
    for (const FoldToken& t : tokens.preprocessor) {
        // else, elif and endif close the innermost open token. else and elif are then pushed as
        // the opening of the next branch. A region needs at least one line between its ends: #if
        // on 3 and #else on 5 qualify, #else on 4 does not.
        if (t.kind >= FOLD_ELSE) {
            if (!open.empty()) {
                const FoldToken o = open.back();
                open.pop_back();
                if (t.line >= o.line + 2) out.push_back({o.kind, o.offset, o.line, t.kind, t.offset, t.line});
            }
            if (t.kind == FOLD_ENDIF) continue;
        }
        open.push_back(t);
    }
    open.clear();
    for (const FoldToken& t : tokens.other) {
        // Odd kinds open and the matching closer is the next even kind.
        if (t.kind % 2 == 1) {
            open.push_back(t);
            continue;
        }
        // A closer that does not match the innermost opener is ignored and leaves the stack as it
        // is.
        if (open.empty() || open.back().kind + 1 != t.kind) continue;
        const FoldToken o = open.back();
        open.pop_back();
        // Parentheses and square brackets are paired only to keep nesting aligned. Only braces and
        // comment runs that end on a later line become regions.
        if ((o.kind == FOLD_BRACE_OPEN || o.kind == FOLD_RUN_START) && t.line > o.line)
            out.push_back({o.kind, o.offset, o.line, t.kind, t.offset, t.line});
    }
    for (const CommentRange& r : comments.ranges())
        if (r.endLine > r.startLine)
            out.push_back({FOLD_BLOCK_START, r.startOffset + 1, r.startLine, FOLD_BLOCK_END, std::max(0, r.endOffset - 1), r.endLine});
    // A stable sort keeps the order of addition for regions that start at the same place.
    std::stable_sort(out.begin(), out.end(), [](const FoldRegion& a, const FoldRegion& b) {
        return a.startLine != b.startLine ? a.startLine < b.startLine : a.startOffset < b.startOffset;
    });
    return out;
}

void storeFoldRegions(const std::vector<FoldRegion>& regions, std::vector<int>& data) {
    data.clear();
    data.reserve(regions.size() * 6);
    for (const FoldRegion& r : regions)
        data.insert(data.end(), {r.startKind, r.startOffset, r.startLine, r.endKind, r.endOffset, r.endLine});
}

std::vector<FoldRegion> loadFoldRegions(const std::vector<int>& data) {
    std::vector<FoldRegion> out;
    // A trailing group of fewer than six integers is ignored.
    for (size_t i = 0; i + 6 <= data.size(); i += 6)
        out.push_back({data[i], data[i + 1], data[i + 2], data[i + 3], data[i + 4], data[i + 5]});
    return out;
}

}  // namespace pleko
