/*
 * Walks the tree item by item in pre-order from walkItem and runs findText over each item's shown
 * lines in the document buffer, returning the first item that holds a hit. The scope's skipLine
 * filter and stop callback serve every item; only firstLine and lastLine change from one item to
 * the next.
 */
#include "tree/search_item_walk.h"

#include "document/item_recogniser.h"
#include "storage/line_buffer.h"
#include "textview/search/text_search.h"
#include "tree/search_walk.h"

namespace pleko {

ItemWalkResult searchItemWalk(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem walkItem,
                              const search::SearchQuery& query, bool titleMode, bool down,
                              const std::function<bool()>& stop) {
    using Outcome = ItemWalkResult::Outcome;
    ItemWalkResult result;
    const LineBuffer& buffer = doc.documentBuffer();
    const search::Direction direction = down ? search::Direction::Down : search::Direction::Up;
    search::LineScope scope;
    scope.stop = stop;
    // Node-info lines, link lines and fold trailers are passed over in every item, so a hit never
    // lands on one of them.
    scope.skipLine = [&](int line) {
        const std::string_view text = buffer.lineView(line);
        return isNodeInfoLine(text) || doc.isLinkLine(line) || isFoldTrailer(text);
    };
    plat::TreeItem at = walkItem;
    while ((at = down ? nextInPreOrder(tree, at) : previousInPreOrder(tree, at))) {
        const int number = tree.itemData(at).number;
        const LineRange shown = doc.shownLines(number);
        // An item with no shown lines (first negative, or last before first) is not searched, but
        // stop is still asked after it.
        if (shown.first >= 0 && shown.last >= shown.first) {
            scope.firstLine = shown.first;
            scope.lastLine = titleMode ? shown.first : shown.last;
            // Down starts at column 0 of the item's first line; up starts on scope.lastLine, which
            // in title mode is the title line itself.
            const search::SearchStart start =
                down ? search::SearchStart{0, shown.first} : search::SearchStart{0xFFFF, scope.lastLine};
            search::SearchEnd end = search::SearchEnd::Done;
            const search::SearchHit hit = search::findText(buffer, query, start, direction, scope, &end);
            if (hit.found()) {
                result.outcome = Outcome::Found;
                result.item = at;
                result.itemNumber = number;
                result.hit = {hit.line - shown.first, hit.start, hit.end};
                return result;
            }
            // A search that ended with neither a hit nor Done ends the whole walk: Stopped maps to
            // Stopped, any other end to TooComplex.
            if (end != search::SearchEnd::Done) {
                result.outcome = end == search::SearchEnd::Stopped ? Outcome::Stopped : Outcome::TooComplex;
                return result;
            }
        }
        if (stop && stop()) {
            result.outcome = Outcome::Stopped;
            return result;
        }
    }
    return result;
}

}  // namespace pleko
