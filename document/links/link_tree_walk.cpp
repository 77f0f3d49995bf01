/*
 * Reads link line numbers and walks the tree control upward to a link item, turning tree items
 * into line ranges through the item numbers in their data words. findLinkTop climbs parents with
 * parentItem and records lines of each item it passes through recordLinesOf and shownRangeOf.
 * shownRange resolves a one-line link item to the lines of the item its link names, using
 * readLinkItemLine and itemEnd.
 */
#include "document/links/link_tree_walk.h"

#include "document/links/link_lines.h"
#include "document/subtree/subtree_lines.h"
#include "document/tree_flags.h"
#include "platform/core/message_box.h"

namespace pleko {

LinkNumbers readLinkNumbers(std::string_view text, LinkRead mode, const LineBuffer* document) {
    LinkNumbers n;
    LinkForm form = mode == LinkRead::AllowRelative ? LinkForm::AllowRelative : LinkForm::Absolute;
    if (!parseLinkLine(text, n, form)) return LinkNumbers{};
    if (mode == LinkRead::SourceItem) {
        // Without a document the item end cannot be found, so SourceItem mode then always reports
        // no link.
        int end = document ? itemEnd(*document, n.first) : -1;
        if (end < 0) return LinkNumbers{};
        n.last = end;
    }
    return n;
}

LineRange shownRange(const ItemTable& items, const LineBuffer& document, int n) {
    if (!items.isLive(n)) return {};
    LineRange own = items.lines(n);
    // Only a one-line record can be a link item; a longer record shows its own lines.
    if (own.first != own.last) return own;
    LinkNumbers numbers;
    if (!readLinkItemLine(document, own.first, numbers)) return own;
    int end = itemEnd(document, numbers.first);
    // A link whose first number starts no item shows nothing, not the link line itself.
    if (end < 0) return {};
    return {numbers.first, end};
}

LineRange shownRangeOf(const plat::TreeCtrl& tree, const ItemTable& items, const LineBuffer& document,
                       plat::TreeItem item) {
    if (!tree.isItem(item)) return {};
    return shownRange(items, document, tree.itemData(item).number);
}

LineRange recordLinesOf(const plat::TreeCtrl& tree, const ItemTable& items, plat::TreeItem item) {
    if (!tree.isItem(item)) return {};
    return items.lines(tree.itemData(item).number);
}

LinkTopWalk findLinkTop(const plat::TreeCtrl& tree, const ItemTable& items, const LineBuffer& document,
                        plat::TreeItem item, bool realOnly, int collect) {
    LinkTopWalk walk;
    // The starting item's own first line is recorded before any parent is looked at, in both
    // modes.
    if (collect >= 1) walk.ancestorLines.push_back(recordLinesOf(tree, items, item).first);
    plat::TreeItem p = item;
    for (;;) {
        p = tree.parentItem(p);
        if (!p) return walk;
        // Reaching the root handle before any link top is treated as corrupt tree data.
        if (p == plat::TREE_ROOT) {
            plat::messageBox(QStringLiteral("Link Data ERROR (Srch_PasteTop_HT) "));
            return walk;
        }
        uint32_t flags = tree.itemData(p).flags;
        bool isTop = (flags & TF_LINK) && (!realOnly || !(flags & TF_MIRROR));
        if (isTop) {
            if (collect == 2) walk.shownLines.push_back(shownRangeOf(tree, items, document, p).first);
            walk.top = p;
            return walk;
        }
        if (realOnly && collect >= 1) {
            walk.ancestorLines.push_back(recordLinesOf(tree, items, p).first);
            if (collect == 2) walk.shownLines.push_back(shownRangeOf(tree, items, document, p).first);
            // A non-mirror parent stops the collection of shown lines for the rest of the walk;
            // ancestor lines are still gathered.
            if (!(flags & TF_MIRROR)) collect = 1;
        }
    }
}

}  // namespace pleko
