#pragma once
// Regular expressions over code page 932 text, with the object model the search code was written for:
// a pattern, case folding, a global flag, test, a list of matches and replacement with $ references.
//
// Patterns run on an automaton engine (linear in the text for any pattern, its memory capped). A pattern
// it refuses that the backtracking engine accepts (back-references, look-around) runs there instead,
// each call under a match limit: a call that reaches the limit says TooComplex, never "no match".
// \w, \d and \b stay ASCII; with case folding, full-width letters fold too.
//
// Texts and patterns are CP932 bytes, decoded one code point per character (RegexText). firstIndex and
// length count characters; byte columns are given beside them. Matched and substituted text is cut from
// the original bytes, so undecodable bytes come back unchanged.
// An invalid pattern never matches: test() is false, execute() is empty, replace() returns the text.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/regex_text.h"

namespace plat {

struct RegexMatch {
    int firstIndex = 0;     // characters before the match
    int length = 0;         // characters in the match
    size_t byteStart = 0;   // byte column of the match in the tested text
    size_t byteLength = 0;  // bytes in the match
    std::string value;      // the matched bytes
    bool operator==(const RegexMatch&) const = default;
};

enum class RegexOutcome { Match, NoMatch, TooComplex };

// A capture group's UTF-8 offsets in a RegexText; start is npos when the group did not take part.
struct RegexSpan {
    size_t start = std::string::npos;
    size_t end = std::string::npos;
    bool took() const { return start != std::string::npos; }
};

class RegexEngine;

class RegExp {
public:
    // Steps the backtracking engine may take in one call before it gives up.
    static constexpr uint32_t BACKTRACK_MATCH_LIMIT = 2'000'000;

    RegExp();
    explicit RegExp(std::string_view pattern, bool ignoreCase = false);
    ~RegExp();
    RegExp(RegExp&&) noexcept;
    RegExp& operator=(RegExp&&) noexcept;

    void setPattern(std::string_view cp932Pattern);
    void setIgnoreCase(bool ignoreCase);
    // Global (the default): execute() gives every match and replace() replaces every match; else the first.
    void setGlobal(bool global) { global_ = global; }

    bool isValid() const;
    // Why the pattern is invalid (the engine's own words, UTF-8); empty when it is valid.
    std::string errorText() const;
    // Whether the pattern runs on the backtracking engine (it has back-references or look-around).
    bool backtracks() const;
    int groupCount() const;

    bool test(std::string_view text) const;
    std::vector<RegexMatch> execute(std::string_view text) const;

    // Replaces matches with the replacement, expanding $1..$99 (a two-digit number only when that group
    // exists, else one digit), $& (the match), $` (text before it), $' (text after it) and $$ ('$').
    // A reference to a group that does not exist stays literal; a group that did not take part is empty.
    std::string replace(std::string_view text, std::string_view replacement) const;

    // For searching upward: the shortest tail of match m (found in text) that matches on its own.
    // Tries starts from m's last character back to its first (only starts allowStart accepts, when
    // given), testing text[start, end of m). "a+" on the match "aaa" of "xaaay" gives the last "a".
    std::optional<RegexMatch> narrowToTail(std::string_view text, const RegexMatch& m,
                                           const std::function<bool(size_t byteStart)>& allowStart = {}) const;

    // The search's calls, on decoded text (offsets are UTF-8 offsets into text.utf8()).
    // The first match starting at or after from; groups (when given) get group 0 and every capture.
    RegexOutcome find(const RegexText& text, size_t from, std::vector<RegexSpan>* groups) const;
    // The latest start q in [from, end) at which the pattern matches within text[0, end), so that a match
    // over [from, end) narrows to [q, end) in one call; groups get that match's captures. Patterns that
    // assert at their start (^, \A, \b, \B) say so in narrowsTailByTail(): their tails are tried one by one.
    RegexOutcome latestStart(const RegexText& text, size_t from, size_t end, size_t& q,
                             std::vector<RegexSpan>* groups) const;
    bool narrowsTailByTail() const;

    // The replacement for one match, expanded from its groups (as in replace()), in CP932 bytes.
    std::string expand(std::string_view replacement, const RegexText& text, const std::vector<RegexSpan>& groups) const;

private:
    const RegexEngine& engine() const;

    std::string pattern_;
    bool ignoreCase_ = false;
    bool global_ = true;
    mutable std::unique_ptr<RegexEngine> engine_;
};

}  // namespace plat
