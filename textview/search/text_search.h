#pragma once
// One search in one line buffer (the item in the text pane, or the document buffer): where it starts,
// which matcher runs, and where caret and anchor go on a hit. No widgets and no state of its own: the
// caller passes what the pane and the document know and applies the result.
#include <optional>
#include <vector>

#include "storage/line_buffer.h"
#include "storage/text_position.h"
#include "textview/search/regex_matcher.h"
#include "textview/search/search_query.h"

namespace pleko::search {

// What a pane's search asks for (the sign gives the direction):
//   ±1 from the caret or selection, ±2 the whole buffer (or from a given position), ±3 the title line only.
enum class SearchReach { FromCaret = 1, WholeBuffer = 2, TitleLine = 3 };

struct PaneSearchState {
    TextPosition caret;
    bool hasSelection = false;
    TextPosition anchor;                    // the selection's other end, when hasSelection
    std::optional<TextPosition> currentHit;  // the document's current hit anchor
    std::optional<TextPosition> lastReplace;  // where the last replacement began
    int replacementChars = 0;                 // characters of the current replacement
};

struct SearchPlan {
    SearchStart start;
    Direction direction = Direction::Down;
    bool positioned = false;  // a whole-buffer search, or a title search that only finds
    LineScope scope;          // the title line alone for SearchReach::TitleLine
};

// The start of a search with signed reach direction (±1..±3); given is the caller's start position.
SearchPlan planTextSearch(const LineBuffer& buffer, int direction, std::optional<TextPosition> given, bool replace,
                          const PaneSearchState& state);

// Runs the literal matcher for the pattern's size: the bit-parallel one up to 60 bytes, else the plain
// one. *stopped tells whether the scope's stop ended the search.
SearchHit findLiteral(const LineBuffer& buffer, const SearchQuery& query, SearchStart start, Direction direction,
                      const LineScope& scope = {}, bool* stopped = nullptr);

// Runs the query's matcher: the regular-expression one when the query says so, else findLiteral's.
// *end tells whether the scope's stop ended the search, or a pattern too complex or invalid did.
SearchHit findText(const LineBuffer& buffer, const SearchQuery& query, SearchStart start, Direction direction,
                   const LineScope& scope = {}, SearchEnd* end = nullptr);

// Appends the start of every hit on lines firstLine..lastLine (the visible ones), overlapping hits
// included, in order: the marking of hits in the text pane. Literal matchers only; each line is read
// (and folded) once.
void collectHits(const LineBuffer& buffer, const SearchQuery& query, int firstLine, int lastLine,
                 std::vector<TextPosition>& hits);

// Caret and anchor after a hit: down, the caret after the hit and the anchor at its start; up, the
// caret at its start and the anchor after it.
struct HitSelection {
    TextPosition caret;
    TextPosition anchor;
};
HitSelection selectionForHit(const SearchHit& hit, Direction direction);

}  // namespace pleko::search
