// The document loader: bytes -> open -> items -> save -> open again must give the same items and the
// same bytes; storing items back into the opened document must keep the item table equal to what a
// rebuild from the text registers.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/item_recogniser.h"
#include "document/links/link_scan.h"

namespace {

using namespace pleko;

void check(bool ok) {
    if (!ok) std::abort();
}

std::string itemsOf(const ItemScan& scan) {
    std::string out;
    for (const RecognisedItem& item : scan.items) {
        out += std::to_string(item.first) + ',' + std::to_string(item.last) + ',' + std::to_string(item.depth) +
               (item.link ? "L;" : ";");
    }
    return out;
}

// Opens bytes as the editor does up to the tree: read, recognise, resolve and update link lines.
ItemScan open(LineBuffer& buffer, std::string_view bytes) {
    check(buffer.readBytes(bytes));
    LineReader reader = [&buffer](int i) { return buffer.lineView(i); };
    ItemScan scan = scanItems(buffer.lineCount(), reader);
    LinkScan links = resolveLinks(scan, reader);
    rewriteLinkLines(buffer, links);
    return scan;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LineBuffer first;
    ItemScan scan = open(first, bytes);
    const std::string saved = first.toBytes();

    LineBuffer second;
    ItemScan again = open(second, saved);
    check(itemsOf(scan) == itemsOf(again));
    check(second.toBytes() == saved);

    // Store a few items back as the text pane leaves them.
    Document doc;
    check(doc.documentBuffer().readBytes(saved));
    for (size_t k = 0; k < scan.items.size(); ++k)
        doc.addItem(scan.items[k].first, scan.items[k].last, plat::TreeItem{k + 1});
    const int count = static_cast<int>(scan.items.size());
    for (int n : {0, count / 2, count - 1}) {
        if (n < 0 || n >= count) continue;
        doc.loadItemText(n, true, true);
        doc.editBuffer().insertText(0, 0, "x");
        doc.storeItemText(n, StoreKind::TextIntoSource);
    }
    check(doc.checkInvariants());
    LineBuffer& text = doc.documentBuffer();
    ItemScan rebuilt = scanItems(text.lineCount(), [&text](int i) { return text.lineView(i); });
    const ItemTable& table = doc.items();
    check(table.liveCount() == static_cast<int>(rebuilt.items.size()));
    for (int k = 0; k < table.liveCount(); ++k) {
        LineRange r = table.lines(table.liveAt(k));
        check(r.first == rebuilt.items[static_cast<size_t>(k)].first);
        check(r.last == rebuilt.items[static_cast<size_t>(k)].last);
    }
    return 0;
}
