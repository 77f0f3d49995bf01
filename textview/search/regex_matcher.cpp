/*
 * Runs a compiled regular expression over buffer lines one at a time: each line's allowed byte
 * range becomes a RegexText, matches are found on its UTF-8 form and mapped back to byte columns.
 * Word search filters matches by the characters around them; an upward search keeps the last
 * accepted match and narrows it to its latest start. A thread-local cache holds one compiled
 * pattern per thread, and typed text is turned into a pattern with plat::encodeChar, escaping what
 * it cannot encode.
 */
#include "textview/search/regex_matcher.h"

#include <algorithm>
#include <vector>

#include "platform/core/cp932.h"
#include "textview/search/search_chars.h"

namespace pleko::search {

namespace {

// Tail-by-tail narrowing examines at most this many times the match's length, then keeps the match.
constexpr size_t TAIL_BUDGET_FACTOR = 64;

bool isWordByte(uint8_t b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}

// Whether the character starting at offset is a word character (outside the line is not).
bool wordAt(std::string_view line, size_t offset) {
    // A double-byte character is never a word character, whatever its bytes are.
    return offset < line.size() && charLength(line, offset) == 1 && isWordByte(static_cast<uint8_t>(line[offset]));
}

bool wordBefore(std::string_view line, size_t offset) {
    return offset > 0 && wordAt(line, previousCharStart(line, offset));
}

// A word may start here unless both the previous character and this one are word characters; in
// "ab", offset 1 fails while offsets 0 and 2 pass.
bool wordStartsAt(std::string_view line, size_t offset) { return !wordBefore(line, offset) || !wordAt(line, offset); }

struct LineMatch {
    plat::RegexOutcome outcome = plat::RegexOutcome::NoMatch;
    std::vector<plat::RegexSpan> groups;  // UTF-8 offsets in the tested part; group 0 is the hit
};

class LineSearch {
public:
    LineSearch(const plat::RegExp& re, bool wordSearch) : re_(re), word_(wordSearch) {}

    // The first accepted match of line[begin, end), or the last one narrowed when upward. checkAfter:
    // whether a match ending at end must be followed by a non-word character.
    LineMatch run(std::string_view line, size_t begin, size_t end, bool up, bool checkAfter) {
        begin_ = begin;
        // Only the tested part is copied into text_, so match offsets are relative to begin;
        // column adds begin_ back.
        text_.assign(line.substr(begin, end - begin));
        const std::string_view utf8 = text_.utf8();
        LineMatch best;
        std::vector<plat::RegexSpan> groups;
        for (size_t from = 0; from <= utf8.size();) {
            const plat::RegexOutcome outcome = re_.find(text_, from, &groups);
            if (outcome == plat::RegexOutcome::TooComplex) return {outcome, {}};
            if (outcome != plat::RegexOutcome::Match) break;
            const plat::RegexSpan hit = groups[0];
            if (accepted(line, hit, end, checkAfter)) {
                best = {plat::RegexOutcome::Match, groups};
                if (!up) return best;
            }
            // An empty match would be found again at the same offset, so the next search moves one
            // UTF-8 character on.
            from = hit.end > hit.start ? hit.end : nextUtf8(utf8, hit.end);
        }
        // Upward, the last accepted match is taken and then narrowed to its latest start before
        // the same end.
        if (up && best.outcome == plat::RegexOutcome::Match) return narrow(line, std::move(best));
        return best;
    }

    const plat::RegexText& text() const { return text_; }
    size_t column(size_t utf8Offset) const { return begin_ + text_.byteColumn(utf8Offset); }

private:
    static size_t nextUtf8(std::string_view s, size_t at) {
        ++at;
        while (at < s.size() && (static_cast<uint8_t>(s[at]) & 0xC0) == 0x80) ++at;
        return at;
    }
    static size_t previousUtf8(std::string_view s, size_t at) {
        --at;
        while (at > 0 && (static_cast<uint8_t>(s[at]) & 0xC0) == 0x80) --at;
        return at;
    }

