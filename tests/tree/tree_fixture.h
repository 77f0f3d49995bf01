#pragma once
// A document, its tree-control model and its tree pane logic, with fake services; whole-tree dumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "document/subtree_context.h"
#include "platform/core/message_box.h"
#include "platform/core/tree_ctrl.h"
#include "platform/testing/test_services.h"
#include "tree/outline_tree.h"

namespace pleko::testing {

inline std::string joinText(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}

// Every tree item in depth-first order as dots for its depth, its text, '#' and its item number, then
// '/' and its flags (S link source, I inside a source, L link, M mirror) when it has any; "; " between.
inline std::string treeDump(const plat::TreeCtrl& tree) {
    std::string out;
    for (plat::TreeItem item = tree.rootItem(); item; item = nextInSubtree(tree, item, plat::TREE_ROOT)) {
        if (!out.empty()) out += "; ";
        out += std::string(static_cast<size_t>(tree.depthOf(item)), '.');
        out += tree.itemTextRef(item);
        const plat::TreeItemData data = tree.itemData(item);
        out += '#' + std::to_string(data.number);
        if (data.flags & (TF_LNKSRC | TF_INSRC | TF_LINK | TF_MIRROR)) {
            out += '/';
            if (data.flags & TF_LNKSRC) out += 'S';
            if (data.flags & TF_INSRC) out += 'I';
            if (data.flags & TF_LINK) out += 'L';
            if (data.flags & TF_MIRROR) out += 'M';
        }
    }
    return out;
}

// The document buffer's lines, '|' for a line end, '>' for a tab, '/' between lines.
inline std::string textDump(const LineBuffer& buffer) {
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

// Live records "n:first-last" in item-number order ('x' for a freed one).
inline std::string recordDump(const Document& doc) {
    std::string out;
    for (int n = 0; n < doc.nodeCount(); ++n) {
        ItemRecord r = doc.items().record(n);
        if (!out.empty()) out += ' ';
        out += std::to_string(n) + ':';
        out += r.live() ? std::to_string(r.first) + '-' + std::to_string(r.last) : std::string("x");
    }
    return out;
}

class TreeTest : public plat::testing::ServicesFixture {
protected:
    void load(const std::vector<std::string>& lines) {
        doc.documentBuffer().readBytes(joinText(lines));
        doc.documentBuffer().undoRing().markSaved();
    }
    void setEditText(const std::vector<std::string>& lines) {
        doc.editBuffer().reset(false);
        doc.editBuffer().readBytes(joinText(lines));
    }
    std::string editText() { return textDump(doc.editBuffer()); }
    std::string dump() { return treeDump(tree); }
    // The tree item whose text is text, first in depth-first order (null when none).
    plat::TreeItem find(std::string_view text, uint32_t withFlags = 0) {
        for (plat::TreeItem item = tree.rootItem(); item; item = nextInSubtree(tree, item, plat::TREE_ROOT))
            if (tree.itemTextRef(item) == text && (tree.itemData(item).flags & withFlags) == withFlags) return item;
        return plat::TREE_NULL;
    }
    void expectClean() {
        EXPECT_FALSE(pane.state().building);
        EXPECT_FALSE(pane.state().busy);
        EXPECT_EQ(services.cursor.depth(), 0);
        EXPECT_TRUE(tree.checkInvariants());
        std::string why;
        EXPECT_TRUE(doc.checkInvariants(&why)) << why;
    }

    Document doc;
    plat::TreeCtrl tree;
    OutlineState outline;
    OutlineTree pane{doc, tree, outline};
};

}  // namespace pleko::testing
