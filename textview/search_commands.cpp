/*
 * Carries out the search commands for one document's text pane. state decides which ids are
 * enabled. runInPane turns an id into one of three things: opening the dialog, flipping hit
 * marking, or a directed search through searchPane. The pattern, replacement and options are
 * public state that query() reads, so the dialog, the toolbar and the pane all search with the
 * same switches. readHistories fills the history boxes from their files; addPattern and
 * addReplacement write them back through write, which reports only the first failed write.
 */
#include "textview/search_commands.h"

#include "platform/core/message_box.h"
#include "resources/command_ids.h"
#include "textview/search/regex_matcher.h"
#include "textview/search/search_messages.h"

namespace pleko {

namespace {

// Returns empty when the model has no engine or nothing is selected, so callers fall back to the
// search box or the current pattern.
std::string selectedText(TextViewModel& model) {
    EditEngine* e = model.engine();
    if (!e || !e->hasSelection()) return {};
    return e->selectedText();
}

}  // namespace

void SearchCommands::readHistories() {
    patterns_.appendFile(search::searchHistoryPath());
    replacements_.appendFile(search::replaceHistoryPath());
    // Only a still-empty pattern or replacement is taken from the first history entry, so a value
    // set before reading survives; an empty history leaves it empty.
    if (pattern.empty() && !patterns_.empty()) pattern = patterns_.entries().front();
    if (replacement.empty() && !replacements_.empty()) replacement = replacements_.entries().front();
}

search::SearchQuery SearchCommands::query() const {
    // The values are positional: pattern, then case, word and regular-expression switches.
    return {pattern, options.caseSensitive, options.wordSearch, options.regularExpression};
}

bool SearchCommands::isSearchCommand(int id) {
    return id == cmd::FIND || id == cmd::REPLACE || id == cmd::FIND_DOWN || id == cmd::FIND_UP ||
           id == cmd::HIGHLIGHT_HITS;
}

CommandState SearchCommands::state(int id, bool readOnly) const {
    switch (id) {
    case cmd::FIND:
    case cmd::FIND_DOWN:
    // Find commands stay enabled in read-only documents; REPLACE is the only one that depends on
    // readOnly.
    case cmd::FIND_UP: return handledCommand(true);
    case cmd::REPLACE: return handledCommand(!readOnly);
    // Regular expressions mark nothing.
    case cmd::HIGHLIGHT_HITS: return handledCommand(!options.regularExpression, options.highlightHits);
    default: return {};
    }
}

bool SearchCommands::runInPane(int id, TextViewModel& model, PaneHost& host, PaneSearchMemory& memory,
                               bool readOnly) {
    // Every id is checked through state first, so a disabled command returns false before any
    // option or pattern changes.
    if (!state(id, readOnly).enabled) return false;
    switch (id) {
    case cmd::FIND:
    case cmd::REPLACE:
        if (openDialog) openDialog(id == cmd::REPLACE, selectedText(model));
        // Without a dialog hook the command counts as not run.
        return openDialog != nullptr;
    // Marking is flipped and always reported as handled; the paint reads the new option through
    // SearchHitMarks.
    case cmd::HIGHLIGHT_HITS: options.highlightHits = !options.highlightHits; return true;
    default: break;
    }
    // Only the first directed search after the memory is reset takes a new pattern; later ones
    // reuse it. The selection wins over the search box, and the box wins over the old pattern.
    if (!memory.patternEstablished) {
        std::string text = selectedText(model);
        if (text.empty()) text = searchBoxText ? searchBoxText() : pattern;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // After the CR/LF stripping above, a selected line "abc\r\n" becomes "abc"; text made only
        // of line breaks becomes empty and leaves the old pattern in place.
        if (!text.empty()) pattern = text;
        // Set even when no new text was taken, so the next command does not try again.
        memory.patternEstablished = true;
    }
    // Nothing to search for yet: the dialog asks for it.
    if (pattern.empty()) {
        // The command reports failure whether or not a dialog was opened.
        if (openDialog) openDialog(false, {});
        return false;
    }
    // Remembered so the dialog's replace button continues the same way; titleMode is cleared so a
    // pane command searches item text.
    lastDirection = id == cmd::FIND_UP ? -1 : 1;
    options.titleMode = false;
    return searchPane(model, host, memory, readOnly, lastDirection, false).found;
}

PaneSearchResult SearchCommands::searchPane(TextViewModel& model, PaneHost& host, PaneSearchMemory& memory,
                                            bool readOnly, int direction, bool replace) {
    PaneSearchResult result;
    // An empty pattern, or a replace in a read-only document, gives a default result and shows no
    // message.
    if (pattern.empty() || (replace && readOnly)) return result;
    PaneSearchRequest request;
    request.query = query();
    request.replacement = replacement;
    request.replace = replace;
    // Title mode searches only the item's title line.
    request.direction = options.titleMode ? direction * 3 : direction;
    // An invalid pattern is said once, before anything is searched.
    if (request.query.regularExpression) {
        const std::string error = search::regexError(request.query);
        if (!error.empty()) {
            plat::messageBox(search::invalidRegexMessage(error));
            result.end = search::SearchEnd::InvalidPattern;
            return result;
        }
    }
    result = searchInPane(model, host, memory, !readOnly, request);
    // A hit ends here with no message; only misses reach the checks below.
    if (result.found) return result;
    if (result.end == search::SearchEnd::TooComplex) {
        plat::messageBox(search::tooComplexMessage());
        return result;
    }
    // A stopped search ends quietly: no box and no hand-off to other items.
    if (result.end == search::SearchEnd::Stopped) return result;
    if (searchBeyondItem) {
        // With the hook, its answer replaces found while the pane's end reason is kept, and this
        // function shows no box.
        result.found = searchBeyondItem(host, direction, replace);
        return result;
    }
    // Reached only when nothing was found, the pattern was valid and not too complex, the search
    // was not stopped, and there is no hook.
    plat::messageBoxOwned(nullptr, search::notFoundMessage(pattern), search::searchCaption(options.titleMode));
    return result;
}

void SearchCommands::addPattern(std::string_view cp932) {
    patterns_.add(cp932);
    write(patterns_, search::searchHistoryPath());
    // Only pattern history announces a change, after the file write; replacements have no such
    // callback.
    if (patternsChanged) patternsChanged();
}

void SearchCommands::addReplacement(std::string_view cp932) {
    replacements_.add(cp932);
    write(replacements_, search::replaceHistoryPath());
}

void SearchCommands::write(const search::SearchHistory& box, const QString& path) {
    // writeErrorShown_ is shared by both boxes, so the error boxes appear for the first failed
    // write of either and never again in this object.
    if (box.writeFile(path) || writeErrorShown_) return;
    writeErrorShown_ = true;
    for (const QString& text : search::SearchHistory::writeErrorMessages(path)) plat::messageBox(text);
}

}  // namespace pleko
