/*
 * Colours screen cells by running every rule as a byte automaton over the painted text. setRules
 * and startPaint reset each rule's progress and the quote state. After that, feed is called once
 * per byte in screen order: it tracks quotes per line and advances each rule. When a match
 * completes, mark walks back from the match's last cell, across rows if needed, and stamps colour
 * and style wherever the rule's priority allows.
 */
#include "editor/emphasis/emphasis_matcher.h"

namespace pleko {

void EmphasisRuleMatcher::setRules(std::vector<EmphasisRule> rules) {
    rules_ = std::move(rules);
    startPaint();
}

bool EmphasisRuleMatcher::isSeparator(uint8_t b) noexcept {
    // Separators are the ASCII punctuation ranges and the space, plus tab, newline and byte 26;
    // letters, digits and underscore are not separators.
    return (b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x5E) || (b >= 0x7B && b <= 0x7E) ||
           b == '\t' || b == '\n' || b == 26;
}

void EmphasisRuleMatcher::startPaint() {
    for (EmphasisRule& r : rules_) r.progress = -2;
    inDouble_ = inSingle_ = escaped_ = false;
    line_ = -1;
}

void EmphasisRuleMatcher::feed(uint8_t byte, bool trail, int row, int cell, std::vector<ScreenRow>& rows) {
    // The quote state belongs to a line, whatever rows it wraps into.
    int line = -1;
    // When row is negative, the line is taken from the first row if there is one; otherwise it is
    // -1.
    if (row >= 0) line = rows[static_cast<size_t>(row)].cells[static_cast<size_t>(cell)].ln;
    else if (!rows.empty()) line = rows[0].ln;
    if (line != line_) {
        inDouble_ = inSingle_ = escaped_ = false;
        line_ = line;
    }
    const bool separator = !trail && isSeparator(byte);
    // This is taken before the toggles below, so an opening quote is still fed to the rules while
    // a closing quote is not.
    const bool quotedBefore = inDouble_ || inSingle_;
    if (trail) {
        escaped_ = false;
    } else if (suppressInQuotes_) {
        if (!escaped_) {
            if (byte == '"' && !inSingle_) inDouble_ = !inDouble_;
            else if (byte == '\'' && !inDouble_) inSingle_ = !inSingle_;
        }
        // Inside quotes, each backslash flips escaped_, so two backslashes leave it false again.
        // Any other byte clears it. Outside quotes it is not touched.
        if (inDouble_ || inSingle_) escaped_ = byte == '\\' ? !escaped_ : false;
    }
    if (quotedBefore || rules_.empty()) return;

    // A leading comment record holds marker text rather than a pattern, so matching starts after
    // it.
    const size_t first = rules_.front().isComment() ? 1 : 0;
    for (size_t k = first; k < rules_.size(); ++k) {
        EmphasisRule& r = rules_[k];
        const int length = r.length();
        if (length <= 0) continue;
        // A whole word that already matched (-1) is marked only now that a separator follows. Its
        // last byte is the previous cell, or the last cell of the previous row when this byte
        // opens a row.
        if (separator && row >= 0 && r.progress == -1) {
            // The waiting whole word ends at the previous cell.
            if (cell > 0) mark(r, row, cell - 1, rows);
            else if (row > 0) mark(r, row - 1, static_cast<int>(rows[static_cast<size_t>(row - 1)].cells.size()) - 1, rows);
            r.progress = 0;
        }
        const uint8_t* s = reinterpret_cast<const uint8_t*>(r.text.data());
        // The whole string matched: a word waits for its separator, a string is marked at once.
        auto complete = [&] {
            r.progress = r.word ? -1 : 0;
            if (!r.word && row >= 0) mark(r, row, cell, rows);
        };
        if (r.progress > 0) {
            if (byte == s[r.progress]) {
                if (++r.progress == length) complete();
            } else {
                r.progress = 0;
            }
            continue;
        }
        // progress <= 0: may a match start here?
        const bool starts = byte == s[0] && !trail && (!r.word || r.progress == -2);
        if (starts) {
            if (length == 1) complete();
            else r.progress = 1;
        } else {
            // A separator puts a word rule back in the after-separator state, so the next byte may
            // start it.
            r.progress = r.word && separator ? -2 : 0;
        }
    }
}

void EmphasisRuleMatcher::mark(const EmphasisRule& rule, int row, int cell, std::vector<ScreenRow>& rows) {
    for (int left = rule.length(); left > 0; --left) {
        while (cell < 0) {
            // Stops at the top row, so a match whose start scrolled above the screen marks only
            // its visible cells.
            if (row == 0) return;
            --row;
            cell = static_cast<int>(rows[static_cast<size_t>(row)].cells.size()) - 1;
        }
        ScreenCell& c = rows[static_cast<size_t>(row)].cells[static_cast<size_t>(cell)];
        // A prio of 0 means the cell is unmarked. A smaller number wins: a priority 1 rule
        // overwrites a cell marked 3, but not the reverse.
        if (c.prio == 0 || c.prio >= rule.priority) {
            c.prio = rule.priority;
            c.color = rule.color;
            c.style = static_cast<uint8_t>(rule.style);
        }
        --cell;
    }
}

}  // namespace pleko
