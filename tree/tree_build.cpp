// Building the tree from the document buffer (makeTree) and the pane's first update.
#include <algorithm>

#include "document/bookmarks/bookmark_tree.h"
#include "document/links/link_scan.h"
#include "document/plain_text.h"
#include "platform/core/message_box.h"
#include "platform/core/wait_cursor.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"

namespace pleko {

namespace {

// One message for a run of problems: the first one's text and how many more there were.
std::string summarise(const std::vector<std::string>& problems, int first, int total) {
    if (total <= 0 || first >= static_cast<int>(problems.size())) return {};
    std::string text = problems[static_cast<size_t>(first)];
    if (total > 1) text += formatText("\n(and %d more)", total - 1);
    return text;
}

// The build knows every link item and the numbers its line holds once the resolved links were rewritten:
// that is the link-line index, so the next line change need not read the whole text again.
void indexLinkLines(LinkLineIndex& index, const LineBuffer& buffer, const ItemScan& scan, const LinkScan* links) {
    std::vector<int> lines;
    std::vector<LineRange> numbers;
    if (links) {
        lines.reserve(links->links.size());
        numbers.reserve(links->links.size());
        for (const ScannedLink& link : links->links) {
            lines.push_back(link.line);
            const bool rewritten = link.resolved() && link.sourceRange.valid();
            numbers.push_back(rewritten ? link.sourceRange : LineRange{link.numbers.first, link.numbers.last});
        }
    } else {
        for (const RecognisedItem& item : scan.items) {
            if (!item.link) continue;
            LinkNumbers written;
            parseLinkLine(buffer.lineView(item.first), written);
            lines.push_back(item.first);
            numbers.push_back({written.first, written.last});
        }
    }
    index.assign(buffer, std::move(lines), std::move(numbers));
}

}  // namespace

// Sets the building and busy flags for its lifetime, so every exit of a build clears them.
class OutlineTree::BuildScope {
public:
    explicit BuildScope(OutlineTree& owner) : owner_(owner) {
        owner_.state_.building = true;
        owner_.state_.busy = true;
        if (owner_.listener_.busyChanged) owner_.listener_.busyChanged(true);
    }
    ~BuildScope() {
        owner_.state_.building = false;
        owner_.state_.busy = false;
        if (owner_.listener_.busyChanged) owner_.listener_.busyChanged(false);
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    OutlineTree& owner_;
};

OutlineTree::OutlineTree(Document& doc, plat::TreeCtrl& tree) : doc_(doc), tree_(tree), outline_(doc.outline()) {
    tree_.setEvents(this);
    outline_.listeners.add(this);
}

OutlineTree::~OutlineTree() {
    outline_.listeners.remove(this);
    if (tree_.events() == this) tree_.setEvents(nullptr);
}

void OutlineTree::linesReplaced(const LineReplace& change) {
    mapLines(state_.linkState, change);
    if (state_.enclosingLinkRange.first >= 0) state_.enclosingLinkRange = change.mapRange(state_.enclosingLinkRange);
    if (state_.currentRange.first >= 0) state_.currentRange = change.mapRange(state_.currentRange);
}

void OutlineTree::linesMoved(const LineMove& move) {
    mapLines(state_.linkState, move);
    if (state_.enclosingLinkRange.first >= 0) state_.enclosingLinkRange = move.mapRange(state_.enclosingLinkRange);
    if (state_.currentRange.first >= 0) state_.currentRange = move.mapRange(state_.currentRange);
}

void OutlineTree::emptyEditBuffer() {
    LineBuffer& edit = doc_.editBuffer();
    edit.reset(false);
    edit.insertLine(0, "");
    edit.undoRing().markSaved();
}

void OutlineTree::noCurrentItem() {
    state_.selectedItem = plat::TREE_NULL;
    state_.previousSelectedItem = plat::TREE_NULL;
    state_.currentNumber = -1;
    state_.previousNumber = -1;
    state_.currentRange = {};
    state_.displayRange = {};
    state_.enclosingLinkRange = {};
    state_.currentLinkTop = plat::TREE_NULL;
    doc_.setCurrentItem(-1);
    emptyEditBuffer();
}

void OutlineTree::clearTree() {
    BuildScope scope(*this);
    {
        plat::TreeCtrl::Batch batch(tree_);
        tree_.clearTree();
    }
    forgetItems();
    noCurrentItem();
}

void OutlineTree::forgetItems() {
    state_.itemCount = 0;
    state_.firstItem = plat::TREE_NULL;
    state_.allItems.clear();
    state_.linkItems.clear();
    state_.marked.clear();
    pendingLinks_.clear();
    copiesOf_.clear();
}

bool OutlineTree::insertItems(const ItemScan& scan, bool resolveLater) {
    LineBuffer& buffer = doc_.documentBuffer();
    const int total = static_cast<int>(scan.items.size());
    const int count = std::min(total, MAX_TREE_ITEMS);
    state_.allItems.reserve(static_cast<size_t>(count));
    // The items, and room for the copies that resolved links add, in one allocation each: a table that
    // doubles holds its old and new copy at once, the peak of opening a big document.
    tree_.reserve(count + count / 8);
    doc_.reserveItems(count);
    std::vector<plat::TreeItem> lastAtDepth;
    for (int k = 0; k < count; ++k) {
        const RecognisedItem& item = scan.items[static_cast<size_t>(k)];
        const size_t depth = static_cast<size_t>(item.depth);
        plat::TreeItem parent = depth == 0 ? plat::TREE_ROOT : lastAtDepth[depth - 1];
        std::string_view first = buffer.lineContent(item.first);
        const bool pending = item.link && resolveLater;
        std::string_view text = pending ? std::string_view(" ") : item.link ? first : itemTitle(first);
        const int image = pending ? IMAGE_LINK : IMAGE_PLAIN;
        plat::TreeItem handle = tree_.insertItem(text, image, image, parent, plat::TREE_LAST);
        tree_.setItemData(handle, {0, k});
        if (depth == 0 || pending) tree_.setBold(handle, true);
        if (k == 0) state_.firstItem = handle;
        doc_.addItem(item.first, item.last, handle, -1, -1);
        state_.allItems.push_back(handle);
        if (item.link) state_.linkItems.push_back(handle);
        if (lastAtDepth.size() <= depth) lastAtDepth.resize(depth + 1);
        lastAtDepth[depth] = handle;
        lastAtDepth.resize(depth + 1);
        ++state_.itemCount;
    }
    return count == total;
}

int OutlineTree::makeTree(int mode) {
    plat::WaitCursor wait;
    LineBuffer& buffer = doc_.documentBuffer();
    if (mode == BUILD_FROM_PLAIN_TEXT) convertPlainText(buffer);
    BuildScope scope(*this);

    doc_.resetItems();
    outline_.linkSources.reset();
    forgetItems();
    // An empty buffer is one item of one empty line.
    if (buffer.lineCount() == 0) buffer.insertLine(0, "");

    const LineReader reader = [&buffer](int i) { return buffer.lineView(i); };
    ItemScan scan = scanItems(buffer.lineCount(), reader);
    // A depth the recogniser had to lower (a jump of more than one level, an item below a link item)
    // means the text is not what it says: the tree shows every item where it could be placed, but links
    // are not resolved and no item becomes current.
    bool badDepth = false;
    for (size_t k = 1; k < scan.items.size() && !badDepth; ++k) {
        const RecognisedItem& item = scan.items[k];
        badDepth = nodeInfoDepth(reader(item.first - 1)) != item.depth;
    }
    const bool tooMany = static_cast<int>(scan.items.size()) > MAX_TREE_ITEMS;
    // The depth the tree uses (taken before the recognised items are released): a written depth the
    // recogniser had to lower counts as placed.
    int maxDepth = 0;
    for (const RecognisedItem& item : scan.items) maxDepth = std::max(maxDepth, item.depth);
    const bool failed = badDepth || tooMany;
    const int structureProblems = scan.problemCount;
    std::vector<std::string> messages;
    if (structureProblems > 0) messages.push_back(summarise(scan.problems, 0, structureProblems));

    lastBuild_ = {};
    {
        plat::TreeCtrl::Batch batch(tree_);
        tree_.clearTree();
        state_.selectedItem = plat::TREE_NULL;
        insertItems(scan, !failed && scan.linkCount > 0);
        if (tooMany) messages.push_back(formatText("Data Size Over ERROR (MakeTree), lnmx = %d", buffer.lineCount()));
        if (!failed && scan.linkCount > 0) {
            const int before = scan.problemCount;
            LinkScan links = resolveLinks(scan, reader);
            // The item list has served (the tree and the item table hold the items now): give its memory
            // back before the link copies are made, the peak of opening a big document.
            std::vector<RecognisedItem>().swap(scan.items);
            resolveLinkItems(links);
            indexLinkLines(outline_.linkLines, buffer, scan, &links);
            lastBuild_.unresolvedLinks = links.unresolved;
            lastBuild_.linkProblems = scan.problemCount - before;
            std::string text = summarise(scan.problems, before, lastBuild_.linkProblems);
            if (!text.empty()) messages.push_back(std::move(text));
        } else {
            lastBuild_.unresolvedLinks = failed ? scan.linkCount : 0;
            indexLinkLines(outline_.linkLines, buffer, scan, nullptr);
        }
    }
    lastBuild_.lines = buffer.lineCount();
    lastBuild_.items = doc_.itemCount();
    lastBuild_.maxDepth = maxDepth;
    lastBuild_.links = scan.linkCount;
    lastBuild_.structureProblems = structureProblems;
    lastBuild_.failed = failed;

    outline_.bookmarks.sortByItemLine();
    emptyEditBuffer();
    for (const std::string& text : messages) plat::messageBoxCp932(text);

    if (failed) {
        // The old item number never receives another item's text: nothing is current until the user
        // selects an item.
        state_.inSelectionChange = true;
        tree_.selectItem(plat::TREE_NULL);
        state_.inSelectionChange = false;
        noCurrentItem();
        notifyCurrent();
        return 0;
    }

    // The selection to restore.
    plat::TreeItem selected = plat::TREE_NULL;
    if (mode >= 0 && state_.itemCount > 1) {
        const SelectionState saved = doc_.selection();
        selected = findSavedItem(doc_, tree_, saved, false);
    }
    if (!selected) selected = state_.firstItem;

    state_.marked.clear();
    state_.currentRange = doc_.itemLines(itemNumberOf(tree_, selected));
    if (tree_.hasChildren(selected)) {
        tree_.expand(selected, plat::TreeAction::Expand);
        refreshItemImage(tree_, selected);
    }
    state_.linkCopyPending = false;
    state_.currentNumber = -1;  // the tree is new: nothing of the old item is stored
    setCurItem(true, selected, false);
    selectSilently(selected);
    resolveBookmarks(outline_.bookmarks, tree_, doc_.items(), buffer);
    return 1;
}

void OutlineTree::initialUpdate() {
    if (doc_.documentBuffer().lineCount() > 0) return;
    doc_.documentBuffer().reset(false);
    makeTree(BUILD_SELECT_FIRST);
    doc_.markSaved();
    doc_.setModified(false);
}

void OutlineTree::selectSilently(plat::TreeItem item) {
    const bool wasIn = state_.inSelectionChange;
    state_.inSelectionChange = true;
    tree_.selectItem(item);
    state_.inSelectionChange = wasIn;
}

}  // namespace pleko
