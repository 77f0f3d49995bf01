// Editor layout and display list, with fixed fake font metrics (cw 9, height 18), wrapping at the window
// edge in a pane of 60 rows x 200 columns. Targets:
//   first screen of a 1 MB item (measuring its lines, layout, cells, display list) <= 2 ms
//   one page down (the row table, cells and display list of the new screen)          <= 2 ms
//   relayout after typing a character in the middle of a 10,000-line item           <= 1 ms
//   the same in a 100,000-line item                                                   <= 1 ms
// The 1 MB item is gen_plk.py --items 1 --lines 100000 --seed 128 (about 27,000 lines of words in
// code page 932): $PLEKO_BENCH_DATA/editor_item.plk, else generated once into /tmp.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/display/cell_pass.h"
#include "editor/display/display_list.h"
#include "editor/layout/line_buffer_text.h"
#include "editor/display/render_hooks.h"
#include "editor/layout/screen_layout.h"
#include "platform/core/font_metrics.h"
#include "storage/line_buffer.h"
#include "support/workload.h"

namespace {

namespace fs = std::filesystem;
using namespace pleko;

const std::string& itemBytes() {
    static const std::string bytes = bench::readWorkload("editor_item.plk", "--items 1 --lines 100000 --seed 128");
    return bytes;
}

// The generated item has about 27,000 lines (1 MB); anything much shorter is not the workload described.
bool itemReady(benchmark::State& state) { return bench::workloadBytesReady(state, itemBytes(), 20000); }

// The item's lines repeated (or cut) to `lines` lines.
std::string itemWithLines(int lines) {
    const std::string& item = itemBytes();
    std::string out;
    size_t at = 0;
    for (int i = 0; i < lines; ++i) {
        size_t nl = item.find('\n', at);
        if (nl == std::string::npos) {
            at = 0;
            nl = item.find('\n', at);
        }
        out.append(item, at, nl + 1 - at);
        at = nl + 1;
    }
    return out;
}

constexpr int ROWS = 60;
constexpr int COLUMNS = 200;

struct Pane {
    LineBuffer buffer;
    LineBufferText text{buffer};
    plat::FixedFontMetrics metrics{9, 18};
    ScreenLayout layout;
    RenderHooks hooks;
    RenderOptions options;
    DisplayList list;

    explicit Pane(std::string_view bytes) {
        buffer.readBytes(bytes);
        layout.setFontMetrics(metrics);
        layout.setWrapAtEdge(true);
        layout.setText(&text);
        // The gutter of 5 digits is 62 pixels wide: 200 columns of 9 pixels beside it.
        layout.setClientSize(62 + RIGHT_MARGIN + COLUMNS * 9, TOP_MARGIN_WITH_RULER + ROWS * 20);
        paint();
    }
    void paint() {
        layout.layout();
        fillCells(layout, hooks, options);
        buildDisplayList(layout, hooks, options, list);
    }
};

void BM_FirstScreenOf1MBItem(benchmark::State& state) {
    if (!itemReady(state)) return;
    Pane pane(itemBytes());
    if (pane.layout.geometry().visibleColumns != COLUMNS || pane.layout.geometry().visibleRows != ROWS)
        return state.SkipWithError("unexpected geometry");
    for (auto _ : state) {
        pane.layout.setText(&pane.text);  // a newly selected item: every line is measured once
        pane.paint();
        benchmark::DoNotOptimize(pane.list.rows.data());
    }
    state.counters["lines"] = pane.buffer.lineCount();
    state.counters["bytes"] = static_cast<double>(itemBytes().size());
}
BENCHMARK(BM_FirstScreenOf1MBItem)->Unit(benchmark::kMicrosecond);

void BM_RepaintScreen(benchmark::State& state) {
    if (!itemReady(state)) return;
    Pane pane(itemBytes());
    for (auto _ : state) {
        pane.paint();
        benchmark::DoNotOptimize(pane.list.rows.data());
    }
}
BENCHMARK(BM_RepaintScreen)->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State& state) {
    if (!itemReady(state)) return;
    Pane pane(itemBytes());
    int64_t pages = 0;
    for (auto _ : state) {
        if (!pane.layout.scrollDown(ROWS / 2)) pane.layout.setTop(0, 0);
        fillCells(pane.layout, pane.hooks, pane.options);
        buildDisplayList(pane.layout, pane.hooks, pane.options, pane.list);
        ++pages;
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond);

// Typing one character in the middle of the screen, the top in the middle of the item; a typed
// character and its deletion alternate so the text keeps its size.
void BM_TypeInTheMiddle(benchmark::State& state) {
    if (!itemReady(state)) return;
    const int lines = static_cast<int>(state.range(0));
    Pane pane(itemWithLines(lines));
    pane.layout.setTop(lines / 2, 0);
    pane.paint();
    const int line = lines / 2 + ROWS / 2;
    bool insert = true;
    for (auto _ : state) {
        if (insert) pane.buffer.insertString(line, "a", 0);
        else pane.buffer.deleteString(0, line, 1);
        insert = !insert;
        pane.layout.textChanged(line, 1, 1);
        pane.paint();
        benchmark::DoNotOptimize(pane.list.rows.data());
    }
    state.counters["lines"] = pane.buffer.lineCount();
}
BENCHMARK(BM_TypeInTheMiddle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A 5 MB single line wrapped at the edge: one page down from its middle.
void BM_PageDownInA5MBLine(benchmark::State& state) {
    std::string line(5 * 1024 * 1024, 'x');
    for (size_t i = 0; i < line.size(); i += 97) line[i] = ' ';
    Pane pane(line);
    pane.layout.layoutFromRow(pane.layout.totalRows() / 2);
    for (auto _ : state) {
        if (!pane.layout.scrollDown(ROWS / 2)) pane.layout.layoutFromRow(pane.layout.totalRows() / 2);
        fillCells(pane.layout, pane.hooks, pane.options);
        buildDisplayList(pane.layout, pane.hooks, pane.options, pane.list);
    }
}
BENCHMARK(BM_PageDownInA5MBLine)->Unit(benchmark::kMicrosecond);

}  // namespace
