/*
 * Turns a pane's search request into a start and a scope, then sends the query to the
 * regular-expression, bit-parallel or plain matcher. planTextSearch reads the caret, selection,
 * current hit and last replacement that the caller passes. It steps past a hit that would
 * otherwise be found again. findText or findLiteral then runs from that start, and selectionForHit
 * places caret and anchor on the result. collectHits runs the same literal matchers over a range
 * of lines.
 */
#include "textview/search/text_search.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "textview/search/bitap_matcher.h"
#include "textview/search/plain_matcher.h"
#include "textview/search/search_chars.h"

namespace pleko::search {

namespace {

// One character on from p in direction, by the search walk; past a line's end downward is the next
// line's start, before its start upward is the previous line's end.
TextPosition stepOneCharacter(const LineBuffer& buffer, TextPosition p, Direction direction) {
    const std::string_view text = buffer.lineContent(p.line);
    // A negative offset is read as column 0.
    const size_t column = p.offset < 0 ? 0 : static_cast<size_t>(p.offset);
    if (direction == Direction::Down) {
        if (column < text.size()) return {static_cast<int>(nextCharStart(text, column)), p.line};
        if (p.line + 1 < buffer.lineCount()) return {0, p.line + 1};
        return {static_cast<int>(text.size()) + 1, p.line};  // nothing left to find
    }
    // Upward, LINE_END_COLUMN on the previous line stands for that line's end, whatever its
    // length. At the buffer's very start the position stays {0, 0}.
    if (column > 0) return {static_cast<int>(previousCharStart(text, column)), p.line};
    if (p.line > 0) return {LINE_END_COLUMN, p.line - 1};
    return {0, 0};
}

// p moved by count characters along its line (the replacement just inserted there).
int advanceCharacters(const LineBuffer& buffer, TextPosition p, int count) {
    const std::string_view text = buffer.lineContent(p.line);
    size_t column = p.offset < 0 ? 0 : static_cast<size_t>(p.offset);
    // The loop stops at the line's end even when count is larger; offset 2 with count 3 over pairs
    // at 2, 4 and 6 gives 8.
    for (int i = 0; i < count && column < text.size(); ++i) column = nextCharStart(text, column);
    return static_cast<int>(column);
}

}  // namespace

SearchPlan planTextSearch(const LineBuffer& buffer, int direction, std::optional<TextPosition> given, bool replace,
                          const PaneSearchState& state) {
    SearchPlan plan;
    const bool down = direction > 0;
    plan.direction = down ? Direction::Down : Direction::Up;
    // reach is the magnitude of the signed direction; -3 gives Up with reach 3, the title line.
    const int reach = direction < 0 ? -direction : direction;
    // Without a given position the start is the selection anchor when there is one, else the
    // caret; the branches below may replace it.
    TextPosition start = given ? *given : (state.hasSelection ? state.anchor : state.caret);
    if (reach == static_cast<int>(SearchReach::WholeBuffer)) {
        if (!given) {
            const int last = buffer.lineCount() - 1;
            start = down ? TextPosition{0, 0} : TextPosition{LINE_END_COLUMN, last < 0 ? 0 : last};
        }
        // positioned skips the selection and current-hit adjustments below.
        plan.positioned = true;
    } else if (reach == static_cast<int>(SearchReach::TitleLine)) {
        plan.scope.firstLine = 0;
        plan.scope.lastLine = 0;
        int column = down ? 0 : LINE_END_COLUMN;
        if (given) {
            column = given->offset;
        } else if (state.currentHit) {
            // The next hit along the title: one character on from the current one.
            const std::string_view title = buffer.lineContent(0);
            const size_t at = state.currentHit->offset < 0 ? 0 : static_cast<size_t>(state.currentHit->offset);
            // Past the title's end downward the column is size+1, and upward from column 0 it is
            // -1; either way no hit is left on the title.
            if (down) column = at < title.size() ? static_cast<int>(nextCharStart(title, at)) : static_cast<int>(title.size()) + 1;
            else column = at > 0 ? static_cast<int>(previousCharStart(title, at)) : -1;
        } else if (state.lastReplace) {
            // After a replacement, a downward search starts after the inserted characters, and an
            // upward one at where it began, so only hits before it are found.
            column = down ? advanceCharacters(buffer, {state.lastReplace->offset, 0}, state.replacementChars)
                          : state.lastReplace->offset;
        }
        start = {column, 0};
        // A title replace stays unpositioned, so a selection can still move the start below.
        plan.positioned = !replace;
    }
    if (state.hasSelection && !plan.positioned) {
        // The two ends are ordered by line, then offset, so first is the selection's earlier end.
        const bool anchorFirst = state.anchor.line < state.caret.line ||
                                 (state.anchor.line == state.caret.line && state.anchor.offset <= state.caret.offset);
        const TextPosition first = anchorFirst ? state.anchor : state.caret;
        const TextPosition last = anchorFirst ? state.caret : state.anchor;
        if (replace) {
            // Start where the current hit is found again, so that it is the one replaced.
            if (state.lastReplace) {
                start = *state.lastReplace;
                // Downward, the start moves past the inserted replacement so its own text is not
                // matched.
                if (down) start.offset = advanceCharacters(buffer, start, state.replacementChars);
            } else if (state.currentHit) {
                // Hits start at or after a downward start and end at or before an upward one, so the
                // current hit's anchor finds that hit again.
                start = *state.currentHit;
            } else {
                // With neither a replacement nor a hit, a hit that exactly fills the selection is
                // the first one found.
                start = down ? first : last;
            }
        } else {
            // One character past the earlier end downward, or before the later end upward, so the
            // selected hit is not found again.
            start = down ? stepOneCharacter(buffer, first, Direction::Down)
                         : stepOneCharacter(buffer, last, Direction::Up);
        }
    } else if (!state.hasSelection && !plan.positioned && !replace && state.currentHit &&
               *state.currentHit == start) {
        // An empty hit at the start would be found again and again.
        start = stepOneCharacter(buffer, start, plan.direction);
    }
    plan.start = {start.offset, start.line};
    return plan;
}

SearchHit findLiteral(const LineBuffer& buffer, const SearchQuery& query, SearchStart start, Direction direction,
                      const LineScope& scope, bool* stopped) {
    if (query.pattern.size() <= BITAP_MAX_PATTERN_BYTES) {
        return searchBitap(buffer, query, start, direction, scope, stopped);
    }
    return searchPlain(buffer, query, start, direction, scope, stopped);
}

SearchHit findText(const LineBuffer& buffer, const SearchQuery& query, SearchStart start, Direction direction,
                   const LineScope& scope, SearchEnd* end) {
    if (query.regularExpression) {
        // An empty pattern ends as Done with no hit instead of being compiled, keeping the rule
        // that an empty pattern finds nothing.
        if (query.pattern.empty()) {
            if (end) *end = SearchEnd::Done;
            return {};
        }
        return searchRegex(buffer, compiledRegex(query), query.wordSearch, start, direction, scope, end);
    }
    bool stopped = false;
    const SearchHit hit = findLiteral(buffer, query, start, direction, scope, &stopped);
    // The literal matchers report only a stop, so this path never gives TooComplex or
    // InvalidPattern.
    if (end) *end = stopped ? SearchEnd::Stopped : SearchEnd::Done;
    return hit;
}

void collectHits(const LineBuffer& buffer, const SearchQuery& query, int firstLine, int lastLine,
                 std::vector<TextPosition>& hits) {
    if (query.pattern.empty()) return;
    std::string pattern = query.pattern;
    // The pattern is folded once and each line is folded into the reused buffer, so both sides are
    // compared lower-cased.
    if (!query.caseSensitive) foldCase(query.pattern, pattern);
    SearchTable table;
    // When makeSearchTable says the bit-parallel table does not apply, the plain per-line matcher
    // runs with the same folded pattern.
    const bool bitap = makeSearchTable(query.wordSearch, pattern, table);
    const int bytes = static_cast<int>(pattern.size());
    std::string folded;
    std::vector<int> starts;
    // The range is clipped to the buffer, so lastLine may be INT_MAX; an empty buffer gives -1 and
    // visits no line.
    const int last = std::min(lastLine, buffer.lineCount() - 1);
    for (int line = std::max(firstLine, 0); line <= last; ++line) {
        std::string_view text = buffer.lineContent(line);
        // A line shorter than the pattern cannot hold a hit; folding keeps the length, so the
        // check can come first.
        if (text.size() < pattern.size()) continue;
        if (!query.caseSensitive) {
            foldCase(text, folded);
            text = folded;
        }
        starts.clear();
        if (bitap) bitapHitsInLine(table, query.wordSearch, bytes, text, starts);
        else plainHitsInLine(pattern, query.wordSearch, text, starts);
        for (int start : starts) hits.push_back({start, line});
    }
}

HitSelection selectionForHit(const SearchHit& hit, Direction direction) {
    if (direction == Direction::Down) return {{hit.end, hit.line}, {hit.start, hit.line}};
    return {{hit.start, hit.line}, {hit.end, hit.line}};
}

}  // namespace pleko::search
