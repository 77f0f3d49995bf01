#pragma once
// What one matcher call looks for and where a hit lies.
#include <climits>
#include <functional>
#include <string>

namespace pleko::search {

// Down: forward from the start position to the buffer's end; Up: backward to its start.
enum class Direction { Down, Up };

struct SearchQuery {
    std::string pattern;  // code page 932 bytes; an empty pattern finds nothing
    bool caseSensitive = true;
    bool wordSearch = true;
    bool regularExpression = false;
};

// A hit in a buffer: bytes [start, end) of line. line is -1 when nothing was found.
struct SearchHit {
    int line = -1;
    int start = 0;
    int end = 0;

    bool found() const noexcept { return line >= 0; }
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// Where a matcher starts, in byte columns. Down: hits that start at or after column on the start line,
// anywhere on later lines. Up: hits that end at or before column on the start line (a column past the
// line's end, or LINE_END_COLUMN, means its end), anywhere on earlier lines. In word search the
// characters on both sides of a hit are read from the line whatever the start column.
// An upward start at this column or beyond means the line's end, however long the line.
constexpr int LINE_END_COLUMN = 0xFFFF;

struct SearchStart {
    int column = 0;
    int line = 0;
};

}  // namespace pleko::search

namespace pleko::search {

// Limits of one search over a buffer. Lines outside [firstLine, lastLine] are never visited; a line
// for which skipLine says true holds no hit (node info lines, link lines, the fold-state trailer of the
// document buffer); stop is asked between lines every CHECK_STOP_LINES lines and ends the search when it
// says true (the user pressed Shift).
struct LineScope {
    static constexpr int CHECK_STOP_LINES = 1024;
    int firstLine = 0;
    int lastLine = INT_MAX;
    std::function<bool(int line)> skipLine;
    std::function<bool()> stop;
};

}  // namespace pleko::search
