#pragma once
// What the painter asks of the parts built on top of the layout: the selection, the emphasis matcher,
// the C-comment ranges, the search hits and the bookmarks. Each is an interface owned elsewhere; a null
// pointer in RenderHooks stands for "none" (no selection, no emphasis, no comments, no hits, no marks).
// Also the painting options that are not layout settings.
#include <cstdint>
#include <vector>

#include "editor/display/render_colors.h"
#include "editor/layout/screen_row.h"
#include "storage/text_position.h"

namespace pleko {

struct SelectionRange {
    enum class Mode : uint8_t { None, Stream, Column };
    Mode mode = Mode::None;
    TextPosition start;      // ordered: start before end; end is exclusive
    TextPosition end;
    int leftColumn = 0;      // column mode: display columns within a row, right exclusive
    int rightColumn = 0;
};

// The caret and selection code reports its current selection here.
class SelectionProvider {
public:
    virtual ~SelectionProvider() = default;
    virtual SelectionRange selection() const = 0;
};

// The emphasis-rule matcher, fed every byte of the screen text in order.
class EmphasisMatcher {
public:
    virtual ~EmphasisMatcher() = default;
    // A paint begins: nothing seen by an earlier paint may carry over.
    virtual void startPaint() {}
    // Clears the in-quote state; called before the first row and after every row.
    virtual void resetQuoteState() = 0;
    // One byte. row < 0 primes the matcher with the bytes of row 0's line before row 0 (nothing may be
    // marked). Otherwise rows[row].cells[cell] holds the byte; a match is marked by writing prio, color
    // and style into the cells it covers, walking back over earlier rows when it spans them.
    virtual void feed(uint8_t byte, bool trailByte, int row, int cell, std::vector<ScreenRow>& rows) = 0;
};

// The C-comment ranges of the text.
class CommentRanges {
public:
    virtual ~CommentRanges() = default;
    // The whole line lies inside a block comment.
    virtual bool wholeLine(int line) const = 0;
    // The first comment span of the line that ends at or after offset `from`: bytes first..last
    // (inclusive). False when there is none.
    virtual bool nextSpan(int line, int from, int& first, int& last) const = 0;
};

// Occurrences of the current search string.
class SearchHits {
public:
    virtual ~SearchHits() = default;
    // Bytes of the search string; 0 = no search string.
    virtual int patternLength() const = 0;
    // Appends every occurrence starting on lines firstLine ... lastLine, in order.
    virtual void collect(int firstLine, int lastLine, std::vector<TextPosition>& hits) const = 0;
};

class BookmarkQuery {
public:
    virtual ~BookmarkQuery() = default;
    virtual bool isBookmarked(int line) const = 0;
};

struct RenderHooks {
    const SelectionProvider* selection = nullptr;
    EmphasisMatcher* emphasis = nullptr;
    const CommentRanges* comments = nullptr;
    const SearchHits* searchHits = nullptr;
    const BookmarkQuery* bookmarks = nullptr;
};

struct RenderOptions {
    bool newlineMarks = true;        // newline and end-of-text marks
    bool tabMarks = true;
    bool searchHitDisplay = false;   // mark the visible occurrences of the search string
    uint32_t commentColor = DEFAULT_COMMENT_COLOR;
    bool printing = false;           // no screen-only decorations
    int caretColumn = -1;            // caret's display column for the ruler mark; -1 = caret not on screen
    // Accessibility: the input-assist list drawn over the text, and the display flag that hides text.
    bool accessibility = false;      // the application setting
    bool hideText = false;           // the display flag (Ctrl+Space)
    bool assistListShown = false;
    int assistFirst = 0;             // index of the first visible candidate
    int assistRows = 0;              // candidates shown
    int assistTotal = 0;             // candidates in the list
};

}  // namespace pleko
