#pragma once
// The plain matcher for patterns of any length (used from 61 bytes on): candidates from memmem on the
// line, each checked for a character start, a matching character end and the word boundaries. Linear in
// the line for any pattern.
#include <string_view>
#include <vector>

#include "storage/line_buffer.h"
#include "textview/search/search_query.h"

namespace pleko::search {

// Finds pattern in one line: the first hit starting at or after minStart, or (searchUp) the last one
// ending at or before maxEnd. Pattern and line are folded alike.
bool plainFindInLine(std::string_view pattern, bool wordSearch, std::string_view line, int minStart, int maxEnd,
                     bool searchUp, SearchHit& hit);

// Appends the start of every hit in the line, overlapping ones included, in order.
void plainHitsInLine(std::string_view pattern, bool wordSearch, std::string_view line, std::vector<int>& starts);

// Searches the buffer from start in direction; hit.line is -1 when nothing is found.
SearchHit searchPlain(const LineBuffer& buffer, const SearchQuery& query, SearchStart start, Direction direction,
                      const LineScope& scope = {}, bool* stopped = nullptr);

}  // namespace pleko::search
