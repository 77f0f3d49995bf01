// Deleting or cutting the selected item's subtree after asking.
#include "document/subtree/subtree_delete.h"
#include "document/subtree/subtree_lines.h"
#include "document/tree_undo.h"
#include "platform/core/cp932.h"
#include "platform/core/message_box.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"

namespace pleko {

bool OutlineTree::deleteItems(bool cut) {
    CommandFlagsScope commandScope(state_);

    if (state_.itemCount <= 1) return false;
    const plat::TreeItem selected = state_.selectedItem;
    if (!tree_.isItem(selected) || state_.currentNumber < 0) return false;

    const uint32_t flags = itemFlagsOf(tree_, selected);
    QString question = (flags & TF_LINK) && !(flags & TF_MIRROR) ? QString::fromUtf8("リンクコピー ") : QString();
    question += plat::toQString(tree_.itemTextRef(selected));
    question += QString::fromUtf8(cut ? " を切り取ります" : " を削除します");
    if (plat::messageBox(question, plat::MB_YESNO) != plat::IDYES) return false;

    storeBeforeCommand();
    state_.inSelectionChange = true;
    // The item's record: a mirror's number is the real item it shows.
    const LineRange own = doc_.itemLines(itemNumberOf(tree_, selected));
    if (!own.valid()) return false;
    const int last = subtreeEnd(doc_.documentBuffer(), own.first);
    if (last < 0) return false;

    // The item selected afterwards, followed through the deletion by its lines.
    plat::TreeItem next = tree_.prevSiblingItem(selected);
    if (!next) next = tree_.nextSiblingItem(selected);
    if (!next) next = tree_.parentItem(selected);
    const TreeStepSelection before = stepSelectionOf(doc_.selection());
    SelectionState after;
    if (next) identifyItem(doc_.items(), tree_, next, after, true);
    else after.itemLine = 0;
    doc_.setSelection(after);

    openTreeStep(doc_, before);
    outline_.selectedRanges.ranges = {LineRange{own.first, last}};
    SubtreeContext context = doc_.context();
    const bool ok = deleteSelectedItems(context, cut);
    closeTreeStep(doc_, stepSelectionOf(doc_.selection()));
    if (!ok) {
        // Whatever the failed deletion changed (sources moved out) goes back.
        const TreeUndoResult undone = undoTree(doc_);
        if (undone.hasSelection) doc_.setSelection(selectionOfStep(undone.selection));
        state_.inSelectionChange = false;
        makeTree(BUILD_AFTER_EDIT);
        doc_.refreshModified();
        notifyDocument();
        return false;
    }
    state_.inSelectionChange = false;
    makeTree(BUILD_AFTER_EDIT);
    if (cut) doc_.transfer().markFrom(doc_.id());
    else doc_.transfer().setMarker(TransferBuffer::EMPTY);
    doc_.editBuffer().undoRing().markSaved();
    doc_.refreshModified();
    notifyDocument();
    return true;
}

}  // namespace pleko
