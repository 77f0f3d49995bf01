// The current item: making an item current, storing the edit buffer back and refreshing titles.
#include "document/bookmarks/bookmark_tree.h"
#include "document/links/link_tree_walk.h"
#include "platform/core/wait_cursor.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"

namespace pleko {

void OutlineTree::setCurItem(bool refresh, plat::TreeItem item, bool fromUser) {
    if (!tree_.isItem(item)) return;
    if (fromUser && doc_.currentItem() >= 0 && state_.currentNumber >= 0) {
        if (skipStoreOnce_) {
            skipStoreOnce_ = false;
        } else {
            const uint32_t flags = itemFlagsOf(tree_, item);
            if (flags & TF_MIRROR) state_.currentLinkTop = plat::TREE_NULL;
            else if (flags & TF_LINK) state_.currentLinkTop = item;
            // The left item's marks go to its group before the new item becomes the pending one.
            storeEditBufferMarks(outline_.bookmarks, doc_.editBuffer());
            identifyItem(doc_.items(), tree_, item, state_.linkState, true);
            updItemTitle(state_.selectedItem, state_.currentNumber, false);
            // Storing may have replaced the shown copies: find the item again by what it was.
            if (!tree_.isItem(item)) item = findSavedItem(doc_, tree_, state_.linkState, true);
            if (!tree_.isItem(item)) item = tree_.rootItem();
            if (!item) return;
        }
    }
    const uint32_t flags = itemFlagsOf(tree_, item);
    const int number = identifyItem(doc_.items(), tree_, item, doc_.selection(), true);
    // The item's bookmark group is the pending one: its marks are taken over on entry and go back to it.
    const BookmarkGroup identity = bookmarkIdentity(doc_, tree_, item);
    if (identity.itemLine >= 0) outline_.bookmarks.setPending(identity);
    else outline_.bookmarks.clearPending();

    state_.previousSelectedItem = state_.selectedItem;
    state_.selectedItem = item;
    state_.previousNumber = state_.currentNumber;
    state_.currentNumber = number;
    state_.currentRange = doc_.itemLines(number);
    state_.sortAllowed = tree_.prevSiblingItem(item) || tree_.nextSiblingItem(item);
    state_.moveAllowed = state_.sortAllowed;
    state_.moveSourceHereAllowed = (flags & TF_LINK) && !(flags & TF_MIRROR);

    state_.enclosingLinkRange = {};
    if (flags & TF_MIRROR) {
        plat::TreeItem up = tree_.parentItem(item);
        while (up && (itemFlagsOf(tree_, up) & TF_MIRROR)) up = tree_.parentItem(up);
        if (up) state_.enclosingLinkRange = recordLinesOf(tree_, doc_.items(), up);
    }

    if (suppressLoadOnce_) {
        suppressLoadOnce_ = false;
    } else if (refresh) {
        state_.displayRange = doc_.loadItemText(number, true, true);
        loadEditBufferMarks(outline_.bookmarks, doc_.editBuffer());
    }
    doc_.setCurrentItem(number);
    notifyCurrent();
}

void OutlineTree::updItemTitle(plat::TreeItem item, int number, bool reselect) {
    if (number < 0) number = itemNumberOf(tree_, item);
    // Without a current item (after a failed build) nothing is stored: the edit buffer belongs to none.
    if (number < 0 || state_.currentNumber < 0 || !doc_.items().isLive(number)) return;
    const Document::SourceItem source = doc_.sourceItem(number);
    const int sourceNumber = source.number >= 0 ? source.number : number;

    // The store passes its line change on: the records, link lines, link sources, bookmarks, the
    // selection and this pane's own lines follow it.
    // The store is one tree step of its own; a text equal to the stored one leaves none.
    doc_.storeItemText(number, StoreKind::TextIntoSource, nullptr, true, true);

    const LineRange sourceLines = doc_.itemLines(sourceNumber);
    LineBuffer& buffer = doc_.documentBuffer();
    std::string title(sourceLines.valid() ? itemTitle(buffer.lineContent(sourceLines.first)) : "Untitled");
    tree_.setItemText(item, title);

    const uint32_t flags = itemFlagsOf(tree_, item);
    const bool inLinks = flags & (TF_LINK | TF_MIRROR | TF_LNKSRC | TF_INSRC);
    plat::TreeItem top = plat::TREE_NULL;
    if (flags & TF_MIRROR) top = linkTopOf(tree_, item, false);
    else if (flags & TF_LINK) top = item;
    if (inLinks && doc_.items().isLive(sourceNumber) && doc_.itemHandle(sourceNumber) != item)
        tree_.setItemText(doc_.itemHandle(sourceNumber), title);
    if (inLinks && sourceLines.valid()) refreshLinkCopies(sourceLines.first, top);
    if (state_.currentNumber >= 0) state_.currentRange = doc_.itemLines(state_.currentNumber);
    if (reselect) {
        plat::TreeItem found = findSavedItem(doc_, tree_, doc_.selection(), true);
        if (found && found != state_.selectedItem) {
            state_.selectedItem = found;
            selectSilently(found);
        }
    }
    doc_.refreshModified();
    if (reselect && state_.selectedItem) tree_.ensureVisible(state_.selectedItem);
    notifyDocument();
}

void OutlineTree::storeCurrentItem(int extra) {
    if (state_.itemCount + extra <= 1 || state_.inSelectionChange || state_.building) return;
    if (doc_.currentItem() < 0 || state_.currentNumber < 0 || doc_.editBuffer().lineCount() == 0) return;
    plat::WaitCursor wait;
    storeEditBufferMarks(outline_.bookmarks, doc_.editBuffer());
    updItemTitle(state_.selectedItem, state_.currentNumber, false);
    state_.displayRange = doc_.loadItemText(state_.currentNumber, true, true);
    loadEditBufferMarks(outline_.bookmarks, doc_.editBuffer());
    notifyCurrent();
}

bool OutlineTree::selectItem(plat::TreeItem item) {
    if (state_.building || !tree_.isItem(item)) return false;
    if (item == tree_.selectedItem() && item == state_.selectedItem && state_.currentNumber >= 0) return true;
    if (item == tree_.selectedItem()) {
        // Selected in the control but not current (after a failed build): make it current.
        setCurItem(true, item, true);
        return true;
    }
    tree_.selectItem(item, plat::TreeCause::Mouse);
    return true;
}

bool OutlineTree::selectNumber(int number) {
    if (!doc_.items().isLive(number)) return false;
    return selectItem(doc_.itemHandle(number));
}

void OutlineTree::refreshTitleFromEditBuffer() {
    if (!tree_.isItem(state_.selectedItem) || state_.currentNumber < 0) return;
    const LineBuffer& edit = doc_.editBuffer();
    std::string_view first = edit.lineCount() > 0 ? edit.lineContent(0) : std::string_view();
    tree_.setItemText(state_.selectedItem, itemTitle(first));
}

void OutlineTree::selChanged(plat::TreeItem, plat::TreeItem newItem, plat::TreeCause) {
    if (state_.building || state_.inSelectionChange || !tree_.isItem(newItem)) return;
    state_.inSelectionChange = true;
    setCurItem(true, newItem, true);
    state_.inSelectionChange = false;
    // The switch may have replaced the item the control selected; the control follows the pane.
    if (state_.selectedItem != tree_.selectedItem()) selectSilently(state_.selectedItem);
}

void OutlineTree::itemExpanded(plat::TreeItem item, plat::TreeAction, plat::TreeCause) { refreshItemImage(tree_, item); }

void OutlineTree::notifyCurrent() {
    if (listener_.currentChanged) listener_.currentChanged(state_.currentNumber);
}

void OutlineTree::notifyDocument() {
    if (listener_.documentChanged) listener_.documentChanged();
}

}  // namespace pleko
