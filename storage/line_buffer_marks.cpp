// LineBuffer: the user's line marks, per-line fields, the fold-state trailer and text hygiene helpers.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "storage/line_buffer.h"

namespace pleko {

// ---- line marks ----

void LineBuffer::toggleMark(int line) {
    // The marks live in marks_ in the order they were set, never twice: toggling removes the
    // existing entry or appends the line at the end.
    auto it = std::find(marks_.begin(), marks_.end(), line);
    if (it != marks_.end()) {
        marks_.erase(it);
    } else {
        marks_.push_back(line);
    }
}

bool LineBuffer::isMarked(int line) const {
    // The line -1 asks whether any mark exists at all.
    if (line == -1) return !marks_.empty();
    return std::find(marks_.begin(), marks_.end(), line) != marks_.end();
}

int LineBuffer::previousMark(int line, bool noWrap) const {
    int below = -1, above = -1;
    for (int m : marks_) {
        if (m < line) below = std::max(below, m);
        if (m > line) above = std::max(above, m);
    }
    if (below >= 0) return below;
    return noWrap ? -1 : above;
}

int LineBuffer::nextMark(int line, bool noWrap) const {
    int above = INT_MAX, below = INT_MAX;
    for (int m : marks_) {
        if (m > line) above = std::min(above, m);
        if (m < line) below = std::min(below, m);
    }
    if (above != INT_MAX) return above;
    return noWrap || below == INT_MAX ? -1 : below;
}

std::string LineBuffer::marksToString() const {
    std::string out;
    // Every mark, the last included, is followed by a comma, in the order of marks_: {5, 2} gives
    // "5,2,".
    for (int m : marks_) out += std::to_string(m) + ',';
    return out;
}

void LineBuffer::marksFromString(std::string_view text) {
    marks_.clear();
    size_t start = 0;
    // Only items ended by a comma are read, so text after the last comma is ignored.
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        // Empty items (from ",,") are skipped. Items over 10 characters are skipped too, so at
        // most 10 digits reach n and the int64_t cannot overflow.
        if (item.empty() || item.size() > 10) continue;
        int64_t n = 0;
        bool digits = true;
        for (char c : item) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        // Signs and other non-digits drop the item. Lines at or past lineCount() are dropped, so
        // the text must already be loaded. The bound also makes the cast to int exact, and
        // isMarked keeps duplicates out.
        if (!digits || n >= lineCount()) continue;
        int line = static_cast<int>(n);
        if (!isMarked(line)) marks_.push_back(line);
    }
}

int LineBuffer::markAt(int i) const noexcept {
    // i indexes the order in which the marks were set, not the line order.
    if (i < 0 || i >= markCount()) return -1;
    return marks_[static_cast<size_t>(i)];
}

// ---- per-line fields ----

LineBuffer::LineDetails* LineBuffer::detailsFor(int line) {
    // The table is created on the first write, holding one default LineDetails per line. If that
    // allocation fails, the answer is null and every setter silently does nothing.
    if (line < 0 || line >= lineCount()) return nullptr;
    if (!details_) {
        auto table = std::make_unique<GapArray<LineDetails>>();
        if (!table->insert(0, lines_.size(), LineDetails{})) return nullptr;
        details_ = std::move(table);
    }
    return &(*details_)[static_cast<size_t>(line)];
}

const LineBuffer::LineDetails* LineBuffer::detailsAt(int line) const {
    // Before any write, readers share this default record, so getters return default values. They
    // return -1 only for a line out of range.
    static const LineDetails none{};
    if (line < 0 || line >= lineCount()) return nullptr;
    return details_ ? &(*details_)[static_cast<size_t>(line)] : &none;
}

void LineBuffer::setLineAux(int line, int value) {
    if (LineDetails* d = detailsFor(line)) d->aux = value;
}

int LineBuffer::lineAux(int line) const {
    const LineDetails* d = detailsAt(line);
    return d ? d->aux : -1;
}

void LineBuffer::setFold(int line, int hidden, int foldKind) {
    if (LineDetails* d = detailsFor(line)) {
        d->hidden = hidden;
        d->foldKind = foldKind;
        // Clearing a fold (kind 0) also zeroes backCount. setFoldHead and setFoldTail leave the
        // fields they do not name.
        if (foldKind == 0) d->backCount = 0;
    }
}

void LineBuffer::setFoldHead(int line, int hidden, int foldStart, int foldKind) {
    if (LineDetails* d = detailsFor(line)) {
        d->hidden = hidden;
        d->foldStart = foldStart;
        d->foldKind = foldKind;
    }
}

void LineBuffer::setFoldTail(int line, int foldEnd, int backCount, int foldKind) {
    if (LineDetails* d = detailsFor(line)) {
        d->foldEnd = foldEnd;
        d->backCount = backCount;
        d->foldKind = foldKind;
    }
}

