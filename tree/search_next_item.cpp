/*
 * Finds the next or previous item holding a hit by one of two routes: with skipLinks,
 * searchDocumentPass over the document buffer; otherwise searchItemWalk, which visits link items
 * too. Either result is mapped onto NextItemHit, and nextItemMessage turns its outcome into the
 * closing message.
 */
#include "tree/search_next_item.h"

#include "textview/search/search_messages.h"
#include "tree/search_document_pass.h"
#include "tree/search_item_walk.h"

namespace pleko {

NextItemHit searchNextItem(const Document& doc, const plat::TreeCtrl& tree, plat::TreeItem walkItem,
                           const search::SearchQuery& query, bool titleMode, bool skipLinks, bool down,
                           const std::function<bool()>& stop) {
    NextItemHit result;
    if (skipLinks) {
        const DocumentPassResult pass = searchDocumentPass(doc, tree, walkItem, query, titleMode, down, stop);
        switch (pass.outcome) {
        // Found leaves the switch for the rebasing below; every other outcome returns at once.
        case DocumentPassResult::Outcome::Found: break;
        case DocumentPassResult::Outcome::NotFound: return result;
        case DocumentPassResult::Outcome::Stopped: result.outcome = NextItemHit::Outcome::Stopped; return result;
        case DocumentPassResult::Outcome::NoItemForHit:
            result.outcome = NextItemHit::Outcome::NoItemForHit;
            return result;
        case DocumentPassResult::Outcome::TooComplex:
            result.outcome = NextItemHit::Outcome::TooComplex;
            return result;
        }
        const int first = doc.itemLines(pass.itemNumber).first;
        result = {NextItemHit::Outcome::Found, pass.item, {pass.hit.line - first, pass.hit.start, pass.hit.end}};
        return result;
    }
    const ItemWalkResult walk = searchItemWalk(doc, tree, walkItem, query, titleMode, down, stop);
    switch (walk.outcome) {
    // The walk's hit is already relative to the item's first shown line, so it is passed on
    // unchanged.
    case ItemWalkResult::Outcome::Found: result = {NextItemHit::Outcome::Found, walk.item, walk.hit}; break;
    // NotFound leaves the default result, whose outcome is already NotFound.
    case ItemWalkResult::Outcome::NotFound: break;
    case ItemWalkResult::Outcome::Stopped: result.outcome = NextItemHit::Outcome::Stopped; break;
    case ItemWalkResult::Outcome::TooComplex: result.outcome = NextItemHit::Outcome::TooComplex; break;
    }
    return result;
}

QString nextItemMessage(NextItemHit::Outcome outcome, std::string_view pattern) {
    switch (outcome) {
    case NextItemHit::Outcome::Found: return {};
    case NextItemHit::Outcome::NotFound: return search::notFoundMessage(pattern);
    case NextItemHit::Outcome::Stopped: return search::abortedMessage();
    case NextItemHit::Outcome::NoItemForHit: return search::nodeFindErrorMessage();
    case NextItemHit::Outcome::TooComplex: return search::tooComplexMessage();
    }
    // Reached only for an outcome value outside the enum's named cases.
    return {};
}

}  // namespace pleko
