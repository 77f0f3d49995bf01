#pragma once
// Small documents for the link, bookmark and subtree tests: a document buffer written as a list of
// lines (without newlines; the last entry is the buffer's last line, normally ""), with its outline
// state, an item table and a transfer buffer.
#include <string>
#include <vector>

#include "document/item_recogniser.h"
#include "document/subtree/subtree_context.h"
#include "storage/line_buffer.h"

namespace pleko::testing {

using Lines = std::vector<std::string>;

inline std::string joinLines(const Lines& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}

inline void loadLines(LineBuffer& buffer, const Lines& lines) { buffer.readBytes(joinLines(lines)); }

inline Lines bufferLines(const LineBuffer& buffer) {
    Lines out;
    for (int i = 0; i < buffer.lineCount(); ++i) out.emplace_back(buffer.lineContent(i));
    return out;
}

// One document with everything the operations need.
struct TestDocument {
    explicit TestDocument(TransferBuffer& shared, DocumentId documentId = 1) : transfer(shared), id(documentId) {}
    TestDocument() : transfer(ownTransfer), id(1) {}

    void load(const Lines& lines) {
        loadLines(doc, lines);
        state.linkLines.rebuild(doc);
        registerItems();
    }
    // One live record per recognised item, in document order.
    void registerItems() {
        items.reset();
        ItemScan scan = scanItems(doc.lineCount(), [&](int i) { return doc.lineView(i); });
        for (const RecognisedItem& item : scan.items)
            items.add(item.first, item.last, plat::TreeItem{static_cast<uint64_t>(items.count() + 1)});
    }
    Lines lines() const { return bufferLines(doc); }
    SubtreeContext context() { return {doc, state, transfer, id, &items}; }

    TransferBuffer ownTransfer;
    TransferBuffer& transfer;
    DocumentId id;
    LineBuffer doc;
    LineBuffer edit;
    OutlineState state;
    ItemTable items;
};

}  // namespace pleko::testing
