#pragma once
// Copying subtrees into the transfer buffer in a form that does not depend on where they came from.
//
// Transfer block (the lines of the copied items, each with its newline; the buffer ends with an empty
// last line):
//   - node info lines hold depths relative to the block's first item ("\t" for its siblings, "%d\t"
//     with the difference for deeper items);
//   - a link line whose source starts inside the copied lines becomes "+A B " with the source's lines
//     counted from the start of the transfer buffer;
//   - a link line whose source lies outside stays absolute; its first number is added to the external-link
//     list and the line follows its document's line changes while the marker names that document;
//   - item text is copied unchanged: a line ending in a space that is not a link line stays text.
// Several ranges are copied one after the other, each later one after a separator line "\t".
#include <string>
#include <utility>
#include <vector>

#include "document/subtree/subtree_context.h"

namespace pleko {

// CopyTreeLines: copies document lines first..last (an item or subtree; last is cut to the text's last
// line) into the transfer buffer. append false replaces the buffer's content and empties the external
// links; markTransfer then also marks the content as coming from this document. A first line that does
// not start an item shows "data ERROR (GetNodeDeep), num = %d" and copies nothing. Returns false when
// nothing was copied. Cost: O(bytes copied + link lines in the range).
bool copyTreeLines(SubtreeContext& context, int first, int last, bool append, bool markTransfer);

// Replaces the transfer buffer's content by a block already in transfer form (whole lines, each ending
// with a newline), marks it as coming from this document, and records its absolute links (line in the
// block, source line). Used by a cut whose block is composed while link sources move out of it.
void setTransferBlock(SubtreeContext& context, const std::string& text,
                      const std::vector<std::pair<int, int>>& externalLinks);

// CopySelTreeLines: every selected range, in order; the first replaces the buffer, the others append.
// Returns the number of ranges copied.
int copySelectedTrees(SubtreeContext& context);

}  // namespace pleko
