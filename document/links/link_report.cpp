/*
 * Builds the headless link report by running the same item scan and link resolution as the tree
 * build over the whole buffer.
 */
#include "document/links/link_report.h"

#include "document/item_recogniser.h"
#include "document/links/link_scan.h"

namespace pleko {

LinkReport reportLinks(const LineBuffer& document) {
    LinkReport report;
    ItemScan scan = scanItems(document.lineCount(), [&](int i) { return document.lineView(i); });
    // Problems the item scan found are left out; only the ones resolveLinks appends after this
    // count are copied into the report.
    const size_t before = scan.problems.size();
    LinkScan links = resolveLinks(scan, [&](int i) { return document.lineView(i); });
    report.links = scan.linkCount;
    report.unresolved = links.unresolved;
    report.problems.assign(scan.problems.begin() + static_cast<std::ptrdiff_t>(before), scan.problems.end());
    return report;
}

int countUnresolvedLinks(const LineBuffer& document) { return reportLinks(document).unresolved; }

}  // namespace pleko
