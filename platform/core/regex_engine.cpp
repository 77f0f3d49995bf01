/*
 * Builds and runs the two engines behind RegExp. RE2 is used, with capped memory, for every
 * pattern it accepts; otherwise PCRE2 runs under match and depth limits. Each engine keeps two
 * compiled forms: the pattern itself for find(), and a tail form led by a greedy any-character run
 * for latestStart(), so that one anchored match yields the latest start. When the tail form will
 * not compile, assertsAtStart_ is forced on and callers narrow tail by tail instead. The
 * constructor sets at most one of automaton_ and backtracking_. A pattern that neither engine
 * accepts leaves the engine invalid, with RE2's error text.
 */
#include "platform/core/regex_engine.h"

// Must come before pcre2.h so that the unsuffixed pcre2_* names resolve to the 8-bit library,
// which matches the UTF-8 bytes passed in.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <re2/re2.h>

namespace plat {

namespace {

// Memory budget handed to RE2 through set_max_mem: 64 << 20 is 67,108,864 bytes.
constexpr int64_t AUTOMATON_MAX_MEM = 64 << 20;

// The greedy (?s:.*), whose dot also matches newlines, takes as much as it can. In an anchored
// match, group 1 therefore begins at the latest start where the pattern matches: "a+" on "aaa"
// from 0 gives group 1 at 2. The pattern's own groups shift up by one.
std::string tailPatternOf(const std::string& pattern) { return "(?s:.*)(" + pattern + ")"; }

RegexSpan spanOf(const re2::StringPiece& piece, std::string_view text) {
    // A group that did not take part has a null data pointer and becomes the npos span. Otherwise
    // its distance from the text start is its UTF-8 offset.
    if (piece.data() == nullptr) return {};
    const size_t start = static_cast<size_t>(piece.data() - text.data());
    return {start, start + piece.size()};
}

}  // namespace

struct RegexEngine::Automaton {
    std::unique_ptr<re2::RE2> whole;
    std::unique_ptr<re2::RE2> tail;  // (?s:.*)(P): group 1 starts at the latest start
};

struct RegexEngine::Backtracking {
    pcre2_code* whole = nullptr;
    pcre2_code* tail = nullptr;  // (?s:.*)\K(?:P): the match starts at the latest start, groups unchanged
    pcre2_match_context* context = nullptr;
    ~Backtracking() {
        pcre2_code_free(whole);
        pcre2_code_free(tail);
        pcre2_match_context_free(context);
    }
    // One match attempt over text[0, end), starting at from. out gets groups + 1 spans, and the
    // ones left unset stay npos.
    RegexOutcome run(const pcre2_code* code, std::string_view text, size_t end, size_t from, uint32_t options,
                     int groups, std::vector<RegexSpan>* out) const {
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), end, from,
                                   options | PCRE2_NO_UTF_CHECK, data, context);
        RegexOutcome outcome = RegexOutcome::NoMatch;
        if (rc >= 0) {
            outcome = RegexOutcome::Match;
            if (out) {
                const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
                const uint32_t pairs = pcre2_get_ovector_count(data);
                // out is reset to unset spans first, then filled from the ovector, stopping at its
                // pair count or at groups, whichever comes first.
                out->assign(static_cast<size_t>(groups) + 1, RegexSpan{});
                for (uint32_t i = 0; i < pairs && i <= static_cast<uint32_t>(groups); ++i) {
                    if (ovector[2 * i] != PCRE2_UNSET) (*out)[i] = {ovector[2 * i], ovector[2 * i + 1]};
                }
            }
        } else if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT) {
            // Only hitting a match, depth or heap limit becomes TooComplex. Every other negative
            // code, no match included, stays NoMatch.
            outcome = RegexOutcome::TooComplex;
        }
        pcre2_match_data_free(data);
        return outcome;
    }
};

namespace {

// Returns null on a compile error; the error code and offset are discarded.
pcre2_code* compileBacktracking(const std::string& pattern, bool ignoreCase) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                         PCRE2_UTF | (ignoreCase ? PCRE2_CASELESS : 0u), &code, &offset, nullptr);
}

}  // namespace