    bool accepted(std::string_view line, const plat::RegexSpan& hit, size_t end, bool checkAfter) const {
        if (!word_) return true;
        const size_t start = column(hit.start), stop = column(hit.end);
        if (!wordStartsAt(line, start)) return false;
        // checkAfter is false only on the upward start line, whose range is cut at the start
        // column; a match ending there is accepted without looking at the byte after it.
        if (stop == end && !checkAfter) return true;
        return !wordAt(line, stop);
    }

    LineMatch narrow(std::string_view line, LineMatch match) {
        const plat::RegexSpan whole = match.groups[0];
        if (whole.start == whole.end) return match;  // an empty match is its own narrowing
        size_t q = whole.start;
        std::vector<plat::RegexSpan> groups;
        // Without tail-by-tail narrowing, latestStart finds the latest start that still ends at
        // whole.end; its groups replace the match's only when it reports Match.
        if (!re_.narrowsTailByTail()) {
            const plat::RegexOutcome outcome = re_.latestStart(text_, whole.start, whole.end, q, &groups);
            if (outcome == plat::RegexOutcome::TooComplex) return {outcome, {}};
            if (outcome == plat::RegexOutcome::Match) match.groups = std::move(groups);
        } else {
            q = narrowTailByTail(whole, match.groups);
        }
        if (word_) {
            while (q > whole.start && !wordStartsAt(line, column(q))) q = previousUtf8(text_.utf8(), q);
        }
        match.groups[0] = {q, whole.end};
        return match;
    }

    // Tries the tails of the match one by one, each as a text of its own (so ^ and \b see its start),
    // from the shortest; past the budget the whole match stands.
    size_t narrowTailByTail(const plat::RegexSpan& whole, std::vector<plat::RegexSpan>& groups) {
        const std::string_view utf8 = text_.utf8();
        const size_t budget = TAIL_BUDGET_FACTOR * (whole.end - whole.start);
        size_t examined = 0;
        std::vector<plat::RegexSpan> tailGroups;
        // Tails grow by one character per pass, shortest first. Example: a 200-byte ASCII match
        // has a budget of 12800; the 160th tail brings the sum 1 + 2 + ... to 12880, so only tails
        // up to 159 bytes are tried before the whole match stands.
        for (size_t u = previousUtf8(utf8, whole.end);; u = previousUtf8(utf8, u)) {
            examined += whole.end - u;
            if (examined > budget) break;
            const size_t from = text_.byteColumn(u), to = text_.byteColumn(whole.end);
            // The tail is built as a separate text from its source bytes, so its offsets start at
            // 0; the groups that took part are shifted by u back into text_'s offsets.
            const plat::RegexText tail(text_.source().substr(from, to - from));
            if (re_.find(tail, 0, &tailGroups) == plat::RegexOutcome::Match) {
                groups = tailGroups;
                for (auto& g : groups) {
                    if (g.took()) g = {g.start + u, g.end + u};
                }
                return u;
            }
            if (u <= whole.start) break;
        }
        return whole.start;
    }

