/*
 * Runs one search over the whole document buffer from the next non-link item in walk order, then
 * maps the hit back to an item number and its tree item.
 */
#include "tree/search_document_pass.h"

#include "document/item_recogniser.h"
#include "storage/line_buffer.h"
#include "textview/search/text_search.h"
#include "tree/search_walk.h"

namespace pleko {

DocumentPassResult searchDocumentPass(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem walkItem,
                                      const search::SearchQuery& query, bool titleMode, bool down,
                                      std::function<bool()> stop) {
    using Outcome = DocumentPassResult::Outcome;
    DocumentPassResult result;
    const plat::TreeItem from = nextPlainItem(tree, walkItem, down);
    // With no such item, or one without lines, the result stays NotFound with no item.
    if (!from) return result;
    const LineRange range = doc.itemLines(tree.itemData(from).number);
    if (range.first < 0) return result;
    const LineBuffer& buffer = doc.documentBuffer();
    // Down begins at column 0 of the item's first line; up begins at column 0xFFFF of its last
    // line.
    const search::SearchStart start = down ? search::SearchStart{0, range.first} : search::SearchStart{0xFFFF, range.last};

    search::LineScope scope;
    scope.stop = std::move(stop);
    scope.skipLine = [&](int line) {
        const std::string_view text = buffer.lineView(line);
        // In title mode a line counts only when it is the first line of the item holding it, so
        // lines outside every item are skipped too.
        if (isNodeInfoLine(text) || doc.isLinkLine(line) || isFoldTrailer(text)) return true;
        if (!titleMode) return false;
        const int n = doc.itemContaining(line);
        return n < 0 || doc.itemLines(n).first != line;
    };
    search::SearchEnd end = search::SearchEnd::Done;
    result.hit = search::findText(buffer, query, start, down ? search::Direction::Down : search::Direction::Up,
                                  scope, &end);
    // A stop or a too-complex expression ends the pass before any item is mapped.
    if (end != search::SearchEnd::Done) {
        result.outcome = end == search::SearchEnd::Stopped ? Outcome::Stopped : Outcome::TooComplex;
        return result;
    }
    if (!result.hit.found()) return result;
    result.itemNumber = doc.itemContaining(result.hit.line);
    result.item = result.itemNumber >= 0 ? doc.itemHandle(result.itemNumber) : plat::TREE_NULL;
    // A hit on a line in no item, or in an item without a tree item, is reported as NoItemForHit.
    result.outcome = result.item ? Outcome::Found : Outcome::NoItemForHit;
    return result;
}

}  // namespace pleko
