#pragma once
// SearchCommands: the search commands of the application, without widgets. One object for every
// document: the pattern and replacement last used, the search switches, and the two history boxes with
// their files (read once at start, written after every search that found its pattern or replaced a hit).
//
// 32776 (Ctrl+F) and 32790 (Ctrl+R) open the search dialog in find or replace mode with the pane's
// selection (the dialog itself is the shell's, reached through openDialog); 32801 (Ctrl+A) and 32800
// (Ctrl+Q) search down and up. The first of them after a click in the pane establishes the pattern
// again: the selected text, else the search box's text. 32813 switches the marking of the hits in the
// visible lines (checked while on; greyed while regular expressions are on). A pane that finds nothing
// more in its item hands the search on to the tree
// (searchBeyondItem); without it, the "not found" box is shown. A read-only document greys 32790.
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "resources/command_state.h"
#include "textview/pane_search.h"
#include "textview/search/search_history.h"

namespace pleko {

class SearchCommands {
public:
    struct Options {
        bool wordSearch = true;
        bool caseSensitive = true;
        bool regularExpression = false;
        bool skipLinks = true;
        bool titleMode = false;  // search the item titles rather than their text
        bool highlightHits = false;
    };

    SearchCommands() = default;
    SearchCommands(const SearchCommands&) = delete;
    SearchCommands& operator=(const SearchCommands&) = delete;

    // The history files of the per-user folder go into the boxes (done once, at start).
    void readHistories();
    search::SearchHistory& patterns() noexcept { return patterns_; }
    search::SearchHistory& replacements() noexcept { return replacements_; }

    // The current pattern and replacement (code page 932).
    std::string pattern;
    std::string replacement;
    Options options;
    int lastDirection = 1;  // +1 down, -1 up: the dialog's replace button goes on this way

    // The query the current pattern and switches make.
    search::SearchQuery query() const;

    static bool isSearchCommand(int id);
    CommandState state(int id, bool readOnly) const;
    // Runs a command for a text pane; false when disabled or nothing was found.
    bool runInPane(int id, TextViewModel& model, PaneHost& host, PaneSearchMemory& memory, bool readOnly);
    // One search in a pane with the current pattern: direction ±1, replace in replace mode. What a pane
    // does not find is handed on to searchBeyondItem (a "not found" box without it).
    PaneSearchResult searchPane(TextViewModel& model, PaneHost& host, PaneSearchMemory& memory, bool readOnly,
                                int direction, bool replace);

    // A search found its pattern / replaced a hit: the text goes to the top of its box and the box to
    // its file. A failed write shows its boxes once per run.
    void addPattern(std::string_view cp932);
    void addReplacement(std::string_view cp932);

    // Opens the search dialog (replace = replace mode) with text (the pane's selection, CP932) in its
    // pattern box.
    std::function<void(bool replace, const std::string& text)> openDialog;
    // The text of the search box on the toolbar (CP932); without it, the current pattern.
    std::function<std::string()> searchBoxText;
    // A pattern went to the top of the search history (the search box shows the box again).
    std::function<void()> patternsChanged;
    // The search goes on in the other items of the pane's document (direction ±1); true when it found.
    std::function<bool(PaneHost& host, int direction, bool replace)> searchBeyondItem;

private:
    void write(const search::SearchHistory& box, const QString& path);

    search::SearchHistory patterns_;
    search::SearchHistory replacements_;
    bool writeErrorShown_ = false;
};

}  // namespace pleko