RegexEngine::RegexEngine(const std::string& pattern, bool ignoreCase, uint32_t matchLimit) {
    re2::RE2::Options options;
    options.set_encoding(re2::RE2::Options::EncodingUTF8);
    options.set_case_sensitive(!ignoreCase);
    // Errors are not logged because the RE2 error text is kept in error_.
    options.set_log_errors(false);
    options.set_max_mem(AUTOMATON_MAX_MEM);
    auto whole = std::make_unique<re2::RE2>(pattern, options);
    assertsAtStart_ = patternHasStartAssertion(pattern);
    if (whole->ok()) {
        automaton_ = std::make_unique<Automaton>();
        // Read before the move, while whole is still set.
        groups_ = whole->NumberOfCapturingGroups();
        automaton_->whole = std::move(whole);
        auto tail = std::make_unique<re2::RE2>(tailPatternOf(pattern), options);
        if (tail->ok()) automaton_->tail = std::move(tail);
        else assertsAtStart_ = true;  // narrowed tail by tail
        valid_ = true;
        return;
    }
    // Refused by the automaton engine: back-references and look-around run on the backtracking one.
    pcre2_code* code = compileBacktracking(pattern, ignoreCase);
    if (!code) {
        // Reports RE2's error text, even though PCRE2 refused the pattern as well.
        error_ = whole->error();
        return;
    }
    backtracking_ = std::make_unique<Backtracking>();
    backtracking_->whole = code;
    // \K resets the reported match start to after the greedy prefix. The (?:...) keeps the
    // pattern's group numbers, unlike RE2's tail form, which shifts them.
    backtracking_->tail = compileBacktracking("(?s:.*)\\K(?:" + pattern + ")", ignoreCase);
    if (!backtracking_->tail) assertsAtStart_ = true;
    backtracking_->context = pcre2_match_context_create(nullptr);
    // Both limits get the same value; hitting either one makes run() return TooComplex.
    pcre2_set_match_limit(backtracking_->context, matchLimit);
    pcre2_set_depth_limit(backtracking_->context, matchLimit);
    uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    groups_ = static_cast<int>(captures);
    valid_ = true;
}

RegexEngine::~RegexEngine() = default;

RegexOutcome RegexEngine::find(std::string_view text, size_t from, std::vector<RegexSpan>* groups) const {
    // A from beyond the end gives NoMatch, not an error.
    if (!valid_ || from > text.size()) return RegexOutcome::NoMatch;
    if (backtracking_) return backtracking_->run(backtracking_->whole, text, text.size(), from, 0, groups_, groups);
    // Without groups, RE2 is asked for the whole match only.
    const int n = groups ? groups_ + 1 : 1;
    std::vector<re2::StringPiece> pieces(static_cast<size_t>(n));
    const re2::StringPiece subject(text.data(), text.size());
    if (!automaton_->whole->Match(subject, from, text.size(), re2::RE2::UNANCHORED, pieces.data(), n)) {
        return RegexOutcome::NoMatch;
    }
    if (groups) {
        groups->clear();
        for (const auto& p : pieces) groups->push_back(spanOf(p, text));
    }
    return RegexOutcome::Match;
}

RegexOutcome RegexEngine::latestStart(std::string_view text, size_t from, size_t end, size_t& q,
                                      std::vector<RegexSpan>* groups) const {
    if (!valid_ || from > end || end > text.size()) return RegexOutcome::NoMatch;
    if (backtracking_) {
        std::vector<RegexSpan> spans;
        const RegexOutcome outcome =
            backtracking_->run(backtracking_->tail, text, end, from, PCRE2_ANCHORED, groups_, &spans);
        if (outcome == RegexOutcome::Match) {
            // spans[0].start is where \K put the start, after the greedy prefix.
            q = spans[0].start;
            if (groups) *groups = std::move(spans);
        }
        return outcome;
    }
    // groups_ + 2 pieces: piece 0 spans the prefix and the match, piece 1 is the pattern's whole
    // match, and the rest are its groups.
    const int n = groups_ + 2;
    std::vector<re2::StringPiece> pieces(static_cast<size_t>(n));
    // The subject is cut at end, so no match can run past it.
    const re2::StringPiece subject(text.data(), end);
    if (!automaton_->tail->Match(subject, from, end, re2::RE2::ANCHOR_START, pieces.data(), n)) {
        return RegexOutcome::NoMatch;
    }
    q = static_cast<size_t>(pieces[1].data() - text.data());
    if (groups) {
        groups->clear();
        // Dropping piece 0 leaves the same layout as find(): the whole match first, then the
        // groups.
        for (size_t i = 1; i < pieces.size(); ++i) groups->push_back(spanOf(pieces[i], text));
    }
    return RegexOutcome::Match;
}

bool patternHasStartAssertion(std::string_view p) {
    bool inClass = false;
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        // Escapes are consumed in pairs, so "\^" is literal and "[\]]" does not close its class
        // early.
        if (c == '\\' && i + 1 < p.size()) {
            const char n = p[++i];
            if (!inClass && (n == 'A' || n == 'b' || n == 'B')) return true;
        } else if (inClass) {
            if (c == ']') inClass = false;
        } else if (c == '[') {
            inClass = true;
            // A ']' right after '[' or '[^' is part of the class. In "[^]^]" the class closes only
            // at the final ']', so no assertion is found.
            if (i + 1 < p.size() && p[i + 1] == '^') ++i;
            if (i + 1 < p.size() && p[i + 1] == ']') ++i;  // a ']' first in a class is literal
        } else if (c == '^') {
            return true;
        }
    }
    return false;
}

}  // namespace plat
