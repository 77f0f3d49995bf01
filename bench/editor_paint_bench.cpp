// Painting the text pane with the real font ("ＭＳ ゴシック", drawn with IPAGothic, 18 px): a full screen of
// 200 columns x 60 rows, wrapping at the window edge, into an offscreen image. Target:
//   full repaint of the display list (fills, glyph runs, marks, gutter, ruler)            <= 8 ms
// and, for the record, the whole refresh (layout, cells, display list) followed by the paint, and a page
// down with its paint. After the first screen every glyph comes from the cache: the repaint counts the
// cache misses per iteration (0 = no text laid out).
// Text: gen_plk.py --items 1 --lines 100000 --seed 128 ($PLEKO_BENCH_DATA/editor_item.plk, else generated
// once into /tmp), lines joined with tabs so that every row is full.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "editor/ui/editor_view.h"
#include "storage/line_buffer.h"
#include "support/bench_application.h"
#include "support/workload.h"

namespace {

namespace fs = std::filesystem;
using namespace pleko;

constexpr int ROWS = 60;
constexpr int COLUMNS = 200;

QApplication& app() { return bench::application(); }

std::string itemBytes() { return bench::readWorkload("editor_item.plk", "--items 1 --lines 100000 --seed 128"); }

// The generated item has about 27,000 lines (1 MB); anything much shorter is not the workload described.
bool itemReady(benchmark::State& state) { return bench::workloadBytesReady(state, itemBytes(), 20000); }

// Lines of at least 420 bytes made of the item's lines joined by tabs: every display row is full.
std::string screenText(int lines) {
    const std::string item = itemBytes();
    std::string out;
    size_t at = 0;
    for (int i = 0; i < lines && !item.empty(); ++i) {
        std::string line;
        while (line.size() < 420) {
            size_t nl = item.find('\n', at);
            if (nl == std::string::npos) {
                at = 0;
                nl = item.find('\n', at);
                if (nl == std::string::npos) break;
            }
            std::string piece = item.substr(at, nl - at);
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
            if (!line.empty()) line += '\t';
            line += piece;
            at = nl + 1;
        }
        out += line;
        out += '\n';
    }
    return out;
}

struct Pane {
    LineBuffer buffer;
    EditorView view;

    Pane() {
        buffer.readBytes(screenText(2000));
        view.model().setTextFont(defaultTextFont());
        LayoutSettings s;
        s.wrapAtEdge = true;
        view.model().setLayoutSettings(s);
        view.model().setBuffer(&buffer);
        // Size the pane so that exactly COLUMNS x ROWS cells fit beside the vertical bar.
        view.resize(400, 400);
        view.refresh();
        const ViewGeometry& g = view.model().layout().geometry();
        const int bar = view.verticalBar()->isHidden() ? 0 : view.verticalBar()->width();
        view.resize(g.gutter + COLUMNS * g.cw + RIGHT_MARGIN + bar, g.top + ROWS * g.rowHeight);
        view.refresh();
    }
    bool fits() const {
        const ViewGeometry& g = view.model().layout().geometry();
        return g.visibleColumns == COLUMNS && g.visibleRows == ROWS;
    }
};

Pane& pane() {
    app();
    static Pane* p = new Pane;
    return *p;
}

void BM_PaintFullScreen(benchmark::State& state) {
    if (!itemReady(state)) return;
    Pane& p = pane();
    if (!p.fits()) return state.SkipWithError("the pane is not 200 x 60 cells");
    const DisplayList& list = p.view.displayList();
    QImage image(list.clientWidth, list.clientHeight, QImage::Format_RGB32);
    {
        QPainter warm(&image);
        p.view.painter().paint(warm, list);
    }
    const int64_t misses = p.view.painter().glyphs().misses();
    for (auto _ : state) {
        QPainter painter(&image);
        p.view.painter().paint(painter, list);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["glyph_misses"] = static_cast<double>(p.view.painter().glyphs().misses() - misses);
    state.counters["glyphs"] = [&] {
        size_t n = 0;
        for (const DisplayRow& r : list.rows) n += r.glyphs.size();
        return static_cast<double>(n);
    }();
}
BENCHMARK(BM_PaintFullScreen)->Unit(benchmark::kMillisecond);

void BM_RefreshAndPaint(benchmark::State& state) {
    if (!itemReady(state)) return;
    Pane& p = pane();
    for (auto _ : state) {
        p.view.refresh();
        const QImage image = p.view.renderImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RefreshAndPaint)->Unit(benchmark::kMillisecond);

void BM_PageDownAndPaint(benchmark::State& state) {
    if (!itemReady(state)) return;
    Pane& p = pane();
    QScrollBar* bar = p.view.verticalBar();
    for (auto _ : state) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        if (bar->value() >= bar->maximum()) bar->triggerAction(QAbstractSlider::SliderToMinimum);
        const QImage image = p.view.renderImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PageDownAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
