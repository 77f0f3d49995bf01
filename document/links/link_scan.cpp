/*
 * Resolves every link item of a recognised text in three passes over the item list. First, each
 * link's direct source is found by binary search over item start lines, and its sourceRange is set
 * to the source's subtree. Second, chains of links are followed to the first non-link item;
 * memoised states mean each link is walked once. Third, a depth-first walk over what each link
 * mirrors leaves unresolved any link that would show itself again. Each unresolved link gets a
 * problem message appended to the scan. rewriteLinkLines writes the resolved source ranges back
 * into the buffer.
 */
#include "document/links/link_scan.h"

#include <algorithm>

#include "document/links/link_renumber_record.h"

namespace pleko {

namespace {

// Index of the item starting at line, -1 when none (items are in document order).
int itemStartingAt(const ItemScan& scan, int line) {
    // Items are sorted by first line, so lower_bound finds the only candidate; a line inside an
    // item or past the last item gives -1.
    auto it = std::lower_bound(scan.items.begin(), scan.items.end(), line,
                               [](const RecognisedItem& item, int l) { return item.first < l; });
    if (it == scan.items.end() || it->first != line) return -1;
    return static_cast<int>(it - scan.items.begin());
}

// Skips finished entries: find(i) is the first entry >= i that is not finished.
class NextOpen {
public:
    // Union-find over n + 1 slots: slot n is never finished, so find returns n when no open entry
    // is left at or after i.
    explicit NextOpen(int n) : parent_(static_cast<size_t>(n) + 1) {
        for (size_t i = 0; i < parent_.size(); ++i) parent_[i] = static_cast<int>(i);
    }
    int find(int i) {
        int root = i;
        while (parent_[static_cast<size_t>(root)] != root) root = parent_[static_cast<size_t>(root)];
        // Path compression: every slot walked now points straight at the root, which keeps later
        // finds near constant.
        while (parent_[static_cast<size_t>(i)] != root) {
            int next = parent_[static_cast<size_t>(i)];
            parent_[static_cast<size_t>(i)] = root;
            i = next;
        }
        return root;
    }
    // Linking i to i + 1 makes find jump over i and over any run of finished entries after it.
    void finish(int i) { parent_[static_cast<size_t>(i)] = i + 1; }

private:
    std::vector<int> parent_;
};

}  // namespace

std::vector<int> subtreeEnds(const ItemScan& scan) {
    const int n = static_cast<int>(scan.items.size());
    std::vector<int> end(static_cast<size_t>(n));
    std::vector<int> open;
    // An item's subtree ends just before the next item at its depth or shallower; open holds the
    // items not yet closed, deepest last. For depths 0, 1, 1, 0 the ends are 2, 1, 2, 3.
    for (int i = 0; i < n; ++i) {
        int depth = scan.items[static_cast<size_t>(i)].depth;
        while (!open.empty() && scan.items[static_cast<size_t>(open.back())].depth >= depth) {
            end[static_cast<size_t>(open.back())] = i - 1;
            open.pop_back();
        }
        open.push_back(i);
    }
    // Items still open at the end reach the last item.
    for (int i : open) end[static_cast<size_t>(i)] = n - 1;
    return end;
}

LinkScan resolveLinks(ItemScan& scan, const LineReader& line) {
    LinkScan out;
    if (scan.linkCount == 0) return out;
    const std::vector<int> ends = subtreeEnds(scan);

    // Direct sources.
    std::vector<int> linkOfItem(scan.items.size(), -1);
    for (int i = 0; i < static_cast<int>(scan.items.size()); ++i) {
        const RecognisedItem& item = scan.items[static_cast<size_t>(i)];
        if (!item.link) continue;
        ScannedLink link;
        link.item = i;
        link.line = item.first;
        // The recogniser marked this item a link, so its line is parsed here; source stays -1 when
        // no item starts at the named first line.
        parseLinkLine(line(item.first), link.numbers);
        link.source = itemStartingAt(scan, link.numbers.first);
        if (link.source >= 0) {
            // The range runs from the named line to the last line of the last item in the source's
            // subtree.
            const RecognisedItem& last = scan.items[static_cast<size_t>(ends[static_cast<size_t>(link.source)])];
            link.sourceRange = {link.numbers.first, last.last};
        }
        linkOfItem[static_cast<size_t>(i)] = static_cast<int>(out.links.size());
        out.links.push_back(link);
    }
    const int count = static_cast<int>(out.links.size());
    std::vector<int> problemAt(static_cast<size_t>(count), 0);  // 1 not found, 2 cycle

    // Chains of links end at a real item; a chain that closes on itself resolves nothing.
    std::vector<int> state(static_cast<size_t>(count), 0);  // 0 new, 1 on the current chain, 2 done
    std::vector<int> chain;
    // Each walk follows source links until it meets a finished link, a link already on this walk
    // (a cycle), a missing source or a non-link item. Every link on the walk then takes that
    // result, so each link is walked once.
    for (int k = 0; k < count; ++k) {
        if (state[static_cast<size_t>(k)] != 0) continue;
        chain.clear();
        int cur = k;
        int result = -1;
        bool cycle = false;
        for (;;) {
            ScannedLink& link = out.links[static_cast<size_t>(cur)];
            if (state[static_cast<size_t>(cur)] == 2) {
                result = link.realSource;
                break;
            }
            if (state[static_cast<size_t>(cur)] == 1) {
                cycle = true;
                break;
            }
            state[static_cast<size_t>(cur)] = 1;
            chain.push_back(cur);
            if (link.source < 0) {
                problemAt[static_cast<size_t>(cur)] = 1;
                break;
            }
            int next = linkOfItem[static_cast<size_t>(link.source)];
            if (next < 0) {
                result = link.source;
                break;
            }
            cur = next;
        }
        for (int c : chain) {
            ScannedLink& link = out.links[static_cast<size_t>(c)];
            link.realSource = result;
            state[static_cast<size_t>(c)] = 2;
            // A link whose own source is missing keeps 1. Links that only lead to a missing source
            // get 1. Links on a cycle, or leading into one, get 2.
            if (result < 0 && problemAt[static_cast<size_t>(c)] == 0) problemAt[static_cast<size_t>(c)] = cycle ? 2 : 1;
        }
    }

    // Mirroring: link L shows its real source's subtree, so it also shows every link inside that
    // subtree. A cycle in "shows" would mirror without end; the link that closes it stays unresolved.
    std::vector<int> linkItems(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) linkItems[static_cast<size_t>(k)] = out.links[static_cast<size_t>(k)].item;
    auto linksWithin = [&](int firstItem, int lastItem) {
        // out.links is in document order, so linkItems is ascending. Two binary searches give the
        // inclusive range [lo, hi] of links whose items lie in the subtree; hi < lo when there are
        // none.
        int lo = static_cast<int>(std::lower_bound(linkItems.begin(), linkItems.end(), firstItem) - linkItems.begin());
        int hi = static_cast<int>(std::upper_bound(linkItems.begin(), linkItems.end(), lastItem) - linkItems.begin());
        return std::pair<int, int>(lo, hi - 1);
    };
    std::vector<int> colour(static_cast<size_t>(count), 0);  // 0 new, 1 open, 2 finished
    NextOpen open(count);
    auto finish = [&](int k) {
        colour[static_cast<size_t>(k)] = 2;
        open.finish(k);
    };
    // Unresolved links mirror nothing, so they start finished and NextOpen skips them in every
    // range.
    for (int k = 0; k < count; ++k)
        if (!out.links[static_cast<size_t>(k)].resolved()) finish(k);
    struct Frame {
        int link;
        int next;
        int hi;
    };
    std::vector<Frame> stack;
    // Entering a link pushes a frame that walks the links inside its real source's subtree; colour
    // 1 marks it as on the current path.
    auto enter = [&](int k) {
        int src = out.links[static_cast<size_t>(k)].realSource;
        auto [lo, hi] = linksWithin(src, ends[static_cast<size_t>(src)]);
        colour[static_cast<size_t>(k)] = 1;
        stack.push_back({k, lo, hi});
    };
    for (int root = 0; root < count; ++root) {
        if (colour[static_cast<size_t>(root)] != 0) continue;
        enter(root);
        while (!stack.empty()) {
            Frame& top = stack.back();
            // find skips finished links, so each frame visits only new or open links; a result of
            // count or past hi ends the frame.
            int v = top.next <= top.hi ? open.find(top.next) : count;
            if (v > top.hi) {
                finish(top.link);
                stack.pop_back();
                continue;
            }
            top.next = v + 1;
            // An open link here means mirroring would reach it again. The link on top is made
            // unresolved, which breaks the cycle; a link inside its own source's subtree meets
            // itself this way.
            if (colour[static_cast<size_t>(v)] == 1) {
                int k = top.link;
                out.links[static_cast<size_t>(k)].realSource = -1;
                problemAt[static_cast<size_t>(k)] = 2;
                finish(k);
                stack.pop_back();
                continue;
            }
            enter(v);
        }
    }

    for (int k = 0; k < count; ++k) {
        const ScannedLink& link = out.links[static_cast<size_t>(k)];
        if (link.resolved()) continue;
        ++out.unresolved;
        // Message index k is the link's position in out.links.
        if (problemAt[static_cast<size_t>(k)] == 1)
            scan.addProblem(formatText("Can't find link source Item (SetAllLinkNodeItem), pt.x = %d, i = %d",
                                       link.numbers.first, k));
        else
            scan.addProblem(formatText("Link Data ERROR 2 (SetAllLinkNodeItem), pt0.x = %d, i = %d",
                                       link.numbers.first, k));
    }
    return out;
}

int rewriteLinkLines(LineBuffer& buffer, const LinkScan& links) {
    int rewritten = 0;
    for (const ScannedLink& link : links.links) {
        // Unresolved links and links with no direct source are skipped; a line that already holds
        // its source range is not rewritten.
        if (!link.resolved() || !link.sourceRange.valid()) continue;
        if (link.numbers.first == link.sourceRange.first && link.numbers.last == link.sourceRange.last) continue;
        writeLinkNumbers(buffer, link.line, link.sourceRange);
        ++rewritten;
    }
    return rewritten;
}

}  // namespace pleko
