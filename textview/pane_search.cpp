/*
 * Runs one find or replace in a text pane's buffer and reports whether and where the pattern was
 * hit. searchInPane gathers the caret, the selection, the host's hit anchor and the remembered
 * last replacement into a search plan, drops the selection, then searches either by regular
 * expression or as plain text. A hit is selected between the plan's anchor and caret, and a
 * replace request then replaces that selection. PaneSearchMemory carries the last replacement's
 * start and character length from one call to the next, while the host keeps the current hit
 * anchor.
 */
#include "textview/pane_search.h"

#include "platform/core/services.h"
#include "textview/search/search_chars.h"
#include "textview/search/text_search.h"

namespace pleko {

namespace {

// Counts characters rather than bytes by stepping over charLength; for example, a two-byte
// character followed by one ASCII byte counts as 2.
int characterCount(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); i += static_cast<size_t>(search::charLength(text, i))) ++count;
    return count;
}

}  // namespace

PaneSearchResult searchInPane(TextViewModel& model, PaneHost& host, PaneSearchMemory& memory, bool editable,
                              const PaneSearchRequest& request) {
    PaneSearchResult result;
    EditEngine* engine = model.engine();
    LineBuffer* buffer = model.buffer();
    // Without an engine, a buffer or a pattern, nothing is searched and the default result (not
    // found) is returned.
    if (!engine || !buffer || request.query.pattern.empty()) return result;
    // A replace needs an editable pane and a non-empty replacement; otherwise nothing is searched.
    if (request.replace && (!editable || request.replacement.empty())) return result;

    search::PaneSearchState state;
    state.caret = engine->caret();
    state.hasSelection = engine->hasSelection() && !engine->selection().empty();
    if (state.hasSelection) state.anchor = engine->selection().anchor();
    state.currentHit = host.hitAnchor();
    state.lastReplace = memory.lastReplace;
    state.replacementChars = memory.replacementChars;
    const search::SearchPlan plan =
        search::planTextSearch(*buffer, request.direction, request.given, request.replace, state);

    if (request.replace) plat::setClipboardText(request.replacement);
    // The selection is dropped before the search; the lambda returns false because nothing in the
    // text changed.
    model.command([](EditEngine& e) {
        e.cancelSelection();
        return false;
    });
    // The remembered replacement has already been passed into the plan, so it is cleared here and
    // set again only when this call replaces.
    memory.lastReplace.reset();

    search::RegexHitText regexText;
    if (request.query.regularExpression) {
        result.hit = search::searchRegex(*buffer, search::compiledRegex(request.query), request.query.wordSearch,
                                         plan.start, plan.direction, plan.scope, &result.end,
                                         request.replace ? &request.replacement : nullptr, &regexText);
        // For a regular expression, the clipboard is overwritten with the expanded replacement
        // produced by the hit.
        if (request.replace) plat::setClipboardText(regexText.replacement);
    } else {
        result.hit = search::findText(*buffer, request.query, plan.start, plan.direction, plan.scope, &result.end);
    }
    result.found = result.hit.found();
    // A given search, or a search that found nothing, returns without touching the selection.
    if (request.given || !result.found) return result;

    const search::HitSelection place = search::selectionForHit(result.hit, plan.direction);
    host.setHitAnchor(place.anchor);
    const int hitLength = result.hit.end - result.hit.start;
    model.command([&](EditEngine& e) {
        e.setCaret(place.anchor);
        e.selectFrom(place.anchor);
        e.setCaret(place.caret);
        e.selectTo(place.caret);
        if (!plan.positioned) e.ensureVisible(place.caret, hitLength);
        return false;
    });
    // A positioned plan selects the hit but neither records the pattern nor replaces.
    if (plan.positioned) return result;
    host.patternFound(request.query.pattern);
    if (!request.replace) return result;

    const std::string replacement = request.query.regularExpression ? regexText.replacement : request.replacement;
    // The history receives the replacement as requested, even for a regular expression, while the
    // text inserted is the expanded form.
    host.replacementUsed(request.replacement);
    const TextPosition start{result.hit.start, result.hit.line};
    bool replaced = false;
    model.command([&](EditEngine& e) {
        replaced = e.replaceSelection(replacement);
        return replaced;
    });
    if (replaced) {
        if (host.macroRecording()) host.recordCommand("PASTE");
        host.textModified();
    }
    // The hit's start and the inserted text's character count are kept for the next call's plan,
    // and the hit anchor is cleared.
    memory.lastReplace = start;
    memory.replacementChars = characterCount(replacement);
    host.setHitAnchor(std::nullopt);
    return result;
}

}  // namespace pleko
