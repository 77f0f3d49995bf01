// Caret and editing: engine time of one keystroke in the middle of an item of 10,000 and 100,000 lines
// with wrapping on (target <= 1 ms each). The item is the first lines of the generated workload
// ($PLEKO_BENCH_DATA/big.plk, else a smaller file generated once into /tmp).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/editing/caret_text.h"
#include "editor/editing/edit_engine.h"
#include "editor/layout/font_measure.h"
#include "storage/line_buffer.h"
#include "support/workload.h"

namespace {

namespace fs = std::filesystem;
using namespace pleko;

const std::string& workload() {
    static const std::string path =
        bench::workloadPathOr("big.plk", "caret.plk", "--items 4000 --lines 40 --seed 5");
    return path;
}

// The first `lines` lines of the workload as one item text (LF line ends).
std::string itemText(int lines) {
    static LineBuffer source;
    static bool loaded = false;
    if (!loaded) {
        source.readFile(QString::fromStdString(workload()));
        loaded = true;
    }
    std::string out;
    const int n = std::min(lines, source.lineCount());
    for (int i = 0; i < n; ++i) {
        out.append(source.lineContent(i));
        if (i + 1 < n) out += '\n';
    }
    return out;
}

struct Pane {
    LineBuffer buffer;
    FontMeasure font{9, 18};
    EditEngine engine{buffer};
    int middle = 0;

    explicit Pane(int lines) {
        const std::string text = itemText(lines);
        buffer.insertText(0, 0, text, -1);
        // Wrapping at the window edge of an 80-column pane with 40 rows.
        engine.setRules(RowRules(4, 80, &font, false));
        engine.viewport() = Viewport{{0, 0}, 40, 80, 0, true};
        middle = buffer.lineCount() / 2;
        placeCaret(0);
    }
    // The caret in the middle of a line near the middle of the item, on screen.
    void placeCaret(int step) {
        const int line = middle + step % 64;
        engine.setCaret({contentLength(buffer, line) / 2, line});
        engine.keepCaretVisible();
    }
};

void BM_TypeCharacterInTheMiddle(benchmark::State& state) {
    if (!bench::workloadReady(state, workload(), state.range(0))) return;
    Pane pane(static_cast<int>(state.range(0)));
    int64_t n = 0;
    for (auto _ : state) {
        pane.engine.typeCharacter("x");
        // Move on every few hundred keys so that no line grows without bound.
        if (++n % 256 == 0) pane.placeCaret(static_cast<int>(n / 256));
    }
    state.counters["lines"] = pane.buffer.lineCount();
}
BENCHMARK(BM_TypeCharacterInTheMiddle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TypeDoubleByteEnterAndBackspace(benchmark::State& state) {
    if (!bench::workloadReady(state, workload(), state.range(0))) return;
    Pane pane(static_cast<int>(state.range(0)));
    const std::string hiragana = "\x82\xa0";
    for (auto _ : state) {
        pane.engine.typeCharacter(hiragana);
        pane.engine.typeCharacter("\n");
        pane.engine.backspaceKey();
        pane.engine.backspaceKey();
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_TypeDoubleByteEnterAndBackspace)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CaretDownAndUp(benchmark::State& state) {
    if (!bench::workloadReady(state, workload(), state.range(0))) return;
    Pane pane(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pane.engine.move(CaretMove::Down);
        pane.engine.move(CaretMove::Up);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CaretDownAndUp)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