void LineBuffer::setBackCount(int line, int value) {
    if (LineDetails* d = detailsFor(line)) d->backCount = value;
}

int LineBuffer::foldKind(int line) const {
    const LineDetails* d = detailsAt(line);
    return d ? d->foldKind : -1;
}

int LineBuffer::foldStart(int line) const {
    const LineDetails* d = detailsAt(line);
    return d ? d->foldStart : -1;
}

int LineBuffer::foldEnd(int line) const {
    const LineDetails* d = detailsAt(line);
    return d ? d->foldEnd : -1;
}

int LineBuffer::hiddenCount(int line) const {
    const LineDetails* d = detailsAt(line);
    return d ? d->hidden : -1;
}

int LineBuffer::backCount(int line) const {
    const LineDetails* d = detailsAt(line);
    return d ? d->backCount : -1;
}

void LineBuffer::clearAllFolds() {
    if (!details_) return;
    // Without a table no fold was ever stored. setFold resets hidden, kind and backCount, but
    // leaves foldStart, foldEnd and aux.
    for (int i = 0, n = lineCount(); i < n; ++i) setFold(i, 0, 0);
}

bool isFoldTrailer(std::string_view line) noexcept {
    // After the prefix must come numbers, each led by exactly one space, with at least one digit
    // and no trailing or doubled space. Prefix + " 3 17\n" passes; prefix + "3", prefix + " " and
    // prefix + " 3 " fail.
    if (!line.starts_with(FOLD_TRAILER_PREFIX)) return false;
    line.remove_prefix(FOLD_TRAILER_PREFIX.size());
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.empty()) return false;
    bool digitSeen = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            if (i + 1 == line.size() || line[i + 1] == ' ') return false;
        } else if (line[i] >= '0' && line[i] <= '9') {
            if (i == 0) return false;
            digitSeen = true;
        } else {
            return false;
        }
    }
    return digitSeen;
}

void LineBuffer::writeFoldTrailer() {
    // In one edit, any old trailer on the line before the last is removed first, so the indices
    // listed are those of the lines without it. When no line hides anything, the old trailer goes
    // and none is written.
    beginEdit();
    int n = lineCount();
    if (n >= 2 && isFoldTrailer(lineView(n - 2))) deleteLineRaw(n - 2);
    std::string trailer(FOLD_TRAILER_PREFIX);
    bool any = false;
    if (details_) {
        for (int i = 0, count = lineCount(); i < count; ++i) {
            if ((*details_)[static_cast<size_t>(i)].hidden > 0) {
                trailer += ' ' + std::to_string(i);
                any = true;
            }
        }
    }
    if (any) insertLine(lineCount() - 1, trailer + '\n');
    endEdit();
}

void LineBuffer::setLineMark(int line, bool on) {
    if (line < 0 || line >= lineCount()) return;
    // This bit lives in the line's stored record, apart from the marks_ list.
    LineRecord r = lines_[static_cast<size_t>(line)];
    r.bits = on ? (r.bits | LineRecord::MARKED) : (r.bits & ~LineRecord::MARKED);
    setRecord(line, r);  // only the mark: never turns a chunk wide
}

bool LineBuffer::isLineMarked(int line) const {
    if (line < 0 || line >= lineCount()) return false;
    return lines_[static_cast<size_t>(line)].marked();
}

// ---- text hygiene ----

bool LineBuffer::stripTrailingBlanks(int line, std::string& out, bool keepNewline) const {
    std::string_view v = lineView(line);
    out.assign(v);
    // out first receives the line unchanged, so a false answer leaves the original text in out. An
    // empty line or a newline alone answers false.
    if (v.empty() || v[0] == '\n') return false;
    std::string_view c = lineContent(line);
    size_t end = c.size();
    while (end > 0 && (c[end - 1] == ' ' || c[end - 1] == '\t')) --end;
    if (end == c.size()) return false;
    out.assign(c.substr(0, end));
    if (keepNewline) out += '\n';
    return true;
}

void LineBuffer::stripTrailingSpaces(std::string& text) {
    // Only spaces are removed, not tabs, and one final newline is kept: "x  \n" becomes "x\n".
    bool newline = !text.empty() && text.back() == '\n';
    if (newline) text.pop_back();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (newline) text += '\n';
}

int LineBuffer::indent(int line, std::string* out) const {
    // Only leading spaces count, and a tab ends the run: "   x" gives 3 and out "   \n".
    std::string_view c = lineContent(line);
    size_t n = 0;
    while (n < c.size() && c[n] == ' ') ++n;
    if (out) *out = std::string(n, ' ') + '\n';
    return static_cast<int>(n);
}

}  // namespace pleko
