/*
 * Turns a TextSource into the rows on screen while keeping cheap per-line measures for the totals.
 * Inputs (text, edits, fonts, settings, client size) update the RowRules and the LineMeasureIndex
 * of line widths, which gives row totals and the line at a given row. Each layout entry point
 * computes the geometry, fixes a top that is a real row start, and buildRows walks rowEnd from it.
 * Changes that can move row starts set topStale_ so the next layout() snaps the top; with
 * collapsed folds the FoldView replaces the index and counts one row per shown line.
 */
#include "editor/layout/screen_layout.h"

#include <algorithm>

#include "editor/layout/fold_view.h"
#include "storage/line_buffer.h"

namespace pleko {

namespace {

// Lines at least this long keep a list of their row starts while they are laid out, so that scrolling
// and snapping inside them costs a lookup instead of a walk over the line.
constexpr size_t LONG_LINE = 64 * 1024;

}  // namespace

// rules_ reads settings_ and font_, which works because both are declared before it; it starts as
// fixed pitch until fonts are measured.
ScreenLayout::ScreenLayout(int blockSize)
    : rules_(settings_.tabWidth, settings_.wrapColumn, &font_, false), index_(blockSize) {
    index_.setDivisor(rules_.wrapUnits());
}

// ---- inputs ----

void ScreenLayout::setText(const TextSource* text) {
    text_ = text;
    placeTop({}, 0);
    view_.horizontal = 0;
    for (ScreenRow& r : rows_) r.ln = -1;
    filled_ = 0;
    // Measuring again also marks the top stale, so the first layout() snaps it.
    remeasureAll();
}

void ScreenLayout::remeasureAll() {
    rules_ = RowRules(settings_.tabWidth, settings_.wrapColumn, &font_, font_.proportional());
    longLine_ = -1;
    const int n = text_ ? text_->lineCount() : 0;
    std::vector<int32_t> widths(n);
    for (int i = 0; i < n; ++i) widths[i] = rules_.lineWidth(text_->lineText(i));
    index_.setDivisor(rules_.wrapUnits());
    index_.assign(widths);
    topStale_ = true;
}

void ScreenLayout::applyRules() {
    const RowRules next(settings_.tabWidth, settings_.wrapColumn, &font_, font_.proportional());
    // Tab width and pitch change the measured widths themselves, so every line is measured again;
    // a new wrap column leaves the widths valid and only changes the divisor that turns widths
    // into row counts.
    if (next.tabWidth() != rules_.tabWidth() || next.proportional() != rules_.proportional()) {
        remeasureAll();
        return;
    }
    if (next.wrapColumn() == rules_.wrapColumn()) return;
    rules_ = next;
    longLine_ = -1;
    index_.setDivisor(rules_.wrapUnits());
    topStale_ = true;
}

void ScreenLayout::textChanged(int first, int oldCount, int newCount) {
    if (!text_) return;
    // The counts are clamped to what the index and the text hold; counts that still disagree with
    // the text are caught by the line-count check at the end.
    first = std::clamp(first, 0, index_.lineCount());
    oldCount = std::clamp(oldCount, 0, index_.lineCount() - first);
    newCount = std::clamp(newCount, 0, text_->lineCount() - first);
    const int common = std::min(oldCount, newCount);
    for (int i = first; i < first + common; ++i) index_.setWidth(i, rules_.lineWidth(text_->lineText(i)));
    if (newCount > oldCount) {
        std::vector<int32_t> widths(newCount - oldCount);
        for (int i = 0; i < newCount - oldCount; ++i)
            widths[i] = rules_.lineWidth(text_->lineText(first + common + i));
        index_.insert(first + common, widths.data(), newCount - oldCount);
    } else if (oldCount > newCount) {
        index_.erase(first + common, oldCount - newCount);
    }
    // Lines after the change only move; a changed line has to be walked again.
    const int delta = newCount - oldCount;
    if (longLine_ >= first + oldCount) longLine_ += delta;
    else if (longLine_ >= first) longLine_ = -1;
    if (view_.top.line >= first + oldCount) {
        view_.top.line += delta;
        // placedTop_ moves with the top so that a plain shift does not look like a move from
        // outside.
        placedTop_.line += delta;
    } else if (view_.top.line >= first) {
        // The top line itself changed: keep it when it still exists, else start at the first line after.
        if (view_.top.line >= first + newCount) view_.top = {0, first + newCount};
        topStale_ = true;
    }
    if (index_.lineCount() != text_->lineCount()) {
        // The caller's counts did not describe the change: measure everything again.
        remeasureAll();
    }
}

void ScreenLayout::setFontMetrics(const plat::FontMetrics& text, const plat::FontMetrics* lineNumbers) {
    font_.measure(text, lineNumbers);
    remeasureAll();
}

void ScreenLayout::setClientSize(int width, int height) {
    clientWidth_ = std::max(0, width);
    clientHeight_ = std::max(0, height);
}

void ScreenLayout::setSettings(const LayoutSettings& s) {
    settings_.lineNumbers = s.lineNumbers;
    settings_.ruler = s.ruler;
    // setFoldDisplay runs last and, when on, overrides the wrap column chosen just before it with
    // NO_WRAP_COLUMN.
    setTabWidth(s.tabWidth);
    if (s.wrapAtEdge) setWrapAtEdge(true);
    else setWrapColumn(s.wrapColumn);
    setFoldDisplay(s.foldDisplay);
}

void ScreenLayout::setWrapAtEdge(bool on) {
    if (on == settings_.wrapAtEdge) return;
    settings_.wrapAtEdge = on;
    view_.wrapAtEdge = on;
    if (on) {
        // The new wrap column is only known after the next computeGeometry, whose applyRules marks
        // the top stale when the column changes.
        placeTop({0, view_.top.line}, 0);
        view_.horizontal = 0;  // the wrap column follows the window at the next layout
    } else {
        settings_.wrapColumn = NO_WRAP_COLUMN;
        applyRules();
    }
}

void ScreenLayout::setWrapColumn(int column) {
    settings_.wrapAtEdge = false;
    view_.wrapAtEdge = false;
    settings_.wrapColumn = std::clamp(column, 1, NO_WRAP_COLUMN);
    applyRules();
}

void ScreenLayout::setTabWidth(int columns) {
    settings_.tabWidth = std::max(1, columns);
    applyRules();
}

void ScreenLayout::setLineNumbers(bool on) { settings_.lineNumbers = on; }
void ScreenLayout::setRuler(bool on) { settings_.ruler = on; }

void ScreenLayout::setFoldDisplay(bool on) {
    settings_.foldDisplay = on;
    if (on) setWrapColumn(NO_WRAP_COLUMN);
}

void ScreenLayout::setFoldView(const FoldView* folds) {
    folds_ = folds;
    topStale_ = true;
}

void ScreenLayout::setPrinting(int leftMargin, int rows) {
    printing_ = true;
    printerMargin_ = std::max(0, leftMargin);
    printerRows_ = std::max(0, rows);
}

// ---- queries ----

bool ScreenLayout::foldsCollapsed() const { return folds_ != nullptr && folds_->anyCollapsed(); }

std::string_view ScreenLayout::lineText(int line) const {
    if (!text_ || line < 0 || line >= text_->lineCount()) return {};
    return text_->lineText(line);
}

int ScreenLayout::visibleLineCount() const {
    if (!text_) return 0;
    const int n = text_->lineCount();
    // The trailer hides with the empty line after it; before a last line with text both show, so no
    // user text is ever hidden.
    if (n >= 2 && isFoldTrailer(text_->lineText(n - 2)) && text_->lineText(n - 1).empty()) return n - 2;
    return n;
}

int64_t ScreenLayout::totalRows() const {
    if (!text_) return 0;
    // With collapsed folds each line not hidden counts as exactly one row, whatever its width.
    if (foldsCollapsed()) return std::max(0, text_->lineCount() - folds_->hiddenLineCount());
    return index_.totalRows();
}

int64_t ScreenLayout::topRow() const {
    int rowInLine = topRowInLine_;
    // A top moved from outside has no known row index, so it is found by walking to the row
    // holding its offset; topRowInLine_ is only trusted for the placed top.
    if (!(view_.top == placedTop_) && !foldsCollapsed()) rowStartOf(view_.top.line, view_.top.offset, &rowInLine);
    if (foldsCollapsed()) return folds_->shownRowOfLine(view_.top.line) + rowInLine;
    return index_.rowsBefore(view_.top.line) + rowInLine;
}

int ScreenLayout::longestWidth() const {
    const int widest = index_.maxWidth();
    if (widest <= 0) return 0;
    // Proportional widths are pixels and are rounded up to columns: 100 pixels with cw 8 give 13
    // columns, 14 with the extra one, then capped at the wrap column.
    const int columns = rules_.proportional() ? (widest + font_.cw() - 1) / font_.cw() : widest;
    return std::min(columns + 1, settings_.wrapColumn);
}

const std::vector<int>* ScreenLayout::longLineRowStarts(int line) const {
    const std::string_view text = lineText(line);
    // Only lines of at least LONG_LINE bytes are cached, one line at a time; the list holds every
    // row start from 0 and is dropped (longLine_ = -1) when the rules or that line change.
    if (text.size() < LONG_LINE) return nullptr;
    if (longLine_ != line) {
        longLineStarts_.clear();
        int start = 0;
        for (;;) {
            longLineStarts_.push_back(start);
            const RowEnd e = rules_.rowEnd(text, isLastLine(line), start);
            if (!e.wrapped) break;
            start = e.next;
        }
        longLine_ = line;
    }
    return &longLineStarts_;
}

int ScreenLayout::rowStartOf(int line, int ofs, int* rowInLine) const {
    if (const std::vector<int>* starts = longLineRowStarts(line)) {
        // upper_bound finds the first row start past ofs and the row before it holds ofs: starts
        // {0, 80, 160} with ofs 100 give row 1 at 80; a negative ofs falls back to row 0.
        const auto it = std::upper_bound(starts->begin(), starts->end(), ofs);
        const int row = static_cast<int>(it - starts->begin()) - 1;
        if (rowInLine) *rowInLine = std::max(0, row);
        return (*starts)[std::max(0, row)];
    }
    return rules_.rowStartOf(lineText(line), isLastLine(line), ofs, rowInLine);
}

int ScreenLayout::screenRowOf(int line, int ofs) const {
    int found = -1;
    for (int i = 0; i < filled_; ++i) {
        const ScreenRow& r = rows_[i];
        if (r.ln > line) break;
        if (r.ln != line) continue;
        // Rows are in text order, so the scan ends at the first row of a later line or, once a row
        // is found, at one starting past ofs.
        if (r.stOfs > ofs && found >= 0) break;
        // A fold-head row covers its fold whatever ofs is, since its stOfs is the fold's start.
        if (r.stOfs <= ofs || r.headsFold) found = i;
    }
    if (found < 0) return -1;
    const ScreenRow& r = rows_[found];
    // Past the last row on screen of a line that continues below the screen.
    if (r.wrapped && ofs >= r.next) return -1;
    return found;
}

// ---- layout ----

void ScreenLayout::computeGeometry() {
    GeometryInput in;
    in.clientWidth = clientWidth_;
    in.clientHeight = clientHeight_;
    in.lineNumbers = settings_.lineNumbers;
    in.ruler = settings_.ruler;
    in.totalRows = totalRows();
    in.printing = printing_;
    in.printerMargin = printerMargin_;
    in.printerRows = printerRows_;
    geom_ = pleko::computeGeometry(in, font_);
    if (!settings_.wrapAtEdge) return;
    // The wrap column follows the window; the gutter's digits follow the rows that gives, which can
    // move the window edge once more. One extra pass settles it (a flip back keeps the first digits).
    view_.horizontal = 0;
    // At most two passes, so applyRules runs at most twice per call.
    for (int pass = 0; pass < 2; ++pass) {
        const int column = std::clamp(geom_.visibleColumns, 1, NO_WRAP_COLUMN);
        if (column == settings_.wrapColumn) return;
        settings_.wrapColumn = column;
        applyRules();
        in.totalRows = totalRows();
        const ViewGeometry next = pleko::computeGeometry(in, font_);
        if (next.digits == geom_.digits) return;
        if (pass == 0) geom_ = next;
    }
}

void ScreenLayout::updateGeometry() {
    computeGeometry();
    view_.rows = geom_.visibleRows;
    view_.columns = geom_.visibleColumns;
}

void ScreenLayout::placeTop(TextPosition top, int rowInLine) {
    view_.top = top;
    // Setting placedTop_ together with the top marks it as laid out, so the next layout() skips
    // the snap unless topStale_ is set.
    placedTop_ = top;
    topRowInLine_ = rowInLine;
}

void ScreenLayout::snapTop() {
    topStale_ = false;
    const int shown = visibleLineCount();
    if (shown == 0) {
        placeTop({}, 0);
        return;
    }
    // The line is clamped to the lines shown, so a top past the hidden trailer or past the end
    // lands on the last shown line.
    const int line = std::clamp(view_.top.line, 0, shown - 1);
    if (foldsCollapsed()) {
        placeTop({0, line}, 0);
        return;
    }
    const int len = static_cast<int>(lineText(line).size());
    int rowInLine = 0;
    const int offset = rowStartOf(line, std::clamp(view_.top.offset, 0, len), &rowInLine);
    placeTop({offset, line}, rowInLine);
}

void ScreenLayout::placeTopAtRow(int64_t row) {
    const int shown = visibleLineCount();
    row = std::max<int64_t>(0, row);
    if (shown == 0) {
        placeTop({}, 0);
    } else if (foldsCollapsed()) {
        placeTop({0, std::clamp(folds_->lineAtShownRow(row), 0, shown - 1)}, 0);
    } else {
        // The index gives the line and row from the width estimate; the row start is then walked
        // exactly, and when the line has fewer real rows, actual becomes its last row.
        const auto at = index_.lineAtRow(row);
        const int line = std::min(at.line, shown - 1);
        // rowInLine is 64-bit and is clamped to int before the walk.
        const int wanted = static_cast<int>(std::min<int64_t>(at.rowInLine, INT32_MAX));
        int offset = 0;
        int actual = 0;
        if (const std::vector<int>* starts = longLineRowStarts(line)) {
            actual = std::min(wanted, static_cast<int>(starts->size()) - 1);
            offset = (*starts)[actual];
        } else {
            offset = rules_.rowStartAt(lineText(line), isLastLine(line), wanted, &actual);
        }
        placeTop({offset, line}, actual);
    }
    topStale_ = false;
}

bool ScreenLayout::layout() {
    updateGeometry();
    if (!geom_.valid()) {
        rows_.clear();
        filled_ = 0;
        return false;
    }
    if (topStale_ || !(view_.top == placedTop_)) snapTop();
    // When the whole text fits on screen the top returns to its start, so nothing stays scrolled
    // off.
    if (totalRows() < geom_.visibleRows) placeTop({}, 0);
    buildRows();
    return filled_ > 0;
}

bool ScreenLayout::layoutFromRow(int64_t row) {
    updateGeometry();
    if (!geom_.valid()) {
        rows_.clear();
        filled_ = 0;
        return false;
    }
    placeTopAtRow(row);
    buildRows();
    return filled_ > 0;
}

bool ScreenLayout::layoutAt(TextPosition top, int rowInLine) {
    updateGeometry();
    if (!geom_.valid()) {
        rows_.clear();
        filled_ = 0;
        return false;
    }
    const int shown = visibleLineCount();
    if (top.line < 0 || top.line >= shown) {
        placeTop({}, 0);
    } else {
        const int len = static_cast<int>(lineText(top.line).size());
        // The offset is only clamped to the line, not snapped: the caller vouches that it starts
        // row rowInLine.
        placeTop({std::clamp(top.offset, 0, len), top.line}, std::max(0, rowInLine));
    }
    topStale_ = false;
    buildRows();
    return filled_ > 0;
}

void ScreenLayout::buildRows() {
    const int capacity = geom_.visibleRows + ROW_RESERVE;
    rows_.resize(capacity);
    filled_ = 0;
    const int shown = visibleLineCount();
    const int lastLine = text_ ? text_->lineCount() - 1 : -1;
    const bool folds = foldsCollapsed();
    int line = view_.top.line;
    int ofs = view_.top.offset;
    int rowInLine = topRowInLine_;
    bool done = shown == 0;
    for (int i = 0; i < capacity; ++i) {
        ScreenRow& r = rows_[i];
        // Each row is reset first, so rows after the text's end keep ln = -1 and zero fields even
        // when the table held data before.
        r.ln = -1;
        r.stOfs = r.lastOfs = r.next = r.rowInLine = 0;
        r.wrapped = r.endOfText = r.foldHilite = r.headsFold = false;
        if (done) continue;
        r.ln = line;
        r.stOfs = ofs;
        r.rowInLine = rowInLine;
        r.foldHilite = folds_ != nullptr && folds_->highlighted(line);
        // A collapsed fold starting at this line shows as one row from its startOfs to its
        // headEndOfs, and the walk resumes at fold->nextLine; the max keeps the line moving
        // forward even if nextLine is not after it.
        const CollapsedFold* fold = folds && ofs == 0 ? folds_->collapsedAt(line) : nullptr;
        if (fold) {
            r.headsFold = true;
            r.fold = *fold;
            r.stOfs = fold->startOfs;
            r.lastOfs = fold->headEndOfs;
            line = std::max(fold->nextLine, line + 1);
            ofs = 0;
            rowInLine = 0;
            done = line >= shown;
        } else {
            // text_ is not null here, because without a text shown is 0, which sets done.
            const RowEnd e = rules_.rowEnd(text_->lineText(line), line == lastLine, ofs);
            r.lastOfs = e.last;
            r.next = e.next;
            r.wrapped = e.wrapped;
            r.endOfText = e.endOfText;
            if (e.wrapped) {
                ofs = e.next;
                ++rowInLine;
            } else {
                ++line;
                ofs = 0;
                rowInLine = 0;
                done = line >= shown;
            }
        }
        ++filled_;
    }
}

}  // namespace pleko
