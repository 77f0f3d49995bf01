#pragma once
// A document, its tree-control model and its tree pane logic, with fake services; whole-tree dumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "document/subtree/subtree_context.h"
#include "platform/core/message_box.h"
#include "platform/core/tree_ctrl.h"
#include "platform/testing/test_services.h"
#include "tree/outline_tree.h"
#include "../document/document_fixture.h"  // joinLines, bufferDump, tableDump

namespace pleko::testing {

// The document's link-line index, when it claims to match the text, holds what a scan of the text finds.
inline void expectLinkIndexMatchesText(Document& doc) {
    const LinkLineIndex& index = doc.outline().linkLines;
    if (!index.isCurrent(doc.documentBuffer())) return;
    LinkLineIndex fresh;
    fresh.rebuild(doc.documentBuffer());
    EXPECT_EQ(index.lines(), fresh.lines());
    for (int i = 0; i < fresh.count() && i < index.count(); ++i) EXPECT_EQ(index.numbers(i), fresh.numbers(i)) << i;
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

class TreeTest : public plat::testing::ServicesFixture {
protected:
    void load(const std::vector<std::string>& lines) {
        doc.documentBuffer().readBytes(joinLines(lines));
        // A fresh text starts a fresh history, as an open does.
        doc.documentBuffer().undoRing().clear();
        doc.documentBuffer().undoRing().markSaved();
    }
    void setEditText(const std::vector<std::string>& lines) {
        doc.editBuffer().reset(false);
        doc.editBuffer().readBytes(joinLines(lines));
    }
    std::string editText() { return bufferDump(doc.editBuffer()); }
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
        expectLinkIndexMatchesText(doc);
    }

    Document doc;
    plat::TreeCtrl tree;
    OutlineState& outline = doc.outline();
    OutlineTree pane{doc, tree};
};

// Three top-level items, the second with a child, built with the first selected: the outline the tree
// editing commands are tried on.
class EditCommandTest : public TreeTest {
protected:
    void SetUp() override {
        load(kOutline);
        pane.makeTree(BUILD_SELECT_FIRST);
    }
    std::string text() { return bufferDump(doc.documentBuffer()); }
    static inline const std::vector<std::string> kOutline = {"A", "a1", "\t", "B", "b1", "1\t", "B1", "\t", "C"};
    const std::string original = "A|/a1|/>|/B|/b1|/1>|/B1|/>|/C/";
};

}  // namespace pleko::testing
