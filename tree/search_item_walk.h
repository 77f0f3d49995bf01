#pragma once
// The search across the tree with link items: a walk in pre-order from the walk item (link items and
// the mirrored items under them included, each read as the text it shows), searching each item's lines
// in the document buffer, so that only the item found is ever loaded into the edit buffer.
#include <functional>

#include "document/document.h"
#include "platform/core/tree_ctrl.h"
#include "textview/search/search_query.h"

namespace pleko {

struct ItemWalkResult {
    enum class Outcome { Found, NotFound, Stopped, TooComplex };  // TooComplex: a regular expression
    Outcome outcome = Outcome::NotFound;
    plat::TreeItem item;  // the item found
    int itemNumber = -1;
    search::SearchHit hit;  // in the item's text as the edit buffer holds it (line 0 = its title)
};

// Walks from the item after (down) or before walkItem. Title mode searches each item's title line, body
// mode its whole text, from its start (down) or its end (up). stop is asked after every item and between
// lines of long items; true ends the walk (the Shift key).
ItemWalkResult searchItemWalk(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem walkItem,
                              const search::SearchQuery& query, bool titleMode, bool down,
                              const std::function<bool()>& stop = {});

}  // namespace pleko
