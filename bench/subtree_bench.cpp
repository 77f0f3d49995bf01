// Subtree operations on the links workload (gen_plk.py --items 60000 --lines 40 --links 0.2): copy,
// paste, delete and move of a subtree of about 10,000 lines in the middle, undo and redo of that paste,
// each with all renumbering included (targets <= 30 ms each); storing an item back after typing a line
// with every link line and 1,000 bookmarks after it (target <= 2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/workload.h"
#include "document/item_recogniser.h"
#include "document/line_shift_propagate.h"
#include "document/subtree/subtree_copy.h"
#include "document/subtree/subtree_delete.h"
#include "document/subtree/subtree_lines.h"
#include "document/subtree/subtree_move.h"
#include "document/subtree/subtree_paste.h"
#include "document/subtree/subtree_undo_hooks.h"
#include "storage/undo_replay.h"

namespace {

namespace fs = std::filesystem;
using namespace pleko;
using Clock = std::chrono::steady_clock;

const std::string& workload() {
    static const std::string path = bench::workloadPath("links.plk", "--items 60000 --lines 40 --links 0.2");
    return path;
}

// The loaded workload with everything the operations need, and the subtree they work on.
struct Fixture {
    LineBuffer doc;
    OutlineState state;
    TransferBuffer transfer;
    ItemTable items;
    LineRange subtree;  // about 10,000 lines in the middle
    int target = -1;    // a node info line about a third of the text further on

