/*
 * Tracks folding for one buffer: the regions found in its text, which of them are collapsed, and
 * how shown rows map to buffer lines. Regions are rebuilt whenever the comment index reports a new
 * scan. Collapse state lives in per-line buffer fields (hidden count, kind, offsets), which
 * setFields and clearFields write. After each change, recomputeHeads derives a sorted list of
 * collapsed heads with running hidden totals, and the row and line conversions binary-search that
 * list. A trailer line listing collapsed head lines lets the state travel with the text and be
 * applied again.
 */
#include "editor/folding/fold_state.h"

#include <algorithm>
#include <charconv>

#include "editor/comments/comment_index.h"
#include "storage/line_buffer.h"

namespace pleko {

namespace {

constexpr const char* MARK = "******";
constexpr const char* BLOCK_MARK = "*******/";

}  // namespace

std::optional<std::vector<int>> parseFoldTrailer(std::string_view line) {
    if (!isFoldTrailer(line)) return std::nullopt;
    std::vector<int> out;
    line.remove_prefix(FOLD_TRAILER_PREFIX.size());
    size_t i = 0;
    // Collects every run of digits and treats any other byte as a separator. "-12, 40" gives 12
    // and 40, and a number too large for int is dropped.
    while (i < line.size()) {
        if (line[i] < '0' || line[i] > '9') {
            ++i;
            continue;
        }
        int value = 0;
        const auto [end, ec] = std::from_chars(line.data() + i, line.data() + line.size(), value);
        if (ec == std::errc()) out.push_back(value);
        i = static_cast<size_t>(end - line.data());
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    }
    return out;
}

void FoldState::setBuffer(LineBuffer* buffer) {
    buffer_ = buffer;
    hoveredMark_ = -1;
    // The highlight is cleared before the regions of the new buffer are built.
    setHighlight(nullptr);
    rebuild(true);
}

void FoldState::rebuild(bool force) {
    // Without force, nothing is rebuilt until the comment index has scanned again.
    if (!force && comments_.scanCount() == scanSeen_) return;
    scanSeen_ = comments_.scanCount();
    regions_.clear();
    if (buffer_) {
        regions_ = buildFoldRegions(scanFoldTokens(*buffer_, comments_), comments_);
        storeFoldRegions(regions_, buffer_->foldData());
        // Collapsed lines follow the regions found now.
        for (int line = 0, n = buffer_->lineCount(); line < n; ++line) {
            if (buffer_->hiddenCount(line) <= 0) continue;
            const FoldRegion* r = regionStartingOn(line);
            // A collapse survives only when a region still starts on that line with the same start
            // kind; otherwise its fields are cleared.
            if (r && r->startKind == buffer_->foldKind(line)) setFields(*r);
            else clearFields(line);
        }
    }
    recomputeHeads();
}

const FoldRegion* FoldState::regionStartingOn(int line) const {
    // The binary search relies on regions_ being sorted by start line, as buildFoldRegions returns
    // them.
    auto it = std::lower_bound(regions_.begin(), regions_.end(), line,
                               [](const FoldRegion& r, int l) { return r.startLine < l; });
    for (; it != regions_.end() && it->startLine == line; ++it)
        if (it->endLine > it->startLine) return &*it;
    return nullptr;
}

const FoldRegion* FoldState::regionAround(int line) const {
    if (const FoldRegion* r = regionStartingOn(line)) return r;
    const FoldRegion* best = nullptr;
    for (const FoldRegion& r : regions_) {
        if (r.startLine > line) break;
        // The scan stops at the first region starting after the line, so the last hit is the
        // containing region with the latest start.
        if (r.endLine >= line && r.endLine > r.startLine) best = &r;  // later starts are inner
    }
    return best;
}

FoldView::StripBox FoldState::stripBox(int line) const {
    if (!regionStartingOn(line)) return StripBox::None;
    return isCollapsed(line) ? StripBox::Collapsed : StripBox::Expanded;
}

bool FoldState::isCollapsed(int line) const { return buffer_ && buffer_->hiddenCount(line) > 0; }

void FoldState::setFields(const FoldRegion& r) {
    const int hidden = r.hiddenLines();
    // The head stores at least 1, so hiddenCount stays positive for any collapsed line; a
    // conditional spanning two lines hides 1.
    buffer_->setFoldHead(r.startLine, std::max(hidden, 1), r.startOffset, r.startKind);
    // A last line heading a collapsed region of its own keeps that region's kind.
    int endKind = r.isBrace() ? FOLD_BRACE_CLOSE : r.endKind;
    if (buffer_->hiddenCount(r.endLine) > 0) endKind = buffer_->foldKind(r.endLine);
    // Conditionals get no tail fields. Ends at else, elif or endif store offset 0, and the back
    // count is the region's span in lines.
    if (!r.isPreprocessor()) buffer_->setFoldTail(r.endLine, r.endKind < FOLD_ELSE ? r.endOffset : 0, r.endLine - r.startLine, endKind);
}

void FoldState::clearFields(int line) {
    const int hidden = buffer_->hiddenCount(line);
    const int kind = buffer_->foldKind(line);
    buffer_->setFoldHead(line, 0, 0, 0);
    // Conditional heads wrote no tail, so nothing further is cleared for them.
    if (hidden <= 0 || kind > FOLD_BRACE_CLOSE) return;
    const int last = line + hidden;
    // The last line keeps its fields when it heads a collapsed region of its own.
    if (buffer_->hiddenCount(last) > 0) buffer_->setBackCount(last, 0);
    else buffer_->setFold(last, 0, 0);
}

bool FoldState::collapse(const FoldRegion& r, bool writeTrailer) {
    // Rejected: a region on one line, an end beyond the buffer, or a head that is already
    // collapsed.
    if (!buffer_ || r.endLine <= r.startLine || r.endLine >= buffer_->lineCount() || isCollapsed(r.startLine)) return false;
    if (r.hiddenLines() <= 0) return false;
    setFields(r);
    if (writeTrailer) buffer_->writeFoldTrailer();
    recomputeHeads();
    return true;
}

bool FoldState::expand(int line, bool writeTrailer) {
    if (!isCollapsed(line)) return false;
    clearFields(line);
    if (writeTrailer) buffer_->writeFoldTrailer();
    recomputeHeads();
    return true;
}

std::optional<FoldState::Toggled> FoldState::toggle(int line, bool writeTrailer) {
    const FoldRegion* r = regionStartingOn(line);
    if (!r) return std::nullopt;
    const FoldRegion region = *r;
    if (isCollapsed(line)) {
        expand(line, writeTrailer);
        return Toggled{region, false};
    }
    if (!collapse(region, writeTrailer)) return std::nullopt;
    return Toggled{region, true};
}

void FoldState::clearAll() {
    if (buffer_) buffer_->clearAllFolds();
    recomputeHeads();
}

int FoldState::applyTrailer() {
    if (!buffer_) return 0;
    const int n = buffer_->lineCount();
    if (n < 2) return 0;
    // The trailer is looked for only on the second-to-last line.
    const std::optional<std::vector<int>> lines = parseFoldTrailer(buffer_->lineView(n - 2));
    if (!lines) return 0;
    int count = 0;
    std::vector<int> sorted = *lines;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Inner regions first, so an outer one collapsed later still sees a fresh last line.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        // Listed lines outside the buffer are skipped.
        if (*it < 0 || *it >= n) continue;
        if (const FoldRegion* r = regionStartingOn(*it); r && !isCollapsed(*it) && r->hiddenLines() > 0) {
            setFields(*r);
            ++count;
        }
    }
    recomputeHeads();
    return count;
}

