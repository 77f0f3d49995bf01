#pragma once
// EmphasisRuleMatcher: the painter's EmphasisMatcher over a view's working list. Every rule is a small
// automaton fed each byte of the screen text in order; a completed match colours the cells it covers
// (walking back over earlier rows) unless they carry a higher priority (a smaller number).
//
// Whole-word rules start only after a separator and are marked when a separator follows. With quote
// suppression nothing is matched between double or single quotes (a backslash escapes the next byte);
// the quote state starts afresh on every line. Every paint starts all rules in the after-separator
// state, so what one paint saw never leaks into the next. A rule never starts on a trail byte.
#include <cstdint>
#include <vector>

#include "editor/display/render_hooks.h"
#include "editor/emphasis/emphasis_rule.h"

namespace pleko {

class EmphasisRuleMatcher : public EmphasisMatcher {
public:
    // The working list (copied); a first comment record is skipped by matching.
    void setRules(std::vector<EmphasisRule> rules);
    const std::vector<EmphasisRule>& rules() const noexcept { return rules_; }
    void setSuppressInQuotes(bool on) noexcept { suppressInQuotes_ = on; }
    bool suppressInQuotes() const noexcept { return suppressInQuotes_; }

    void startPaint() override;
    void resetQuoteState() override {}
    void feed(uint8_t byte, bool trailByte, int row, int cell, std::vector<ScreenRow>& rows) override;

    // The separator test (never a trail byte).
    static bool isSeparator(uint8_t byte) noexcept;

private:
    void mark(const EmphasisRule& rule, int row, int cell, std::vector<ScreenRow>& rows);

    std::vector<EmphasisRule> rules_;
    bool suppressInQuotes_ = false;
    bool inDouble_ = false;
    bool inSingle_ = false;
    bool escaped_ = false;
    int line_ = -1;
};

}  // namespace pleko