    const plat::RegExp& re_;
    bool word_;
    plat::RegexText text_;
    size_t begin_ = 0;
};

}  // namespace

SearchHit searchRegex(const LineBuffer& buffer, const plat::RegExp& re, bool wordSearch, SearchStart start,
                      Direction direction, const LineScope& scope, SearchEnd* end, const std::string* replacement,
                      RegexHitText* text) {
    SearchHit hit;
    SearchEnd ended = SearchEnd::Done;
    // An invalid pattern skips the walk and reports InvalidPattern with a default hit.
    if (!re.isValid()) ended = SearchEnd::InvalidPattern;
    const int first = std::max(scope.firstLine, 0);
    const int last = std::min(scope.lastLine, buffer.lineCount() - 1);
    const bool down = direction == Direction::Down;
    LineSearch search(re, wordSearch);
    int untilStopCheck = LineScope::CHECK_STOP_LINES;
    if (ended == SearchEnd::Done && start.line >= first && start.line <= last) {
        for (int line = start.line; down ? line <= last : line >= first; line += down ? 1 : -1) {
            if (scope.stop && --untilStopCheck == 0) {
                untilStopCheck = LineScope::CHECK_STOP_LINES;
                if (scope.stop()) {
                    ended = SearchEnd::Stopped;
                    break;
                }
            }
            if (scope.skipLine && scope.skipLine(line)) continue;
            const std::string_view content = buffer.lineContent(line);
            // Empty lines are skipped, so a pattern that can match the empty string never hits on
            // one.
            if (content.empty()) continue;
            size_t begin = 0, stop = content.size();
            const bool startLine = line == start.line;
            if (startLine && down) {
                begin = std::min(static_cast<size_t>(std::max(start.column, 0)), content.size());
                size_t at = 0;  // a start inside a character moves to the next one
                while (at < begin) at += static_cast<size_t>(charLength(content, at));
                begin = at;
                // In word search, a start just after or inside a word moves past the rest of that
                // word so no hit begins mid-word; if that word ends the line, the line is skipped.
                if (wordSearch && begin > 0 && wordBefore(content, begin)) {
                    while (begin < content.size() && wordAt(content, begin)) ++begin;
                    if (begin == content.size()) continue;
                }
            } else if (startLine) {
                if (start.column < LINE_END_COLUMN) {
                    stop = std::min(static_cast<size_t>(std::max(start.column, 0)), content.size());
                }
                // An upward start at column 0 leaves nothing before it on that line.
                if (stop == 0) continue;
            }
            LineMatch m = search.run(content, begin, stop, !down, !(startLine && !down));
            if (m.outcome == plat::RegexOutcome::TooComplex) {
                ended = SearchEnd::TooComplex;
                break;
            }
            if (m.outcome != plat::RegexOutcome::Match) continue;
            hit = {line, static_cast<int>(search.column(m.groups[0].start)),
                   static_cast<int>(search.column(m.groups[0].end))};
            if (text) {
                text->matched.assign(content.substr(static_cast<size_t>(hit.start), static_cast<size_t>(hit.end - hit.start)));
                // The replacement is expanded against the tested part, because the groups' offsets
                // are relative to it.
                text->replacement = replacement ? re.expand(*replacement, search.text(), m.groups) : std::string();
            }
            break;
        }
    }
    if (end) *end = ended;
    return hit;
}

const plat::RegExp& compiledRegex(const SearchQuery& query) {
    thread_local plat::RegExp re;
    thread_local std::string pattern;
    thread_local bool ignoreCase = false;
    thread_local bool compiled = false;
    // Recompiles only when the pattern or the case setting differs from the last call on this
    // thread; the object is changed in place, so a reference held from an earlier call sees the
    // new pattern.
    if (!compiled || pattern != query.pattern || ignoreCase != !query.caseSensitive) {
        pattern = query.pattern;
        ignoreCase = !query.caseSensitive;
        re.setPattern(pattern);
        re.setIgnoreCase(ignoreCase);
        compiled = true;
    }
    return re;
}

std::string regexPatternFromText(const QString& typed) {
    std::string out;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const char16_t ch = typed.at(i).unicode();
        char32_t cp = ch;
        if (QChar::isHighSurrogate(ch) && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(ch, typed.at(i + 1).unicode());
            ++i;
        }
        // Characters beyond U+FFFF, lone surrogates and those encodeChar cannot encode become
        // \x{hex} escapes of at least four digits; code point 0x10000 gives \x{10000}.
        const int code = cp > 0xFFFF || QChar::isSurrogate(ch) ? -1 : plat::encodeChar(ch);
        if (code < 0) {
            out += QStringLiteral("\\x{%1}").arg(static_cast<uint>(cp), 4, 16, QLatin1Char('0')).toStdString();
        } else {
            if (code >= 0x100) out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
    }
    return out;
}

std::string regexError(const SearchQuery& query) { return compiledRegex(query).errorText(); }

}  // namespace pleko::search