bool FoldState::trailerCurrent() const {
    if (!buffer_) return true;
    const int n = buffer_->lineCount();
    std::vector<int> collapsed;
    for (int line = 0; line < n; ++line)
        if (buffer_->hiddenCount(line) > 0) collapsed.push_back(line);
    const std::optional<std::vector<int>> listed = n >= 2 ? parseFoldTrailer(buffer_->lineView(n - 2)) : std::nullopt;
    // The list must match exactly, in order. Without a trailer, the state is current only when
    // nothing is collapsed.
    return listed ? *listed == collapsed : collapsed.empty();
}

void FoldState::recomputeHeads() {
    heads_.clear();
    hiddenTotal_ = 0;
    if (!buffer_) return;
    const int n = buffer_->lineCount();
    int coveredTo = -1;  // last line hidden by the heads so far
    for (int line = 0; line < n; ++line) {
        const int hidden = buffer_->hiddenCount(line);
        // A collapsed head that lies inside an outer collapsed range is hidden itself, so it adds
        // no head.
        if (hidden <= 0 || line <= coveredTo) continue;
        const FoldRegion* r = regionStartingOn(line);
        if (!r) continue;
        Head h;
        h.line = line;
        CollapsedFold& f = h.fold;
        f.headEndOfs = r->startOffset;
        f.mark = r->startKind == FOLD_BLOCK_START ? BLOCK_MARK : MARK;
        if (r->isPreprocessor()) {
            // A conditional's closing directive stays shown, so hiding stops before endLine.
            f.nextLine = r->endLine;
        } else if (r->isBrace() && buffer_->hiddenCount(r->endLine) <= 0) {
            // The brace's closing line is drawn on the head row. tailOfs skips blanks after the
            // close, so "   } x" at endOffset 3 gives 4.
            f.tailLine = r->endLine;
            const std::string_view tail = buffer_->lineContent(r->endLine);
            size_t ofs = static_cast<size_t>(std::clamp(r->endOffset, 0, static_cast<int>(tail.size())));
            while (ofs < tail.size() && (tail[ofs] == ' ' || tail[ofs] == '\t')) ++ofs;
            f.tailOfs = static_cast<int>(ofs);
            f.nextLine = r->endLine + 1;
        } else if (r->isBrace()) {
            f.nextLine = r->endLine;  // that line heads a collapsed region and shows as its own row
        } else {
            f.nextLine = r->endLine + 1;
        }
        f.nextLine = std::min(f.nextLine, n);
        h.hidden = f.nextLine - line - 1;
        if (!heads_.empty() && heads_.back().fold.nextLine == line && heads_.back().fold.tailLine < 0) {
            const FoldRegion* before = regionStartingOn(heads_.back().line);
            // When the previous collapsed brace had no tail and ends on this head, this row starts
            // at that brace's end offset.
            if (before && before->isBrace()) f.startOfs = before->endOffset;
        }
        h.hiddenBefore = hiddenTotal_;
        h.shownRow = line - hiddenTotal_;
        hiddenTotal_ += h.hidden;
        coveredTo = f.nextLine - 1;
        heads_.push_back(std::move(h));
    }
}

