#pragma once
// Link resolution over a recognised document text: for every link item, the item its link line names
// (the item starting at the link's first line), the real item at the end of a chain of links, and the
// line range the link line should hold (its source's whole subtree). Links that cannot be shown are
// reported and left unresolved, so the tree never mirrors without end:
//   - the first line names no item ("Can't find link source Item (SetAllLinkNodeItem), pt.x = %d, i = %d"):
//     a number past the text, a node info line, a line inside an item;
//   - the link names itself, a chain of links closes on itself, or mirroring the source would mirror
//     the link again (the link lies in its own source's subtree, directly or through other links)
//     ("Link Data ERROR 2 (SetAllLinkNodeItem), pt0.x = %d, i = %d").
// Link numbers are only compared with line numbers, never used as indices.
//
// Cost: O(items + links log items) plus the walk over the links each source's subtree holds.
#include <vector>

#include "document/item_recogniser.h"
#include "document/line_range.h"
#include "storage/line_buffer.h"

namespace pleko {

struct ScannedLink {
    int item = -1;          // index in ItemScan::items of the link item
    int line = -1;          // its line
    LinkNumbers numbers;    // as written
    int source = -1;        // index of the item starting at numbers.first, -1 when none
    int realSource = -1;    // the first non-link item along the chain; -1 when unresolved
    LineRange sourceRange;  // first line of the source and last line of its subtree (when source >= 0)
    bool resolved() const noexcept { return realSource >= 0; }
};

struct LinkScan {
    std::vector<ScannedLink> links;  // in document order
    int unresolved = 0;
};

// Index of the last item of item i's subtree, for every item.
std::vector<int> subtreeEnds(const ItemScan& scan);

// Resolves the links of scan; problems are appended to scan.
LinkScan resolveLinks(ItemScan& scan, const LineReader& line);

// Rewrites every resolved link line whose numbers differ from its source's first line and subtree end,
// so stored link lines follow their sources (no undo). Returns the number of lines rewritten.
int rewriteLinkLines(LineBuffer& buffer, const LinkScan& links);

}  // namespace pleko
