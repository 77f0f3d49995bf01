#pragma once
// Helpers for document tests: a document filled from text, its items registered as the tree build
// registers them (one record per recognised item, fake tree handles), and a compact dump of the
// document buffer and the item table for whole-state comparisons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "document/item_recogniser.h"
#include "platform/testing/test_services.h"

namespace pleko::testing {

// Lines joined with '\n' (the last one without), so {"A", "\t", "B", ""} is "A\n\t\nB\n".
inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}

inline LineReader readerOf(LineBuffer& buffer) {
    return [&buffer](int i) { return buffer.lineView(i); };
}

// Registers every recognised item with handle k + 1 (k = its item number).
inline ItemScan registerItems(Document& doc) {
    LineBuffer& buffer = doc.documentBuffer();
    ItemScan scan = scanItems(buffer.lineCount(), readerOf(buffer));
    doc.resetItems();
    for (size_t k = 0; k < scan.items.size(); ++k)
        doc.addItem(scan.items[k].first, scan.items[k].last, plat::TreeItem{k + 1});
    return scan;
}

// The buffer's lines, each written as it stands with "\n" shown as "|" at its end.
inline std::string bufferDump(const LineBuffer& buffer) {
    std::string out;
    for (int i = 0; i < buffer.lineCount(); ++i) {
        std::string line(buffer.lineView(i));
        if (!line.empty() && line.back() == '\n') line.back() = '|';
        for (char& c : line)
            if (c == '\t') c = '>';
        out += line;
        out += '/';
    }
    return out;
}

// Every record as "n:first-last" ('x' for a freed one), in item-number order.
inline std::string tableDump(const Document& doc) {
    std::string out;
    for (int n = 0; n < doc.itemCount(); ++n) {
        ItemRecord r = doc.items().record(n);
        if (!out.empty()) out += ' ';
        out += std::to_string(n) + ':';
        out += r.live() ? std::to_string(r.first) + '-' + std::to_string(r.last) : std::string("x");
    }
    return out;
}

// A fixture with fake services and a document loaded from lines, items registered.
class DocumentTest : public plat::testing::ServicesFixture {
protected:
    void load(const std::vector<std::string>& lines) {
        doc.documentBuffer().readBytes(joinLines(lines));
        doc.documentBuffer().undoRing().markSaved();
        registerItems(doc);
    }
    // The edit buffer's text replaced by lines (as a user would leave it).
    void setEditText(const std::vector<std::string>& lines) {
        doc.editBuffer().reset(false);
        doc.editBuffer().readBytes(joinLines(lines));
    }
    // The live records, in document order, must be what a rebuild from the text would register.
    // Returns the number of items.
    int registerItemsCount() {
        LineBuffer& buffer = doc.documentBuffer();
        ItemScan scan = scanItems(buffer.lineCount(), readerOf(buffer));
        const ItemTable& table = doc.items();
        std::string rebuilt;
        std::string kept;
        for (const RecognisedItem& item : scan.items)
            rebuilt += std::to_string(item.first) + '-' + std::to_string(item.last) + ' ';
        for (int k = 0; k < table.liveCount(); ++k) {
            LineRange r = table.lines(table.liveAt(k));
            kept += std::to_string(r.first) + '-' + std::to_string(r.last) + ' ';
        }
        EXPECT_EQ(kept, rebuilt);
        return static_cast<int>(scan.items.size());
    }
    void expectConsistent() {
        std::string why;
        EXPECT_TRUE(doc.checkInvariants(&why)) << why;
    }

    Document doc;
};

}  // namespace pleko::testing
