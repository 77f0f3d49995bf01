#pragma once
// The search across the tree after the current item holds no further hit: the next item (down) or the
// previous one (up) holding a hit, by the pass over the document buffer that passes over link items, or
// by the walk with link items. Nothing is loaded; the caller selects the item found.
#include <QString>
#include <functional>

#include "document/document.h"
#include "platform/core/tree_ctrl.h"
#include "textview/search/search_query.h"

namespace pleko {

struct NextItemHit {
    enum class Outcome { Found, NotFound, Stopped, NoItemForHit, TooComplex };
    Outcome outcome = Outcome::NotFound;
    plat::TreeItem item;
    search::SearchHit hit;  // in the item's text as the edit buffer holds it (line 0 = its title)
};

// stop is asked between lines and items (the caller polls the Shift key there).
NextItemHit searchNextItem(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem walkItem,
                           const search::SearchQuery& query, bool titleMode, bool skipLinks, bool down,
                           const std::function<bool()>& stop = {});

// The box an unfound search ends with (empty for Found): " %s ... は見つかりませんでした !",
// "中止しました !", "node find error (TreeSrchUpDw)" or the too-complex text.
QString nextItemMessage(NextItemHit::Outcome outcome, std::string_view pattern);

}  // namespace pleko
