/*
 * Implements RegExp over CP932 text. Each call decodes its text into a RegexText, runs the engine
 * on the UTF-8, and maps the UTF-8 offsets of the result back to byte columns and character
 * counts. The engine is built on first use from the pattern converted to UTF-8. setPattern() and
 * setIgnoreCase() drop it, so the next call rebuilds it. execute() and replace() share one scan
 * loop that restarts after each match and steps one character past an empty match. Replacement
 * text is expanded from capture spans and cut from the original bytes.
 */
#include "platform/core/regex.h"

#include "platform/core/regex_engine.h"

namespace plat {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips continuation bytes (10xxxxxx) to the next character start. From the last character it
// returns s.size(); from s.size() itself it returns s.size() + 1, which ends the scan loops below.
size_t nextUtf8(std::string_view s, size_t at) {
    ++at;
    while (at < s.size() && (static_cast<uint8_t>(s[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// The CP932 bytes of text between two UTF-8 offsets.
std::string_view bytesOf(const RegexText& text, size_t start, size_t end) {
    // Both ends go through byteColumn, so an offset inside a character snaps to that character's
    // start.
    const size_t s = text.byteColumn(start), e = text.byteColumn(end);
    return text.source().substr(s, e - s);
}

RegexMatch toMatch(const RegexText& text, const RegexSpan& span) {
    RegexMatch m;
    // Counts are in characters, not bytes: if one two-byte character precedes "a", the match of
    // "a" at UTF-8 [3,4) gives firstIndex 1, length 1, byteStart 2, byteLength 1.
    m.firstIndex = static_cast<int>(text.characterIndex(span.start));
    m.length = static_cast<int>(text.characterIndex(span.end)) - m.firstIndex;
    m.byteStart = text.byteColumn(span.start);
    m.byteLength = text.byteColumn(span.end) - m.byteStart;
    m.value.assign(text.source().substr(m.byteStart, m.byteLength));
    return m;
}

}  // namespace

RegExp::RegExp() = default;
RegExp::RegExp(std::string_view pattern, bool ignoreCase) : pattern_(pattern), ignoreCase_(ignoreCase) {}
RegExp::~RegExp() = default;
RegExp::RegExp(RegExp&&) noexcept = default;
RegExp& RegExp::operator=(RegExp&&) noexcept = default;

void RegExp::setPattern(std::string_view cp932Pattern) {
    pattern_.assign(cp932Pattern);
    engine_.reset();
}

void RegExp::setIgnoreCase(bool ignoreCase) {
    ignoreCase_ = ignoreCase;
    engine_.reset();
}

const RegexEngine& RegExp::engine() const {
    // Built lazily under const, which is why engine_ is mutable. An invalid pattern still gets an
    // engine; its valid() is false and its error() holds the reason.
    if (!engine_) engine_ = std::make_unique<RegexEngine>(regexPatternToUtf8(pattern_), ignoreCase_, BACKTRACK_MATCH_LIMIT);
    return *engine_;
}

bool RegExp::isValid() const { return engine().valid(); }
std::string RegExp::errorText() const { return engine().error(); }
bool RegExp::backtracks() const { return engine().backtracks(); }
int RegExp::groupCount() const { return engine().groupCount(); }
// True also when the engine could not compile its tail form, not only for ^, \A, \b and \B.
bool RegExp::narrowsTailByTail() const { return engine().assertsAtStart(); }

RegexOutcome RegExp::find(const RegexText& text, size_t from, std::vector<RegexSpan>* groups) const {
    return engine().find(text.utf8(), from, groups);
}

RegexOutcome RegExp::latestStart(const RegexText& text, size_t from, size_t end, size_t& q,
                                 std::vector<RegexSpan>* groups) const {
    return engine().latestStart(text.utf8(), from, end, q, groups);
}

bool RegExp::test(std::string_view text) const {
    const RegexText decoded(text);
    // TooComplex counts as false here, like NoMatch.
    return find(decoded, 0, nullptr) == RegexOutcome::Match;
}

std::vector<RegexMatch> RegExp::execute(std::string_view text) const {
    std::vector<RegexMatch> out;
    const RegexText decoded(text);
    const std::string_view utf8 = decoded.utf8();
    std::vector<RegexSpan> groups;
    // The <= lets an empty match at the very end of the text be found.
    for (size_t from = 0; from <= utf8.size();) {
        if (engine().find(utf8, from, &groups) != RegexOutcome::Match) break;
        out.push_back(toMatch(decoded, groups[0]));
        if (!global_) break;
        // After an empty match the next search starts one character later, otherwise it would find
        // the same empty match forever. For example, "x*" on "ab" gives empty matches at 0, 1 and
        // 2, then from becomes 3 and the loop ends.
        from = groups[0].end > groups[0].start ? groups[0].end : nextUtf8(utf8, groups[0].end);
    }
    return out;
}

// '$' and digits are below 0x40, so they never occur as trail bytes: a byte scan is safe in CP932.
std::string RegExp::expand(std::string_view replacement, const RegexText& text,
                           const std::vector<RegexSpan>& groups) const {
    std::string out;
    // With no spans the result is empty, not the literal replacement.
    if (groups.empty()) return out;
    // groups[0] is the whole match, so count is the number of capture groups.
    const int count = static_cast<int>(groups.size()) - 1;
    auto group = [&](int n) {
        const RegexSpan& s = groups[static_cast<size_t>(n)];
        if (s.took()) out.append(bytesOf(text, s.start, s.end));
    };
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        // A '$' as the last byte, and every byte other than '$', is copied as it is.
        if (c != '$' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const char n = replacement[i + 1];
        if (n == '$') {
            out += '$';
            ++i;
        } else if (n == '&') {
            group(0);
            ++i;
        } else if (n == '`') {
            out.append(bytesOf(text, 0, groups[0].start));
            ++i;
        } else if (n == '\'') {
            // Runs from the end of the match to the end of the decoded text, cut from the source
            // bytes.
            out.append(bytesOf(text, groups[0].end, text.utf8().size()));
            ++i;
        } else if (isDigit(n)) {
            // With 3 groups, "$12" has two = 12 > 3, so it falls back to group 1 followed by a
            // literal '2'. "$0" and "$00" match neither case: a '$' is written and the digits are
            // copied on later steps.
            const int one = n - '0';
            const bool hasTwo = i + 2 < replacement.size() && isDigit(replacement[i + 2]);
            const int two = hasTwo ? one * 10 + (replacement[i + 2] - '0') : 0;
            if (hasTwo && two >= 1 && two <= count) {
                group(two);
                i += 2;
            } else if (one >= 1 && one <= count) {
                group(one);
                i += 1;
            } else {
                out += '$';
            }
        } else {
            out += '$';
        }
    }
    return out;
}

std::string RegExp::replace(std::string_view text, std::string_view replacement) const {
    // An invalid pattern leaves the text as it is, with no decoding.
    if (!isValid()) return std::string(text);
    const RegexText decoded(text);
    const std::string_view utf8 = decoded.utf8();
    std::string out;
    size_t copied = 0;  // UTF-8 offset up to which text is copied or replaced
    std::vector<RegexSpan> groups;
    for (size_t from = 0; from <= utf8.size();) {
        if (engine().find(utf8, from, &groups) != RegexOutcome::Match) break;
        // Copies the source bytes between the previous match and this one. copied starts at 0, so
        // the text before the first match is kept.
        out.append(bytesOf(decoded, copied, groups[0].start));
        out += expand(replacement, decoded, groups);
        copied = groups[0].end;
        if (!global_) break;
        from = groups[0].end > groups[0].start ? groups[0].end : nextUtf8(utf8, groups[0].end);
    }
    // The bytes after the last replaced match; with no match at all, the whole text.
    out.append(bytesOf(decoded, copied, utf8.size()));
    return out;
}

std::optional<RegexMatch> RegExp::narrowToTail(std::string_view text, const RegexMatch& m,
                                               const std::function<bool(size_t)>& allowStart) const {
    const size_t end = m.byteStart + m.byteLength;
    // An empty match, or one running past the text, has no tail.
    if (end > text.size() || m.byteLength == 0) return std::nullopt;
    const RegexText decoded(text);
    std::vector<size_t> starts;  // character starts inside the match, walking forward from its start
    // The match's byte columns are mapped to UTF-8 through the decoded text, and each character
    // start inside it is recorded.
    for (size_t u = decoded.utf8Offset(m.byteStart), e = decoded.utf8Offset(end); u < e;
         u = nextUtf8(decoded.utf8(), u)) {
        starts.push_back(u);
    }
    // Walks backward from the last character, so the first tail that passes is the shortest. Each
    // candidate is decoded again and tested on its own by test().
    for (size_t k = starts.size(); k-- > 0;) {
        const size_t start = decoded.byteColumn(starts[k]);
        if (allowStart && !allowStart(start)) continue;
        const std::string_view tail = text.substr(start, end - start);
        if (!test(tail)) continue;
        RegexMatch r;
        // k characters of m lie before the tail. For the match "aaa" at firstIndex 1 with k = 2,
        // the result starts at character 3 with length 1.
        r.firstIndex = m.firstIndex + static_cast<int>(k);
        r.length = m.length - static_cast<int>(k);
        r.byteStart = start;
        r.byteLength = end - start;
        r.value.assign(tail);
        return r;
    }
    return std::nullopt;
}

}  // namespace plat
