// Adding an empty item next to, before or below the selected item, without building the tree again.
#include <algorithm>

#include "document/bookmarks/bookmark_tree.h"
#include "document/tree_undo.h"
#include "platform/core/message_box.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"

namespace pleko {

namespace {

// The last item of item's subtree whose record lies in the document (a link item's shown copies are
// not its lines: the link line is).
plat::TreeItem lastRealDescendant(const plat::TreeCtrl& tree, plat::TreeItem item) {
    while (tree.hasChildren(item) && !(itemFlagsOf(tree, item) & TF_LINK)) item = tree.lastChildItem(item);
    return item;
}

}  // namespace

int OutlineTree::addNewItem(AddMode mode, bool withUndo) {
    CommandFlagsScope commandScope(state_);

    const plat::TreeItem selected = state_.selectedItem;
    if (!tree_.isItem(selected) || state_.currentNumber < 0) return -1;
    const uint32_t flags = itemFlagsOf(tree_, selected);
    const uint32_t linked = mode == AddMode::AddChild ? (TF_LINK | TF_MIRROR | TF_INSRC | TF_LNKSRC)
                                                      : (TF_LINK | TF_MIRROR | TF_INSRC);
    if (flags & linked) return -1;
    if (state_.itemCount >= MAX_TREE_ITEMS) {
        plat::messageBoxCp932(formatText("Data Size Over ERROR (MakeTree), lnmx = %d", doc_.documentBuffer().lineCount()));
        return -1;
    }

    // The typed text first, as its own step; its line change moves the records this command reads.
    storeEditBufferMarks(outline_.bookmarks, doc_.editBuffer());
    updItemTitle(selected, state_.currentNumber, false);
    state_.building = true;
    state_.inSelectionChange = true;
    if (withUndo) state_.marked.clear();

    const int reference = itemNumberOf(tree_, selected);
    const LineRange own = doc_.itemLines(reference);
    if (!own.valid()) return -1;
    const plat::TreeItem parent = tree_.parentItem(selected);
    const plat::TreeItem treeParent = parent ? parent : plat::TREE_ROOT;
    int at = 0;
    bool asChild = false;
    plat::TreeItem under = treeParent;
    plat::TreeItem after = selected;
    switch (mode) {
    case AddMode::AddAfter: {
        const plat::TreeItem next = tree_.nextSiblingItem(selected);
        if (next) {
            at = doc_.itemLines(itemNumberOf(tree_, next)).first - 1;
        } else {
            at = doc_.itemLines(itemNumberOf(tree_, lastRealDescendant(tree_, selected))).last + 1;
        }
        break;
    }
    case AddMode::InsertBefore: {
        at = std::max(own.first - 1, 0);
        const plat::TreeItem previous = tree_.prevSiblingItem(selected);
        after = previous ? previous : plat::TREE_FIRST;
        break;
    }
    case AddMode::AddChild:
        at = own.last + 1;
        asChild = true;
        under = selected;
        after = plat::TREE_FIRST;
        break;
    }

    if (withUndo) openTreeStep(doc_, stepSelectionOf(doc_.selection()));
    const plat::TreeItem item = tree_.insertItem("Untitled", IMAGE_PLAIN, IMAGE_PLAIN, under, after);
    const int number = doc_.insertItemLines(own.first, at, item, asChild, withUndo);
    if (number < 0) {
        tree_.deleteItem(item);
        if (withUndo) closeTreeStep(doc_, stepSelectionOf(doc_.selection()));
        return -1;
    }
    tree_.setItemData(item, {0, number});
    if (!parent && mode != AddMode::AddChild) tree_.setBold(item, true);
    if (doc_.itemLines(number).first == 0) state_.firstItem = item;
    state_.allItems.push_back(item);
    ++state_.itemCount;

    if (mode == AddMode::AddChild) {
        tree_.expand(selected, plat::TreeAction::Expand);
        refreshItemImage(tree_, selected);
    }
    selectSilently(item);
    state_.currentNumber = -1;  // the new item is not stored back into the one left
    setCurItem(true, item, false);
    if (withUndo) closeTreeStep(doc_, stepSelectionOf(doc_.selection()));
    doc_.editBuffer().undoRing().markSaved();
    doc_.refreshModified();
    state_.linkCopyAllowed = false;
    notifyDocument();
    return number;
}

}  // namespace pleko
