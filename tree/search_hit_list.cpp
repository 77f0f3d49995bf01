/*
 * Lists every hit of a query across the tree in the order repeated search steps reach them. The
 * tree's items are first numbered in pre-order. Each round searches the current item from a moving
 * position; when the item holds no further hit, searchNextItem supplies the next item holding one
 * and its first hit. Each hit is recorded with its item's pre-order index, and the next round
 * starts one character past it.
 */
#include "tree/search_hit_list.h"

#include <map>

#include "document/item_recogniser.h"
#include "storage/line_buffer.h"
#include "textview/search/search_chars.h"
#include "textview/search/text_search.h"
#include "tree/search_next_item.h"
#include "tree/search_walk.h"

namespace pleko {

namespace {

// The next hit inside one item's shown lines from (column, line in the item); hit.line in item lines.
search::SearchHit findInItem(const Document& doc, const LineRange& shown, const search::SearchQuery& query,
                             bool titleMode, bool down, search::SearchStart from, search::SearchEnd* end) {
    const LineBuffer& buffer = doc.documentBuffer();
    search::LineScope scope;
    scope.firstLine = shown.first;
    // In title mode the search is confined to the item's first shown line.
    scope.lastLine = titleMode ? shown.first : shown.last;
    scope.skipLine = [&](int line) {
        const std::string_view text = buffer.lineView(line);
        return isNodeInfoLine(text) || doc.isLinkLine(line) || isFoldTrailer(text);
    };
    const search::SearchStart start{from.column, shown.first + from.line};
    search::SearchHit hit = search::findText(buffer, query, start,
                                             down ? search::Direction::Down : search::Direction::Up, scope, end);
    // Lines come back relative to the first shown line, so 0 is the title line.
    if (hit.found()) hit.line -= shown.first;
    return hit;
}

}  // namespace

std::vector<ListedHit> listSearchHits(const Document& doc, const plat::TreeCtrl& tree, const search::SearchQuery& query,
                                      const HitListOptions& options, bool* tooComplex) {
    std::vector<ListedHit> hits;
    if (tooComplex) *tooComplex = false;
    if (query.pattern.empty()) return hits;
    std::map<plat::TreeItem, int> treeIndex;
    plat::TreeItem last;
    // The map's size before each insert gives the indices 0, 1, 2 in pre-order; last ends as the
    // final item, where an upward list begins.
    for (plat::TreeItem at = tree.rootItem(); at; at = nextInPreOrder(tree, at)) {
        treeIndex.emplace(at, static_cast<int>(treeIndex.size()));
        last = at;
    }
    const bool down = options.down;
    plat::TreeItem item = down ? tree.rootItem() : last;
    search::SearchStart position = down ? search::SearchStart{0, 0} : search::SearchStart{0xFFFF, 0x7FFFFFFF};
    const LineBuffer& buffer = doc.documentBuffer();
    while (item && static_cast<int>(hits.size()) < options.maxHits) {
        const LineRange shown = doc.shownLines(tree.itemData(item).number);
        if (!down && position.line == 0x7FFFFFFF) position.line = shown.last - shown.first;
        search::SearchHit hit;
        // An item with no shown lines skips the in-item search and goes straight to the next item.
        if (shown.first >= 0 && shown.last >= shown.first) {
            search::SearchEnd end = search::SearchEnd::Done;
            hit = findInItem(doc, shown, query, options.titleMode, down, position, &end);
            if (end == search::SearchEnd::TooComplex) {
                if (tooComplex) *tooComplex = true;
                break;
            }
        }
        if (!hit.found()) {
            // On to the next item holding a hit.
            const NextItemHit next =
                searchNextItem(doc, tree, item, query, options.titleMode, options.skipLinks, down);
            if (next.outcome == NextItemHit::Outcome::TooComplex && tooComplex) *tooComplex = true;
            // Any outcome but Found, including NotFound and Stopped, ends the list.
            if (next.outcome != NextItemHit::Outcome::Found) break;
            item = next.item;
            hit = next.hit;
        }
        auto index = treeIndex.find(item);
        // An item missing from the pre-order map is listed with index -1; the length is in bytes.
        hits.push_back({index == treeIndex.end() ? -1 : index->second, hit.line, hit.start, hit.end - hit.start});
        // The next search starts one character after the hit's start (down) or before its end (up).
        const LineRange itemShown = doc.shownLines(tree.itemData(item).number);
        const std::string_view text = buffer.lineContent(itemShown.first + hit.line);
        position.line = hit.line;
        // Moving one character from the start rather than past the end lets overlapping hits
        // appear: "aa" in "aaa" is listed at columns 0 and 1.
        position.column = down ? static_cast<int>(search::nextCharStart(text, static_cast<size_t>(hit.start)))
                               : static_cast<int>(search::previousCharStart(text, static_cast<size_t>(hit.end)));
    }
    return hits;
}

}  // namespace pleko
