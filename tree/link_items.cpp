// Link items: resolving them into mirrored copies of their sources' subtrees, and keeping the shown
// copies in step when a source changes.
#include <unordered_map>

#include "document/links/link_scan.h"
#include "platform/core/message_box.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"

namespace pleko {

// Works in three passes. First, each resolved link gets a source record and is queued in
// pendingLinks_. Second, each queued link item is replaced by a mirrored copy of the item it
// shows. Third, markInsideSources flags everything below a source. Item numbers index
// state_.allItems.
void OutlineTree::resolveLinkItems(const LinkScan& links) {
    LineBuffer& buffer = doc_.documentBuffer();
    // Numbers out of range, negative ones included, give TREE_NULL, so each later check needs only
    // to test the handle.
    auto handleOf = [this](int k) {
        return k >= 0 && k < static_cast<int>(state_.allItems.size()) ? state_.allItems[static_cast<size_t>(k)]
                                                                      : plat::TREE_NULL;
    };

    // Pass 1: records. A link that does not resolve stays a plain item showing its link line.
    std::unordered_map<int, int> recordAt;  // first line of a source -> its record
    for (const ScannedLink& link : links.links) {
        plat::TreeItem item = handleOf(link.item);
        if (!item) continue;
        // An unresolved link, or one whose source or real source has no item, falls back to a
        // plain item that shows its link line; it is bold only at depth 0.
        if (!link.resolved() || !handleOf(link.source) || !handleOf(link.realSource)) {
            tree_.setItemText(item, buffer.lineContent(link.line));
            tree_.setItemImage(item, IMAGE_PLAIN, IMAGE_PLAIN);
            tree_.setBold(item, tree_.depthOf(item) == 0);
            continue;
        }
        plat::TreeItem source = handleOf(link.source);
        doc_.setItemLink(link.item, link.source);
        auto known = recordAt.find(link.sourceRange.first);
        if (known != recordAt.end()) {
            ++outline_.linkSources.at(known->second).refCount;
        } else {
            LinkSource entry;
            entry.itemNumber = link.source;
            entry.first = link.sourceRange.first;
            entry.last = link.sourceRange.last;
            entry.refCount = 1;
            entry.handle = source;
            recordAt.emplace(entry.first, outline_.linkSources.add(entry));
            setItemFlags(tree_, source, TF_LNKSRC, FlagMode::Replace);
            // A source that is itself a pending link keeps its image, since pass 2 replaces it by
            // a copy anyway.
            if (!pendingLinks_.count(source)) tree_.setItemImage(source, IMAGE_LINK_SOURCE, IMAGE_LINK_SOURCE);
            tree_.setBold(source, true);
        }
        // The link item maps to realSource, the end of its chain; mirrorSubtree also consults this
        // map when a copied subtree contains a link that has not been replaced yet.
        pendingLinks_[item] = link.realSource;
    }
    // Stored link lines follow their sources; unresolved ones are left as they are.
    rewriteLinkLines(buffer, links);

    // Pass 2: every resolved link item is replaced by a copy of what it shows.
    for (const ScannedLink& link : links.links) {
        plat::TreeItem item = handleOf(link.item);
        if (!item || !pendingLinks_.count(item)) continue;
        plat::TreeItem shown = handleOf(link.realSource);
        plat::TreeItem parent = tree_.parentItem(item);
        // The entry is erased before copying, so a shown subtree that contains this same item
        // copies it as it stands instead of following its link again.
        pendingLinks_.erase(item);
        // The copy goes right after the link item under the same parent (or the root) and takes
        // the link's item number.
        plat::TreeItem copy = mirrorSubtree(shown, parent ? parent : plat::TREE_ROOT, item, link.item, false);
        if (!copy) {
            plat::messageBoxCp932(formatText("Link Data ERROR (SetAllLinkNodeItem), nn = %d", link.item));
            continue;
        }
        // A link that is itself shown by other links stays a link source, now through its copy.
        if (itemFlagsOf(tree_, item) & TF_LNKSRC) {
            setItemFlags(tree_, copy, TF_LNKSRC, FlagMode::Or);
            // A source's record is found by its first line, which here is the link's own line.
            int record = outline_.linkSources.find(link.line);
            if (record >= 0) outline_.linkSources.at(record).handle = copy;
        }
        doc_.setItemHandle(link.item, copy);
        state_.allItems[static_cast<size_t>(link.item)] = copy;
        // Link items were collected in document order, one per link.
        state_.linkItems[static_cast<size_t>(&link - links.links.data())] = copy;
        // The original is deleted only after the document, allItems and linkItems already point at
        // the copy.
        tree_.deleteItem(item);
    }
    // Cleared so that no entry carries over into a later mirrorSubtree or resolve.
    pendingLinks_.clear();
    markInsideSources();
}

void OutlineTree::markInsideSources() {
    // Pass 3: everything below a link source lies inside it.
    for (int r = 0; r < outline_.linkSources.count(); ++r) {
        plat::TreeItem source = outline_.linkSources.at(r).handle;
        if (!tree_.isItem(source)) continue;
        // nextInSubtree is bounded by source, so only its descendants are flagged, not the source
        // itself.
        for (plat::TreeItem item = tree_.childItem(source); item; item = nextInSubtree(tree_, item, source)) {
            setItemFlags(tree_, item, TF_INSRC, FlagMode::Or);
            refreshItemImage(tree_, item);
        }
    }
}

// Copies source and all its children under parent after insertAfter, and returns the top copy or
// TREE_NULL. When n >= 0, the top becomes a link item with number n; when n < 0, it keeps the
// source's number as a mirror. nested marks a link copy that sits inside another copy.
plat::TreeItem OutlineTree::mirrorSubtree(plat::TreeItem source, plat::TreeItem parent, plat::TreeItem insertAfter,
                                          int n, bool nested) {
    if (!tree_.isItem(source)) return plat::TREE_NULL;
    const bool realAfter = tree_.isItem(insertAfter);
    // Inserting after a mirrored item means this copy lies within a copy, so it is marked nested.
    if (realAfter && (itemFlagsOf(tree_, insertAfter) & TF_MIRROR)) nested = true;
    const plat::TreeItemData data = tree_.itemData(source);
    // A plain item that is being copied is shown as lying inside a source.
    if (!(data.flags & (TF_LINK | TF_MIRROR | TF_LNKSRC))) tree_.setItemImage(source, IMAGE_IN_SOURCE, IMAGE_IN_SOURCE);

    // A link item of the source not replaced yet shows what it links to.
    if (auto pending = pendingLinks_.find(source); pending != pendingLinks_.end()) {
        const int shown = pending->second;
        if (shown < 0 || shown >= static_cast<int>(state_.allItems.size())) {
            plat::messageBoxCp932("Link Data ERROR (LnkCopyItem)");
            return plat::TREE_NULL;
        }
        // The recursion copies the item the pending link shows, in the link's place, keeping the
        // link's own number and forcing nested.
        return mirrorSubtree(state_.allItems[static_cast<size_t>(shown)], parent, insertAfter, data.number, true);
    }

    plat::TreeItemData copyData;
    if (n >= 0) {
        copyData.number = n;
        copyData.flags = nested ? (TF_LINK | TF_MIRROR) : TF_LINK;
    } else {
        copyData.number = data.number;
        // A child keeps its flags plus MIRROR, gains LINK if it is a link source, and loses MARK:
        // LNKSRC|INSRC becomes LNKSRC|INSRC|MIRROR|LINK.
        copyData.flags = (data.flags | TF_MIRROR | ((data.flags & TF_LNKSRC) ? TF_LINK : 0)) & ~TF_MARK;
    }
    // INSRC survives only while the parent is inside a source or is one.
    if (tree_.isItem(parent) && !(itemFlagsOf(tree_, parent) & (TF_INSRC | TF_LNKSRC))) copyData.flags &= ~TF_INSRC;

    const bool linkLike = copyData.flags & (TF_LINK | TF_LNKSRC);
    const int image = linkLike ? IMAGE_LINK : IMAGE_MIRROR;
    const std::string text = tree_.itemTextRef(source);  // inserting may move the control's storage
    plat::TreeItem copy = tree_.insertItem(text, image, image, parent,
                                           realAfter ? insertAfter : plat::TREE_LAST);
    if (!copy) return plat::TREE_NULL;
    tree_.setItemData(copy, copyData);
    if (linkLike) tree_.setBold(copy, true);
    // Each link copy is registered under the end of its link chain, so replaceLinkCopies finds
    // every copy of a source when that source changes.
    if (copyData.flags & TF_LINK) copiesOf_[realSourceOf(copyData.number)].push_back(copy);
    // Children are appended in order at the end of the copy, as mirrors with their own numbers.
    for (plat::TreeItem child = tree_.childItem(source); child; child = tree_.nextSiblingItem(child))
        mirrorSubtree(child, copy, plat::TREE_LAST, -1, false);
    return copy;
}

// Follows itemLink until reaching an item without a link: 5 → 9 → 12, with 12 unlinked, returns
// 12. A chain longer than the limit, as a cycle would be, gives -1.
int OutlineTree::realSourceOf(int number) const {
    // A chain of links is at most as long as there are link records.
    const int limit = static_cast<int>(doc_.items().linkLineRecords().size()) + 1;
    for (int step = 0; step <= limit; ++step) {
        int link = doc_.itemLink(number);
        if (link < 0) return number;
        number = link;
    }
    return -1;
}

void OutlineTree::refreshLinkCopies(int line, plat::TreeItem skipItem) {
    // Only the innermost source holding the line is rebuilt; a line in no source returns at once.
    const int record = outline_.linkSources.innermostContaining(line);
    if (record < 0) return;
    const plat::TreeItem source = outline_.linkSources.at(record).handle;
    const int sourceNumber = outline_.linkSources.at(record).itemNumber;
    if (!tree_.isItem(source)) return;

    const bool wasIn = state_.inSelectionChange;
    // Raised so that selChanged ignores the selection moves caused by deleting and inserting
    // items; the old value is restored rather than false, since a caller may already be inside a
    // change.
    state_.inSelectionChange = true;
    replaceLinkCopies(source, realSourceOf(sourceNumber), skipItem);
    state_.inSelectionChange = wasIn;
    // The current item may have been deleted along with a copy; reselectIfLost then picks a live
    // one.
    reselectIfLost();
}

void OutlineTree::replaceLinkCopies(plat::TreeItem source, int shownNumber, plat::TreeItem skipItem) {
    auto found = copiesOf_.find(shownNumber);
    if (found == copiesOf_.end()) return;
    // New copies register themselves under the same number while this runs.
    std::vector<plat::TreeItem> copies = std::move(found->second);
    // The moved-from vector is cleared so that the entry starts empty for the copies that register
    // during the loop.
    found->second.clear();
    std::vector<plat::TreeItem> kept;
    for (plat::TreeItem item : copies) {
        if (!tree_.isItem(item)) continue;  // deleted with the copy around it, or replaced before
        // The item passed as skipItem and the source itself are not rebuilt; they are
        // re-registered after the loop.
        if (item == skipItem || item == source) {
            kept.push_back(item);
            continue;
        }
        replaceCopy(item, source);
    }
    std::vector<plat::TreeItem>& now = copiesOf_[shownNumber];
    // Kept items go after the copies that registered during the loop.
    now.insert(now.end(), kept.begin(), kept.end());
}

void OutlineTree::replaceCopy(plat::TreeItem item, plat::TreeItem source) {
    const plat::TreeItemData data = tree_.itemData(item);
    plat::TreeItem parent = tree_.parentItem(item);
    // The new copy goes right after the old one and takes its number, so it takes the old one's
    // place once that is deleted.
    plat::TreeItem copy = mirrorSubtree(source, parent ? parent : plat::TREE_ROOT, item, data.number, false);
    if (!copy) return;
    if (state_.currentLinkTop == item) state_.currentLinkTop = copy;
    // Only a non-mirror item that is the document's handle for its number moves that handle to the
    // copy.
    const bool own = !(data.flags & TF_MIRROR) && doc_.items().isLive(data.number) && doc_.itemHandle(data.number) == item;
    if (own) doc_.setItemHandle(data.number, copy);
    if (data.flags & TF_LNKSRC) {
        setItemFlags(tree_, copy, TF_LNKSRC, FlagMode::Or);
        int record = own ? outline_.linkSources.find(doc_.itemLines(data.number).first) : -1;
        if (record >= 0 && outline_.linkSources.at(record).handle == item) outline_.linkSources.at(record).handle = copy;
    }
    // A copy inside a link source lies inside it, as the build marks it.
    if (data.flags & TF_INSRC) {
        for (plat::TreeItem in = copy; in; in = nextInSubtree(tree_, in, copy)) {
            setItemFlags(tree_, in, TF_INSRC, FlagMode::Or);
            refreshItemImage(tree_, in);
        }
    }
    // The expanded state is carried over while the old item still exists.
    if (tree_.isExpanded(item)) tree_.expand(copy, plat::TreeAction::Expand);
    refreshItemImage(tree_, copy);
    const bool wasSelected = state_.selectedItem == item;
    tree_.deleteItem(item);
    // The pane's selected item follows the copy, and the control is set to it through
    // selectSilently.
    if (wasSelected) {
        state_.selectedItem = copy;
        selectSilently(copy);
    }
}

void OutlineTree::reselectIfLost() {
    // Falls back in order to the item matching the saved selection, the current number's handle,
    // and then the root; currentNumber is then re-read from whichever item was found.
    if (state_.currentNumber < 0 || tree_.isItem(state_.selectedItem)) return;
    plat::TreeItem found = findSavedItem(doc_, tree_, doc_.selection(), true);
    if (!found) found = doc_.items().isLive(state_.currentNumber) ? doc_.itemHandle(state_.currentNumber) : plat::TREE_NULL;
    if (!found) found = tree_.rootItem();
    state_.selectedItem = found;
    state_.currentNumber = itemNumberOf(tree_, found);
    selectSilently(found);
}

}  // namespace pleko
