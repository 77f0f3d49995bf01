#pragma once
// The search across the tree that passes over link items: one pass over the document buffer from the
// next item that is no link item, in tree order, the hit then mapped back to its item. Node info lines,
// link lines and the fold-state trailer never hold a hit; in title mode only the items' title lines (the
// first line of each item record) are searched.
#include <functional>

#include "document/document.h"
#include "platform/core/tree_ctrl.h"
#include "textview/search/search_query.h"

namespace pleko {

struct DocumentPassResult {
    enum class Outcome { Found, NotFound, Stopped, NoItemForHit, TooComplex };  // TooComplex: a regular expression
    Outcome outcome = Outcome::NotFound;
    search::SearchHit hit;  // in the document buffer
    int itemNumber = -1;    // the item holding the hit
    plat::TreeItem item;    // its tree item
};

// Searches from the item after (down) or before walkItem that is no link item. stop is asked between
// lines (the caller polls the Shift key there).
DocumentPassResult searchDocumentPass(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem walkItem,
                                      const search::SearchQuery& query, bool titleMode, bool down,
                                      std::function<bool()> stop = {});

}  // namespace pleko
