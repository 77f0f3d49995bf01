#pragma once
// A small outline for the search-across-the-tree tests, over lines each test chooses: items 0 Plan,
// 1 Tasks with 2 Buy and 3 a link item showing a mirror of Plan, 4 Last. Pre-order: plan, tasks, buy,
// link, mirror, last (tree indexes 0-5).
#include <string>
#include <vector>

#include "document/document_fixture.h"
#include "document/tree_flags.h"
#include "platform/core/tree_ctrl.h"

namespace pleko::testing {

class SearchTreeTest : public DocumentTest {
protected:
    // lines must hold the five items' records, the fourth a link line naming the first.
    void build(const std::vector<std::string>& lines) {
        load(lines);
        plan = add(plat::TREE_ROOT, 0);
        tasks = add(plat::TREE_ROOT, 1);
        buy = add(tasks, 2);
        link = add(tasks, 3, TF_LINK);
        mirror = add(link, 0, TF_MIRROR);
        last = add(plat::TREE_ROOT, 4);
        for (int n = 0; n < doc.itemCount(); ++n) doc.setItemHandle(n, handles[static_cast<size_t>(n)]);
    }
    plat::TreeItem add(plat::TreeItem parent, int number, uint32_t flags = 0) {
        plat::TreeItem item = tree.insertItem("item", parent);
        tree.setItemData(item, {flags, number});
        if (!(flags & TF_MIRROR)) handles.push_back(item);
        return item;
    }

    plat::TreeCtrl tree;
    std::vector<plat::TreeItem> handles;
    plat::TreeItem plan, tasks, buy, link, mirror, last;
};

}  // namespace pleko::testing
