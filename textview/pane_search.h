#pragma once
// One search in the text pane's buffer, applied to the pane: where it starts (the caret, the selection,
// the document's current hit), the caret and selection on a hit, the histories, and a replacement put
// in place of the hit as one undo step (recorded as "PASTE" in a keyboard macro) and left on the
// clipboard. It never goes on into other items: that is the search across the tree.
#include <optional>
#include <string>

#include "editor/text_view_model.h"
#include "storage/text_position.h"
#include "textview/pane_host.h"
#include "textview/search/regex_matcher.h"
#include "textview/search/search_query.h"

namespace pleko {

struct PaneSearchRequest {
    search::SearchQuery query;
    std::string replacement;  // CP932; used in replace mode
    bool replace = false;
    int direction = 1;  // ±1 from the caret or selection, ±2 the whole buffer, ±3 the title line
    std::optional<TextPosition> given;  // a start position; the hit is then only reported
};

struct PaneSearchResult {
    bool found = false;
    search::SearchEnd end = search::SearchEnd::Done;
    search::SearchHit hit;
};

// What the pane keeps between its searches.
struct PaneSearchMemory {
    std::optional<TextPosition> lastReplace;  // where the last replacement began
    int replacementChars = 0;                 // its length in characters
    // Ctrl+A / Ctrl+Q search for the current pattern; a click in the pane clears it (the next search
    // takes the selection or the search box's text).
    bool patternEstablished = false;
};

// Runs the search on the model's buffer. Replace mode needs an editable pane (editable false: nothing
// is searched).
PaneSearchResult searchInPane(TextViewModel& model, PaneHost& host, PaneSearchMemory& memory, bool editable,
                              const PaneSearchRequest& request);

}  // namespace pleko
