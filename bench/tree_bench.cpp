// Tree build on the big workloads (gen_plk.py --items 60000 --lines 40, and with --links 0.2):
// makeTree after open (records, model, links resolved, selection restored) <= 0.3 s; rebuild after a
// structural edit <= 0.3 s; switching the current item (store back, load, title) <= 2 ms; the tree
// widget's first paint of the built model <= 50 ms; model and view together <= 200 bytes per item.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/workload.h"
#include "document/document.h"
#include "document/subtree/subtree_context.h"
#include "platform/core/tree_ctrl.h"
#include "tree/outline_tree.h"
#include "tree/tree_lookup.h"
#include "tree/ui/tree_pane.h"

namespace {

namespace fs = std::filesystem;
using namespace pleko;

// $PLEKO_BENCH_DATA/<name>, else generated once into /tmp.
std::string workload(const char* name, const char* options) {
    return bench::workloadPath(name, std::string("--items 60000 --lines 40 ") + options);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string& bytesOf(int which) {
    static const std::string big = readAll(workload("big.plk", ""));
    static const std::string links = readAll(workload("links.plk", "--links 0.2"));
    return which == 0 ? big : links;
}

// The workload `which` (0: big.plk, 1: links.plk) is there whole; otherwise the benchmark stops.
bool ready(benchmark::State& state, int which) {
    return bench::workloadReady(state, which == 0 ? workload("big.plk", "") : workload("links.plk", "--links 0.2"),
                                2000000);
}

struct Opened {
    Document doc;
    plat::TreeCtrl tree;
    OutlineTree pane{doc, tree};
    explicit Opened(int which) {
        doc.documentBuffer().readBytes(bytesOf(which));
        doc.documentBuffer().undoRing().markSaved();
    }
    // From item `from` on, the first item without children whose flags are `flags` (0: no link, no
    // mirror, in no source; TF_LNKSRC: a source that links show).
    plat::TreeItem plainItem(int from, uint32_t flags = 0) {
        for (int n = from; n < doc.itemCount(); ++n) {
            plat::TreeItem item = doc.itemHandle(n);
            if (tree.itemData(item).flags == flags && !tree.hasChildren(item)) return item;
        }
        return plat::TREE_NULL;
    }
};

QApplication& app() {
    static int argc = 1;
    static char name[] = "pleko_bench_tree";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        return new QApplication(argc, argv);
    }();
    return *instance;
}

void BM_MakeTreeAfterOpen(benchmark::State& state) {
    if (!ready(state, static_cast<int>(state.range(0)))) return;
    Opened o(static_cast<int>(state.range(0)));
    o.pane.makeTree(BUILD_SELECT_FIRST);
    const int middle = o.doc.itemCount() / 2;
    SelectionState saved;
    identifyItem(o.doc.items(), o.tree, o.doc.itemHandle(middle), saved, true);
    for (auto _ : state) {
        o.doc.setSelection(saved);
        benchmark::DoNotOptimize(o.pane.makeTree(BUILD_AFTER_OPEN));
    }
    state.counters["items"] = o.tree.count();
    state.counters["links"] = o.pane.lastBuild().links;
    state.counters["current"] = o.pane.currentNumber();
}
BENCHMARK(BM_MakeTreeAfterOpen)->Arg(0)->Arg(1)->ArgName("links")->Unit(benchmark::kMillisecond);

void BM_RebuildAfterStructuralEdit(benchmark::State& state) {
    if (!ready(state, static_cast<int>(state.range(0)))) return;
    Opened o(static_cast<int>(state.range(0)));
    o.pane.makeTree(BUILD_SELECT_FIRST);
    for (auto _ : state) {
        state.PauseTiming();
        // A new item after an item in the middle, as "add item" makes it, then the rebuild.
        plat::TreeItem at = o.plainItem(o.doc.itemCount() / 2);
        LineRange r = o.doc.itemLines(itemNumberOf(o.tree, at));
        o.doc.insertItemLines(r.first, r.last + 1, at, false, true);
        SelectionState s;
        identifyItem(o.doc.items(), o.tree, at, s, true);
        o.doc.setSelection(s);
        state.ResumeTiming();
        benchmark::DoNotOptimize(o.pane.makeTree(BUILD_AFTER_EDIT));
    }
    state.counters["items"] = o.tree.count();
}
BENCHMARK(BM_RebuildAfterStructuralEdit)->Arg(0)->Arg(1)->ArgName("links")->Unit(benchmark::kMillisecond);

// Arg 2: links.plk, switching between two link sources, so every store also replaces the source's shown
// copies (a walk over the whole tree).
void BM_SelectAnotherItem(benchmark::State& state) {
    if (!ready(state, state.range(0) == 0 ? 0 : 1)) return;
    const bool sources = state.range(0) == 2;
    Opened o(sources ? 1 : static_cast<int>(state.range(0)));
    o.pane.makeTree(BUILD_SELECT_FIRST);
    const uint32_t flags = sources ? TF_LNKSRC : 0;
    plat::TreeItem a = o.plainItem(o.doc.itemCount() / 3, flags);
    plat::TreeItem b = o.plainItem(o.doc.itemCount() / 3 * 2, flags);
    o.pane.selectItem(a);
    for (auto _ : state) {
        // A typed line, or taking it out again, changes the line count: every later item, link line and
        // source record moves.
        LineBuffer& edit = o.doc.editBuffer();
        if (edit.lineContent(0) == "typed line") edit.deleteText(0, 0, 0, 1);
        else edit.insertLine(0, "typed line\n");
        o.pane.selectItem(o.pane.currentTreeItem() == a ? b : a);
    }
    state.counters["current_lines"] = o.pane.currentRange().last - o.pane.currentRange().first + 1;
}
BENCHMARK(BM_SelectAnotherItem)->Arg(0)->Arg(1)->Arg(2)->ArgName("links")->Unit(benchmark::kMicrosecond);

// The document's part of a switch alone (store back with undo, load), for comparison.
void BM_StoreAndLoadOnly(benchmark::State& state) {
    if (!ready(state, static_cast<int>(state.range(0)))) return;
    Opened o(static_cast<int>(state.range(0)));
    o.pane.makeTree(BUILD_SELECT_FIRST);
    const int a = itemNumberOf(o.tree, o.plainItem(o.doc.itemCount() / 3));
    const int b = itemNumberOf(o.tree, o.plainItem(o.doc.itemCount() / 3 * 2));
    int current = a;
    o.doc.loadItemText(a, true, true);
    for (auto _ : state) {
        LineBuffer& edit = o.doc.editBuffer();
        if (edit.lineContent(0) == "typed line") edit.deleteText(0, 0, 0, 1);
        else edit.insertLine(0, "typed line\n");
        o.doc.storeItemText(current, StoreKind::TextIntoSource, nullptr, true);
        current = current == a ? b : a;
        o.doc.loadItemText(current, true, true);
    }
}
BENCHMARK(BM_StoreAndLoadOnly)->Arg(0)->Arg(1)->ArgName("links")->Unit(benchmark::kMicrosecond);

// Bytes in use: the heap's chunks and the blocks malloc mapped on their own (large arrays).
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_TreeWidgetFirstPaint(benchmark::State& state) {
    if (!ready(state, static_cast<int>(state.range(0)))) return;
    app();
    Opened o(static_cast<int>(state.range(0)));
    o.pane.makeTree(BUILD_SELECT_FIRST);
    // Model bytes per item: the same items inserted into a fresh model.
    size_t before = heapInUse();
    auto copy = std::make_unique<plat::TreeCtrl>();
    {
        plat::TreeCtrl::Batch batch(*copy);
        std::vector<plat::TreeItem> parents{plat::TREE_ROOT};
        for (plat::TreeItem item = o.tree.rootItem(); item; item = nextInSubtree(o.tree, item, plat::TREE_ROOT)) {
            size_t depth = static_cast<size_t>(o.tree.depthOf(item));
            parents.resize(depth + 1);
            plat::TreeItem made = copy->insertItem(o.tree.itemTextRef(item), 0, 0, parents[depth]);
            copy->setItemData(made, o.tree.itemData(item));
            parents.push_back(made);
        }
    }
    const double modelBytes = static_cast<double>(heapInUse() - before) / copy->count();
    double viewBytes = 0;
    for (auto _ : state) {
        size_t viewBefore = heapInUse();
        auto view = std::make_unique<TreePane>(o.tree);
        view->resize(300, 800);
        QImage image(view->size(), QImage::Format_RGB32);
        view->render(&image);
        benchmark::DoNotOptimize(image.bits());
        viewBytes = static_cast<double>(heapInUse() - viewBefore) / o.tree.count();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["model_B_per_item"] = modelBytes;
    state.counters["view_B_per_item"] = viewBytes;
    state.counters["items"] = o.tree.count();
}
BENCHMARK(BM_TreeWidgetFirstPaint)->Arg(0)->Arg(1)->ArgName("links")->Unit(benchmark::kMillisecond);

}  // namespace