const CollapsedFold* FoldState::collapsedAt(int line) const {
    auto it = std::lower_bound(heads_.begin(), heads_.end(), line, [](const Head& h, int l) { return h.line < l; });
    return it != heads_.end() && it->line == line ? &it->fold : nullptr;
}

int FoldState::previousShownLine(int line) const {
    const int prev = line - 1;
    if (prev < 0) return 0;
    auto it = std::lower_bound(heads_.begin(), heads_.end(), line, [](const Head& h, int l) { return h.line < l; });
    if (it == heads_.begin()) return prev;
    --it;
    // A line just below a collapsed range steps back to the head that hides its predecessor, not
    // to a hidden line.
    return prev < it->fold.nextLine ? it->line : prev;
}

int64_t FoldState::shownRowOfLine(int line) const {
    auto it = std::upper_bound(heads_.begin(), heads_.end(), line, [](int l, const Head& h) { return l < h.line; });
    if (it == heads_.begin()) return line;
    --it;
    if (line < it->fold.nextLine) return it->shownRow;  // the head itself or a line it hides
    return line - it->hiddenBefore - it->hidden;
}

int FoldState::lineAtShownRow(int64_t row) const {
    auto it = std::upper_bound(heads_.begin(), heads_.end(), row, [](int64_t r, const Head& h) { return r < h.shownRow; });
    if (it == heads_.begin()) return static_cast<int>(row);
    --it;
    if (row == it->shownRow) return it->line;
    // The inverse of shownRowOfLine: row 16 after the head at row 10 gives 16 + 0 + 4 = 20.
    return static_cast<int>(row + it->hiddenBefore + it->hidden);
}

void FoldState::setHighlight(const FoldRegion* r) {
    if (!r || isCollapsed(r->startLine)) {
        highlightFirst_ = -1;
        // First -1 and last -2 form an empty range, so no line is highlighted.
        highlightLast_ = -2;
        return;
    }
    highlightFirst_ = r->startLine;
    // A conditional's highlight stops before its closing directive line, matching what collapsing
    // hides.
    highlightLast_ = r->isPreprocessor() ? r->endLine - 1 : r->endLine;
}

bool FoldState::highlighted(int line) const { return line >= highlightFirst_ && line <= highlightLast_; }

}  // namespace pleko