    Fixture() {
        doc.readFile(QString::fromStdString(workload()));
        ItemScan scan = scanItems(doc.lineCount(), [&](int i) { return doc.lineView(i); });
        // The generated outline has no subtree that large: the top-level items that follow one in the
        // middle become its children until it holds about 10,000 lines.
        const int n = doc.lineCount();
        size_t k = 0;
        while (k < scan.items.size() && (scan.items[k].first < n / 2 || scan.items[k].depth != 0)) ++k;
        const int first = scan.items[k].first;
        int last = first;
        for (size_t j = k + 1; j < scan.items.size(); ++j) {
            if (scan.items[j].depth == 0 && scan.items[j].first - 2 - first >= 10000) break;
            last = scan.items[j].last;
            std::string info = nodeInfoLineText(scan.items[j].depth + 1);
            info.pop_back();
            rewriteLine(doc, scan.items[j].first - 1, info, false);
        }
        subtree = {first, last};
        for (size_t j = 0; j < scan.items.size(); ++j)
            items.add(scan.items[j].first, scan.items[j].last, plat::TreeItem{j + 1});
        state.linkLines.rebuild(doc);
        // A top-level item about a third of the text further on.
        for (size_t j = k; j < scan.items.size(); ++j)
            if (scan.items[j].depth == 0 && scan.items[j].first > last + n / 3) {
                target = scan.items[j].first - 1;
                break;
            }
        doc.undoRing().clear();
    }
    SubtreeContext context() { return {doc, state, transfer, 1, &items}; }
    // A new empty item right after the subtree, at its depth: the place a paste goes.
    int insertEmptyItem() {
        auto c = context();
        prepareLineChange(c);
        int at = subtree.last + 1;
        insertWholeLines(doc, at, nodeInfoLineText(itemDepth(doc, subtree.first)) + "\n", UNDO_INSERT);
        passOnLineReplace(c, {at, 0, 2}, {-1, true});
        return at + 1;
    }
};

// The fixture needs the whole workload: 60,000 items, a 10,000-line subtree gathered in the middle.
bool ready(benchmark::State& s) { return bench::workloadReady(s, workload(), 2000000); }

Fixture& fixture() {
    static Fixture f;
    return f;
}

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void step(LineBuffer& doc, bool open) { doc.undoRing().setGroup(0, 0, open ? 1 : 3); }

void undoStep(Fixture& f) {
    SubtreeUndoHooks hooks(f.context());
    undo(f.doc, {}, &hooks);
}

void redoStep(Fixture& f) {
    SubtreeUndoHooks hooks(f.context());
    redo(f.doc, {}, &hooks);
}

void BM_Copy(benchmark::State& s) {
    if (!ready(s)) return;
    Fixture& f = fixture();
    auto c = f.context();
    for (auto _ : s) copyTreeLines(c, f.subtree.first, f.subtree.last, false, true);
    s.counters["lines"] = f.subtree.last - f.subtree.first + 1;
    s.counters["links"] = f.state.linkLines.count();
    auto [lo, hi] = f.state.linkLines.within(f.subtree.first, f.subtree.last);
    s.counters["links_in"] = hi - lo;
}

// Paste (timed) over a new empty item; the step is undone afterwards (not timed).
void BM_Paste(benchmark::State& s) {
    if (!ready(s)) return;
    Fixture& f = fixture();
    auto c = f.context();
    copyTreeLines(c, f.subtree.first, f.subtree.last, false, true);
    for (auto _ : s) {
        step(f.doc, true);
        int line = f.insertEmptyItem();
        auto t0 = Clock::now();
        pasteTreeLines(c, line, line, f.transfer.buffer(), true, 0);
        auto t1 = Clock::now();
        step(f.doc, false);
        s.SetIterationTime(seconds(t0, t1));
        undoStep(f);
    }
}

void BM_UndoPaste(benchmark::State& s) {
    if (!ready(s)) return;
    Fixture& f = fixture();
    auto c = f.context();
    copyTreeLines(c, f.subtree.first, f.subtree.last, false, true);
    step(f.doc, true);
    int line = f.insertEmptyItem();
    pasteTreeLines(c, line, line, f.transfer.buffer(), true, 0);
    step(f.doc, false);
    for (auto _ : s) {
        auto t0 = Clock::now();
        undoStep(f);
        auto t1 = Clock::now();
        s.SetIterationTime(seconds(t0, t1));
        redoStep(f);
    }
    undoStep(f);
}

void BM_RedoPaste(benchmark::State& s) {
    if (!ready(s)) return;
    Fixture& f = fixture();
    auto c = f.context();
    copyTreeLines(c, f.subtree.first, f.subtree.last, false, true);
    step(f.doc, true);
    int line = f.insertEmptyItem();
    pasteTreeLines(c, line, line, f.transfer.buffer(), true, 0);
    step(f.doc, false);
    for (auto _ : s) {
        undoStep(f);
        auto t0 = Clock::now();
        redoStep(f);
        auto t1 = Clock::now();
        s.SetIterationTime(seconds(t0, t1));
    }
    undoStep(f);
}

// Delete (timed; link sources inside move out first), then undo (not timed).
void BM_Delete(benchmark::State& s) {
    if (!ready(s)) return;
    Fixture& f = fixture();
    auto c = f.context();
    // Sources inside the subtree that links outside it name: each moves out to one of them.
    std::vector<int> named;
    for (int i = 0; i < f.state.linkLines.count(); ++i) {
        int line = f.state.linkLines.lines()[static_cast<size_t>(i)];
        int a = f.state.linkLines.numbers(i).first;
        if ((line < f.subtree.first || line > f.subtree.last) && a >= f.subtree.first && a <= f.subtree.last)
            named.push_back(a);
    }
    std::sort(named.begin(), named.end());
    s.counters["sources_out"] = static_cast<double>(std::unique(named.begin(), named.end()) - named.begin());
    for (auto _ : s) {
        f.state.selectedRanges.ranges = {f.subtree};
        step(f.doc, true);
        auto t0 = Clock::now();
        deleteSelectedItems(c, false);
        auto t1 = Clock::now();
        step(f.doc, false);
        s.SetIterationTime(seconds(t0, t1));
        undoStep(f);
        f.state.linkLines.ensureCurrent(f.doc);  // (the undo kept the index current: nothing to read)
    }
}

// Reading every link line again after the buffer changed behind the index's back (an undo replay).
void BM_IndexRebuild(benchmark::State& s) {
    if (!ready(s)) return;
    Fixture& f = fixture();
    for (auto _ : s) f.state.linkLines.rebuild(f.doc);
}

// Move a third of the text further down (timed), then back (not timed).
void BM_Move(benchmark::State& s) {
    if (!ready(s)) return;
    Fixture& f = fixture();
    auto c = f.context();
    const int size = f.subtree.last - f.subtree.first;
    for (auto _ : s) {
        auto t0 = Clock::now();
        moveTreeLines(c, f.target, f.subtree.first, f.subtree.last, false);
        auto t1 = Clock::now();
        s.SetIterationTime(seconds(t0, t1));
        moveTreeLines(c, f.subtree.first - 1, f.target - size - 1, f.target - 1, false);
    }
}

// Store item 0 (before every link line and source) with one more line, with undo as storing does,
// 1,000 bookmark groups after it; then store it back (not timed).
void BM_StoreAfterTyping(benchmark::State& s) {
    if (!ready(s)) return;
    Fixture& f = fixture();
    auto c = f.context();
    f.state.bookmarks.clear();
    // 1,000 groups spread over the items of the second half.
    std::vector<int> starts;
    ItemScan scan = scanItems(f.doc.lineCount(), [&](int i) { return f.doc.lineView(i); });
    for (const RecognisedItem& item : scan.items)
        if (item.first > f.doc.lineCount() / 2) starts.push_back(item.first);
    for (size_t i = 0; i < 1000 && i < starts.size(); ++i) {
        int line = starts[i * starts.size() / 1000];
        f.state.bookmarks.store({line, {}, line, itemEnd(f.doc, line), 0, {}}, {0});
    }
    const int last = itemEnd(f.doc, 0);
    const std::string original = linesText(f.doc, 0, last);
    const std::string typed = original + "a typed line\n";
    const int lines = last + 1;
    auto store = [&](const std::string& text, int removed, int inserted) {
        prepareLineChange(c);
        f.doc.beginEdit();
        deleteWholeLines(f.doc, 0, removed - 1, UNDO_TREE_DELETE_LINES);
        insertWholeLines(f.doc, 0, text, UNDO_INSERT);
        f.doc.endEdit();
        passOnLineReplace(c, {0, removed, inserted}, {0, true});
    };
    for (auto _ : s) {
        auto t0 = Clock::now();
        store(typed, lines, lines + 1);
        auto t1 = Clock::now();
        s.SetIterationTime(seconds(t0, t1));
        store(original, lines + 1, lines);
    }
    s.counters["links"] = f.state.linkLines.count();
    s.counters["bookmarks"] = f.state.bookmarks.count();
}

}  // namespace

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoPaste)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoPaste)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAfterTyping)->UseManualTime()->Unit(benchmark::kMicrosecond);
