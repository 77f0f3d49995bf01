#pragma once
// Visits the lines a search covers, in its direction, and hands each one (case-folded when the search
// ignores case) with its allowed range to a per-line matcher.
#include <functional>
#include <string_view>

#include "storage/line_buffer.h"
#include "textview/search/search_query.h"

namespace pleko::search {

// Finds in one line (already folded when the search ignores case) the first hit that starts at or
// after minStart (Down) or the last hit that ends at or before maxEnd (Up); true with hit.start/end set.
using LineMatcher = std::function<bool(std::string_view line, int minStart, int maxEnd, SearchHit& hit)>;

// Walks buffer lines from start in direction, skipping lines that cannot hold foldedPattern (shorter
// than it, or without its first byte) and those outside the scope, and returns the first hit the
// matcher reports. *stopped (when given) tells whether the scope's stop ended the walk.
SearchHit walkLines(const LineBuffer& buffer, std::string_view foldedPattern, bool foldLines, SearchStart start,
                    Direction direction, const LineScope& scope, const LineMatcher& matchLine,
                    bool* stopped = nullptr);

}  // namespace pleko::search
