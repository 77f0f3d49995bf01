// The text pane as the user drives it (TextPane with the real font, offscreen), targets:
//   key press to repainted pane (until repaint() returns), 120 x 40 cells, wrapping at the edge,
//   typing in an item of 10,000 and of 100,000 lines                                    <= 6 ms median
//   paste of 10 MB (250,000 lines), its undo and its redo                                <= 1 s each
//   select all and copy of that item                                                     <= 0.3 s
// The progress dialog is not shown (the built-in services run long edits at once), so its start delay
// is not counted. Text: gen_plk.py --items 1 --lines 100000 --seed 128 ($PLEKO_BENCH_DATA/editor_item.plk,
// else generated once into /tmp).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "editor/ui/view_fonts.h"
#include "platform/core/services.h"
#include "resources/command_ids.h"
#include "storage/line_buffer.h"
#include "support/bench_application.h"
#include "support/workload.h"
#include "textview/ui/text_pane.h"

namespace {

namespace fs = std::filesystem;
using namespace pleko;

constexpr int ROWS = 40;
constexpr int COLUMNS = 120;

QApplication& app() { return bench::application(); }

std::string itemBytes() { return bench::readWorkload("editor_item.plk", "--items 1 --lines 100000 --seed 128"); }

// The generated item has about 27,000 lines (1 MB); anything much shorter is not the workload described.
bool itemReady(benchmark::State& state) { return bench::workloadBytesReady(state, itemBytes(), 20000); }

// `lines` lines of the generated item, starting over at its end (LF line ends).
std::string firstLines(int lines) {
    const std::string item = itemBytes();
    std::string out;
    size_t at = 0;
    for (int i = 0; i < lines && !item.empty(); ++i) {
        if (at >= item.size()) at = 0;
        size_t nl = item.find('\n', at);
        if (nl == std::string::npos) nl = item.size();
        std::string line = item.substr(at, nl - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += line;
        out += '\n';
        at = nl + 1;
    }
    return out;
}

// About 10 MB in 250,000 lines of 40 bytes.
const std::string& tenMegabytes() {
    static const std::string text = [] {
        std::string t;
        t.reserve(250000 * 42);
        char line[64];
        for (int i = 0; i < 250000; ++i) {
            std::snprintf(line, sizeof line, "%06d pasted line of forty bytes ....\r\n", i);
            t += line;
        }
        return t;
    }();
    return text;
}

// Counts the paints that really drew (the pane skips paints it may not do).
class CountingHost : public PaneHost {
public:
    void setPaintInProgress(bool on) override {
        if (on) ++paints;
        PaneHost::setPaintInProgress(on);
    }
    int paints = 0;
};

struct Pane {
    CountingHost host;
    LineBuffer buffer;
    TextPane pane{&host};

    explicit Pane(const std::string& text) {
        buffer.readBytes(text);
        buffer.undoRing().markSaved();
        pane.model().setTextFont(defaultTextFont());
        LayoutSettings s;
        s.wrapAtEdge = true;
        pane.model().setLayoutSettings(s);
        pane.model().setBuffer(&buffer);
        pane.resize(400, 400);
        pane.show();
        QApplication::processEvents();
        pane.refresh();
        const ViewGeometry& g = pane.model().layout().geometry();
        const int bar = pane.verticalBar()->isHidden() ? 0 : pane.verticalBar()->width();
        pane.resize(g.gutter + COLUMNS * g.cw + RIGHT_MARGIN + bar, g.top + ROWS * g.rowHeight);
        pane.refresh();
    }
};

void typeAndRepaint(benchmark::State& state, int lines) {
    if (!itemReady(state)) return;
    app();
    Pane p(firstLines(lines));
    // Type in the middle of the item.
    p.pane.model().command([lines](EditEngine& e) {
        e.setCaret({0, lines / 2});
        e.keepCaretVisible();
        return true;
    });
    int n = 0;
    const int lengthBefore = p.buffer.lineLength(lines / 2);
    p.host.paints = 0;
    for (auto _ : state) {
        const bool erase = (++n % 40) == 0;
        QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier, erase ? "\b" : "a");
        QApplication::sendEvent(&p.pane, &press);
        p.pane.repaint();
    }
    const ViewGeometry& g = p.pane.model().layout().geometry();
    state.counters["paints"] = p.host.paints;
    state.counters["lines"] = p.buffer.lineCount();
    state.counters["typed"] = p.buffer.lineLength(lines / 2) - lengthBefore;
    state.counters["cols"] = g.visibleColumns;
    state.counters["rows"] = g.visibleRows;
}

void BM_KeyToRepaint10k(benchmark::State& state) { typeAndRepaint(state, 10000); }
BENCHMARK(BM_KeyToRepaint10k)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_KeyToRepaint100k(benchmark::State& state) { typeAndRepaint(state, 100000); }
BENCHMARK(BM_KeyToRepaint100k)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_Paste10MB(benchmark::State& state) {
    app();
    Pane p("first line\nlast line");
    for (auto _ : state) {
        state.PauseTiming();
        p.buffer.readBytes("first line\nlast line");
        p.buffer.undoRing().clear();
        p.pane.model().textReplaced();
        plat::setClipboardText(tenMegabytes());
        state.ResumeTiming();
        p.pane.runCommand(cmd::PASTE);
    }
    state.counters["lines"] = p.buffer.lineCount();
}
BENCHMARK(BM_Paste10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoAndRedoPaste10MB(benchmark::State& state) {
    app();
    Pane p("first line\nlast line");
    plat::setClipboardText(tenMegabytes());
    const bool redo = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.buffer.readBytes("first line\nlast line");
        p.buffer.undoRing().clear();
        p.pane.model().textReplaced();
        p.pane.runCommand(cmd::PASTE);
        if (redo) p.pane.runCommand(cmd::UNDO);
        state.ResumeTiming();
        p.pane.runCommand(redo ? cmd::REDO : cmd::UNDO);
    }
    state.counters["lines"] = p.buffer.lineCount();
}
BENCHMARK(BM_UndoAndRedoPaste10MB)->Arg(0)->Arg(1)->ArgNames({"redo"})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelectAllCopy10MB(benchmark::State& state) {
    app();
    std::string text = tenMegabytes();
    Pane p(text);
    for (auto _ : state) {
        p.pane.runCommand(cmd::SELECT_ALL);
        p.pane.runCommand(cmd::COPY);
    }
    state.counters["bytes"] = static_cast<double>(plat::clipboardText().size());
}
BENCHMARK(BM_SelectAllCopy10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
