#pragma once
// The two engines under RegExp (regex.h): the automaton engine for every pattern it takes, the
// backtracking one, under a match limit, for back-references and look-around. Both read UTF-8.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/regex.h"

namespace plat {

class RegexEngine {
public:
    RegexEngine(const std::string& utf8Pattern, bool ignoreCase, uint32_t matchLimit);
    ~RegexEngine();

    bool valid() const { return valid_; }
    const std::string& error() const { return error_; }
    bool backtracks() const { return backtracking_ != nullptr; }
    int groupCount() const { return groups_; }
    bool assertsAtStart() const { return assertsAtStart_; }

    // groups, when given, get groupCount() + 1 spans.
    RegexOutcome find(std::string_view text, size_t from, std::vector<RegexSpan>* groups) const;
    // Anchored at from within text[0, end): the latest start of a match of the pattern.
    RegexOutcome latestStart(std::string_view text, size_t from, size_t end, size_t& q,
                             std::vector<RegexSpan>* groups) const;

private:
    struct Automaton;
    struct Backtracking;
    std::unique_ptr<Automaton> automaton_;
    std::unique_ptr<Backtracking> backtracking_;
    bool valid_ = false;
    std::string error_;
    int groups_ = 0;
    bool assertsAtStart_ = false;
};

// Whether the pattern holds ^, \A, \b or \B outside a character class.
bool patternHasStartAssertion(std::string_view utf8Pattern);

}  // namespace plat
