#pragma once
// Every hit that pressing the search-down key again and again selects from the first item's start (or
// search-up from the last item's end), across the tree: the in-item search, then the document-buffer
// pass (link items passed over) or the walk with link items, item after item. For the headless find
// command and for checking the editor's search against it.
#include <functional>
#include <vector>

#include "document/document.h"
#include "platform/core/tree_ctrl.h"
#include "textview/search/search_query.h"

namespace pleko {

struct ListedHit {
    int treeIndex = -1;  // the item's place in the tree's pre-order, from 0
    int line = 0;        // line in the item's text (0 = its title)
    int column = 0;      // byte column
    int length = 0;      // bytes
    friend bool operator==(const ListedHit&, const ListedHit&) = default;
};

struct HitListOptions {
    bool titleMode = false;
    bool skipLinks = true;
    bool down = true;
    int maxHits = 1000000;
};

// *tooComplex (when given) tells whether a regular expression too complex to run ended the list.
std::vector<ListedHit> listSearchHits(const Document& doc, const plat::TreeCtrl& tree, const search::SearchQuery& query,
                                      const HitListOptions& options, bool* tooComplex = nullptr);

}  // namespace pleko
