#pragma once
// Regular expressions over code page 932 text, with the object model the search code was written for:
// a pattern, case folding, a global flag, test, a list of matches and replacement with $ references.
// Built on QRegularExpression (PCRE2) without Unicode properties, so \w and \d stay ASCII; with case
// folding, full-width letters fold too.
//
// Texts and patterns are CP932 bytes. Each CP932 character is one character here (firstIndex and
// length count characters); byte columns are given beside them. Matched and substituted text is cut
// from the original bytes, so undecodable bytes come back unchanged.
// An invalid pattern never matches: test() is false, execute() is empty, replace() returns the text.
// Cost: each call decodes the text once (linear) before matching.
#include <QRegularExpression>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct RegexMatch {
    int firstIndex = 0;     // characters before the match
    int length = 0;         // characters in the match
    size_t byteStart = 0;   // byte column of the match in the tested text
    size_t byteLength = 0;  // bytes in the match
    std::string value;      // the matched bytes
    bool operator==(const RegexMatch&) const = default;
};

class RegExp {
public:
    RegExp() = default;
    explicit RegExp(std::string_view pattern, bool ignoreCase = false);

    void setPattern(std::string_view cp932Pattern);
    void setIgnoreCase(bool ignoreCase);
    // Global (the default): execute() gives every match and replace() replaces every match; else the first.
    void setGlobal(bool global) { global_ = global; }

    bool isValid() const;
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

private:
    const QRegularExpression& compiled() const;

    std::string pattern_;
    bool ignoreCase_ = false;
    bool global_ = true;
    mutable bool compiledValid_ = false;
    mutable QRegularExpression re_;
};

}  // namespace plat
