// Tree-control model: building the trees the tree pane builds, and the questions a view asks of them.
// Targets: 65,530 single inserts (the largest tree a document may hold) well under 50 ms with an
// observer attached; a 100,000-item batch build under 100 ms; a full expand plus row index under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/cp932_literal.h"
#include "platform/core/tree_ctrl.h"

namespace {

using plat::TreeCtrl;
using plat::TreeItem;

// Titles as a document holds them: CP932 text with a number.
std::vector<std::string> titles(int count) {
    std::vector<std::string> out;
    out.reserve(size_t(count));
    const std::string& word = plat::sj(u8"項目タイトル");
    char number[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(number, sizeof number, " %d", (i * 7919) % 100000);
        out.push_back(word + number);
    }
    return out;
}

// An outline shape: depth walks 0..4 up and down, as generated documents do.
int depthAt(int i) { return (i % 9 < 5) ? i % 9 % 5 : 8 - i % 9; }

// Inserts count items in document order, each under the right parent, last among its siblings.
void build(TreeCtrl& tree, const std::vector<std::string>& texts) {
    std::vector<TreeItem> parents{plat::TREE_ROOT};
    for (size_t i = 0; i < texts.size(); ++i) {
        const int depth = depthAt(int(i));
        parents.resize(size_t(std::min<int>(depth, int(parents.size()) - 1)) + 1);
        const TreeItem item = tree.insertItem(texts[i], 0, 0, parents.back(), plat::TREE_LAST);
        tree.setItemData(item, {0, int32_t(i)});
        if (depth == 0) tree.setBold(item, true);
        parents.push_back(item);
    }
}

struct CountingObserver : plat::TreeObserver {
    int64_t calls = 0;
    void beginInsertRows(TreeItem, int, int) override { ++calls; }
    void endInsertRows() override { ++calls; }
    void itemChanged(TreeItem) override { ++calls; }
};

void BM_SingleInserts65530(benchmark::State& state) {
    const auto texts = titles(65530);
    CountingObserver observer;
    for (auto _ : state) {
        TreeCtrl tree;
        if (state.range(0)) tree.setObserver(&observer);
        build(tree, texts);
        benchmark::DoNotOptimize(tree.count());
    }
    state.SetItemsProcessed(state.iterations() * 65530);
}
BENCHMARK(BM_SingleInserts65530)->Arg(0)->Arg(1)->ArgName("observer")->Unit(benchmark::kMillisecond);

void BM_BatchBuild100k(benchmark::State& state) {
    const auto texts = titles(100000);
    TreeCtrl tree;
    CountingObserver observer;
    tree.setObserver(&observer);
    build(tree, texts);
    for (auto _ : state) {
        TreeCtrl::Batch batch(tree);
        tree.clearTree();
        build(tree, texts);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_BatchBuild100k)->Unit(benchmark::kMillisecond);

void BM_ExpandAllAndRowIndex100k(benchmark::State& state) {
    const auto texts = titles(100000);
    TreeCtrl tree;
    build(tree, texts);
    std::vector<TreeItem> all;
    for (int r = 0; r < tree.shownRowCount(); ++r) all.push_back(tree.itemAtRow(r));
    for (auto _ : state) {
        {
            TreeCtrl::Batch batch(tree);
            std::vector<TreeItem> pending(all);
            while (!pending.empty()) {
                const TreeItem item = pending.back();
                pending.pop_back();
                tree.expand(item, plat::TreeAction::Expand);
                for (TreeItem c = tree.childItem(item); c; c = tree.nextSiblingItem(c)) pending.push_back(c);
            }
        }
        benchmark::DoNotOptimize(tree.shownRowCount());
        state.PauseTiming();
        for (TreeItem top = tree.rootItem(); top; top = tree.nextSiblingItem(top)) tree.expand(top, plat::TreeAction::Collapse);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExpandAllAndRowIndex100k)->Unit(benchmark::kMillisecond);

void BM_NextVisibleWalk100k(benchmark::State& state) {
    const auto texts = titles(100000);
    TreeCtrl tree;
    build(tree, texts);
    for (TreeItem i = tree.rootItem(); i; i = tree.nextSiblingItem(i)) tree.userExpandAll(i, plat::TreeCause::Code);
    for (auto _ : state) {
        int n = 0;
        for (TreeItem i = tree.rootItem(); i; i = tree.nextVisibleItem(i)) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_NextVisibleWalk100k)->Unit(benchmark::kMillisecond);

// The pane's per-paint questions once the row index is built: rectangle of a selected item deep down.
void BM_ItemRectAndHitTest(benchmark::State& state) {
    const auto texts = titles(100000);
    TreeCtrl tree;
    build(tree, texts);
    for (TreeItem i = tree.rootItem(); i; i = tree.nextSiblingItem(i)) tree.userExpandAll(i, plat::TreeCause::Code);
    tree.setClientSize({300, 800});
    const TreeItem target = tree.itemAtRow(77777);
    tree.ensureVisible(target);
    for (auto _ : state) {
        QRect r;
        tree.itemRect(target, &r, true);
        benchmark::DoNotOptimize(tree.hitTest(r.center()));
    }
}
BENCHMARK(BM_ItemRectAndHitTest);

void BM_SortChildren10k(benchmark::State& state) {
    const auto texts = titles(10000);
    for (auto _ : state) {
        state.PauseTiming();
        TreeCtrl tree;
        for (const auto& t : texts) tree.insertItem(t);
        state.ResumeTiming();
        tree.sortChildren(plat::TREE_ROOT);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SortChildren10k)->Unit(benchmark::kMillisecond);

void BM_DeleteSelectedRepeatedly(benchmark::State& state) {
    const auto texts = titles(20000);
    for (auto _ : state) {
        state.PauseTiming();
        TreeCtrl tree;
        for (const auto& t : texts) tree.insertItem(t);
        tree.selectItem(tree.rootItem());
        state.ResumeTiming();
        while (tree.selectedItem()) tree.deleteItem(tree.selectedItem());  // from the front: worst case
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_DeleteSelectedRepeatedly)->Unit(benchmark::kMillisecond);

}  // namespace
