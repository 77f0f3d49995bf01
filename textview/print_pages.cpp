/*
 * Splits a text into printed pages by laying it out in a private ScreenLayout sized to the page
 * and its rows, and records where each page's first display row begins. The constructor configures
 * that layout and paginates once, only for a valid page layout; layoutPage then lays a single page
 * out again from its stored start, after which rowsLaidOut and layout().rows() describe that page.
 * Folds reach the layout through a wrapper that forwards the collapse queries to the pane's folds.
 */
#include "textview/print_pages.h"

#include <algorithm>

#include "editor/layout/fold_view.h"

namespace pleko {

// The pane's folds without the mouse's highlight, which is a screen matter.
class PrintPages::PrintFolds : public FoldView {
public:
    explicit PrintFolds(const FoldView& folds) : folds_(folds) {}
    bool anyCollapsed() const override { return folds_.anyCollapsed(); }
    const CollapsedFold* collapsedAt(int line) const override { return folds_.collapsedAt(line); }
    int hiddenLineCount() const override { return folds_.hiddenLineCount(); }
    int previousShownLine(int line) const override { return folds_.previousShownLine(line); }
    int lineAtShownRow(int64_t row) const override { return folds_.lineAtShownRow(row); }
    int64_t shownRowOfLine(int line) const override { return folds_.shownRowOfLine(line); }

private:
    const FoldView& folds_;
};

PrintPages::PrintPages(const TextSource& text, const LayoutSettings& settings, const PrintPageLayout& page,
                       const plat::FontMetrics& textFont, const plat::FontMetrics* lineNumberFont,
                       const FoldView* folds)
    : page_(page) {
    if (folds) folds_ = std::make_unique<PrintFolds>(*folds);
    layout_.setFontMetrics(textFont, lineNumberFont);
    layout_.setSettings(settings);
    layout_.setFoldView(folds_.get());
    layout_.setText(&text);
    layout_.setClientSize(page.width, page.height);
    layout_.setPrinting(page.leftMargin, page.rowsPerPage);
    if (page.valid) paginate();
}

PrintPages::~PrintPages() = default;

void PrintPages::paginate() {
    PageStart start;
    // Page 1 starts at the text's first row, so its start is stored before the loop lays anything
    // out.
    starts_.push_back(start);
    const int rows = page_.rowsPerPage;
    for (;;) {
        if (!layout_.layoutAt(start.top, start.rowInLine)) {
            // No rows: an empty text still prints its one page, a page without room prints nothing.
            valid_ = layout_.geometry().valid() && starts_.size() == 1;
            if (!valid_) starts_.clear();
            return;
        }
        const std::vector<ScreenRow>& table = layout_.rows();
        // Row index R, counted from 0, exists only when the layout went past this page; it is the
        // next page's first row, and a negative line there means no text is left, so pagination
        // ends.
        if (static_cast<int>(table.size()) <= rows || table[rows].ln < 0) break;
        const ScreenRow& next = table[rows];
        // A fold's head row is found again from its line's start.
        start.top = {next.headsFold ? 0 : next.stOfs, next.ln};
        start.rowInLine = next.rowInLine;
        starts_.push_back(start);
    }
    valid_ = true;
}

bool PrintPages::layoutPage(int p) {
    if (!valid_ || p < 1 || p > pageCount()) return false;
    const PageStart& s = starts_[p - 1];
    layout_.layoutAt(s.top, s.rowInLine);
    return layout_.geometry().valid();
}

int PrintPages::rowsLaidOut() const {
    // The rows actually filled with text, capped at the rows the geometry shows; the last page may
    // hold fewer than R.
    return std::min(layout_.filledRows(), layout_.geometry().visibleRows);
}

}  // namespace pleko
