#pragma once
// PrintPages: the pages of one print job. The job lays the text out in its own ScreenLayout, with the
// pane's layout settings (wrapping at the edge wraps at the printable width) and fonts, never touching the
// pane's caret, top or scroll. Pages are cut by display rows: page p shows the R rows after page p - 1's,
// found by laying each page out from where the previous one ended, so every display row prints exactly
// once (wrapped rows, 1000-column breaks and collapsed folds included). Without any of those, a text of N
// lines gives (N - 1) / R + 1 pages.
//
// Cost: pagination lays every display row out once (linear in the text's bytes); a page is then laid out
// again from its remembered start, in O(its rows). Memory: one start per page.
#include <memory>
#include <vector>

#include "editor/layout/screen_layout.h"
#include "textview/print_page_layout.h"

namespace pleko {

class FoldView;

class PrintPages {
public:
    struct PageStart {
        TextPosition top;    // the page's first row starts here
        int rowInLine = 0;   // that row's index within its line
        friend bool operator==(const PageStart&, const PageStart&) = default;
    };

    // text, the fonts and folds must outlive the pages. folds may be null; the mouse's fold highlight
    // never prints.
    PrintPages(const TextSource& text, const LayoutSettings& settings, const PrintPageLayout& page,
               const plat::FontMetrics& textFont, const plat::FontMetrics* lineNumberFont = nullptr,
               const FoldView* folds = nullptr);
    ~PrintPages();
    PrintPages(const PrintPages&) = delete;
    PrintPages& operator=(const PrintPages&) = delete;

    // False when the page cannot hold a row (no page layout, or narrower than one double-byte character).
    bool valid() const noexcept { return valid_; }
    // At least 1 while valid (an empty text prints one empty page).
    int pageCount() const noexcept { return static_cast<int>(starts_.size()); }
    const std::vector<PageStart>& starts() const noexcept { return starts_; }
    const PrintPageLayout& page() const noexcept { return page_; }

    // Lays page p (1-based) out; its rows are then layout().rows()[0 ... rowsOn(p) - 1]. False when p is
    // out of range or the page cannot be laid out.
    bool layoutPage(int p);
    // Rows of text on page p as the last layoutPage(p) left them.
    int rowsLaidOut() const;
    ScreenLayout& layout() noexcept { return layout_; }
    const ScreenLayout& layout() const noexcept { return layout_; }

private:
    class PrintFolds;
    void paginate();

    PrintPageLayout page_;
    std::unique_ptr<PrintFolds> folds_;
    ScreenLayout layout_;
    std::vector<PageStart> starts_;
    bool valid_ = false;
};

}  // namespace pleko
