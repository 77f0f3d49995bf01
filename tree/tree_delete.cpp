// Deleting or cutting the selected item's subtree after asking.
#include "document/subtree/subtree_delete.h"
#include "document/tree_undo.h"
#include "platform/core/cp932.h"
#include "platform/core/message_box.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"

namespace pleko {

namespace {

// Whether deleting first..last (marks of them, or one item when 0) would take every top-level item: the
// document keeps at least one item.
bool wouldEmptyDocument(const plat::TreeCtrl& tree, plat::TreeItem first, plat::TreeItem last, int marks) {
    if (tree.parentItem(first) || tree.prevSiblingItem(first) || tree.nextSiblingItem(last)) return false;
    int siblings = 0;
    for (plat::TreeItem item = first; item; item = tree.nextSiblingItem(item)) ++siblings;
    return marks == 0 || marks == siblings;
}

}  // namespace

bool OutlineTree::deleteItems(bool cut) {
    CommandFlagsScope commandScope(state_);

    if (state_.itemCount <= 1) return false;
    const plat::TreeItem selected = state_.selectedItem;
    if (!tree_.isItem(selected) || state_.currentNumber < 0) return false;

    // The marks (ordered) and the question; the marks survive the question.
    const int marks = collectMarked(false);
    plat::TreeItem first = selected;
    plat::TreeItem last = selected;
    QString question;
    if (marks > 0) {
        first = state_.marked.front();
        last = state_.marked.back();
        question = plat::toQString(tree_.itemTextRef(first)) + QLatin1Char('\n');
        if (marks > 2) question += QStringLiteral("- - - - - -\n");
        question += plat::toQString(tree_.itemTextRef(last)) + QLatin1Char('\n');
    } else {
        const uint32_t flags = itemFlagsOf(tree_, selected);
        if ((flags & TF_LINK) && !(flags & TF_MIRROR)) question = QString::fromUtf8("リンクコピー ");
        question += plat::toQString(tree_.itemTextRef(selected));
    }
    if (wouldEmptyDocument(tree_, first, last, marks)) return false;
    question += QString::fromUtf8(cut ? " を切り取ります" : " を削除します");
    if (plat::messageBox(question, plat::MB_YESNO) != plat::IDYES) return false;

    storeBeforeCommand();
    state_.inSelectionChange = true;
    // The ranges after the store, which may have moved lines.
    if (!collectRanges()) return false;

    // The item selected afterwards, followed through the deletion by its lines.
    plat::TreeItem next = tree_.prevSiblingItem(first);
    if (!next) next = tree_.nextSiblingItem(last);
    if (!next) next = tree_.parentItem(first);
    const TreeStepSelection before = stepSelectionOf(doc_.selection());
    SelectionState after;
    if (next) identifyItem(doc_.items(), tree_, next, after, true);
    else after.itemLine = 0;
    doc_.setSelection(after);

    openTreeStep(doc_, before);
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
