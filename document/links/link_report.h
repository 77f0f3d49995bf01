#pragma once
// The link report of a document text, for the headless check: how many link items it holds and how many
// of them do not resolve (a number past the text, a node info line, a line inside an item, a link to
// itself, a chain of links that closes on itself, a link inside its own source), with the messages the
// tree build shows for them, in order. Built on the item recogniser and link resolution the tree build
// uses, so the check and the editor always agree. Cost: O(lines + links log items).
#include <string>
#include <vector>

#include "storage/line_buffer.h"

namespace pleko {

struct LinkReport {
    int links = 0;
    int unresolved = 0;
    std::vector<std::string> problems;  // the link messages only
};

LinkReport reportLinks(const LineBuffer& document);
// The number of link items that do not resolve.
int countUnresolvedLinks(const LineBuffer& document);

}  // namespace pleko
