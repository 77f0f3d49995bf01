// The running editor as a user meets it, targets:
//   start to the first painted main window, no file (the real program, spawned)            <= 0.5 s
//   start with big.plk to both panes painted, tree built and the first item's text shown   <= 1.5 s
//   peak memory of that start (the child's ru_maxrss)                                       <= 3x the file
//   peak memory of the start with links.plk                                                 <= 2x the file
//   Down key in the tree pane, item to item, each step painted (median)                     <= 10 ms
//
// Start-up: the built `pleko` runs with PLEKO_PROBE_FIRST_PAINT (app/first_paint_probe.h), a fresh
// PLEKO_HOME and QT_QPA_PLATFORM from $PLEKO_BENCH_CHILD_QPA (default "offscreen"). The time is from
// right before posix_spawn to the end of the paint that completed main window, tree pane and text pane
// (the probe's CLOCK_MONOTONIC stamp); the process CPU time is the whole run's, exit included.
// Down key: in this process, Application + EditorWorkspace as main() makes them (Qt services installed,
// a temporary PLEKO_HOME), the main window at 1200 x 800; each step is a QTest key click on the tree pane
// followed by the delivery of the posted events (the paints of what changed); wall and CPU time per step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/tree_ctrl.h"
#include "platform/core/user_folder.h"
#include "platform/qt/qt_services.h"
#include "shell/recent_files.h"
#include "shell/settings_file.h"
#include "shell/ui/application.h"
#include "shell/ui/document_session.h"
#include "shell/ui/document_window.h"
#include "shell/ui/editor_workspace.h"
#include "shell/ui/main_window.h"
#include "shell/ui/splash_window.h"
#include "support/bench_application.h"
#include "support/child_process.h"
#include "support/workload.h"
#include "textview/ui/pane_dialogs.h"
#include "textview/ui/text_pane.h"
#include "tree/ui/tree_pane.h"

#ifndef PLEKO_EXECUTABLE
#define PLEKO_EXECUTABLE ""
#endif

namespace {

namespace fs = std::filesystem;
using namespace pleko;

constexpr int START_RUNS = 5;
// Steps of each Down-key benchmark: $PLEKO_BENCH_GUI_STEPS when set (longer runs for a profiler), else 300.
int steps() {
    const char* n = std::getenv("PLEKO_BENCH_GUI_STEPS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 300;
}
constexpr char BIG_ARGS[] = "--items 60000 --lines 40";
constexpr char LINKS_ARGS[] = "--items 60000 --lines 40 --links 0.2";

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// ---------------------------------------------------------------------------------------------------
// Start-up of the real program

std::string executable() {
    if (const char* e = std::getenv("PLEKO_BENCH_EXECUTABLE"); e && *e) return e;
    return PLEKO_EXECUTABLE;
}

void measureStart(benchmark::State& state, const std::string& file) {
    if (!file.empty() && !bench::workloadReady(state, file, 2000000)) return;
    const std::string exe = executable();
    if (exe.empty() || !fs::exists(exe)) {
        state.SkipWithError("the pleko executable was not found (set PLEKO_BENCH_EXECUTABLE)");
        return;
    }
    const char* qpa = std::getenv("PLEKO_BENCH_CHILD_QPA");
    const std::string platform = qpa && *qpa ? qpa : "offscreen";
    std::vector<double> paint, sinceStart, sinceMain, execToMain, cpu, wall, rss;
    double treeRows = 0, textLines = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        const std::string probe = home.filePath("first-paint.txt").toStdString();
        std::vector<std::string> argv{exe};
        if (!file.empty()) argv.push_back(file);
        bench::resetPeakMemory();  // the child's ru_maxrss includes this process's peak mark before the exec
        const bench::ChildResult r =
            bench::runChild(argv,
                            {{"QT_QPA_PLATFORM", platform},
                             {"PLEKO_HOME", home.filePath("home").toStdString()},
                             {"PLEKO_PROBE_FIRST_PAINT", probe}},
                            60000);
        const auto values = bench::readKeyValues(probe);
        const double stamp = bench::numberOf(values, "monotonic_ns");
        if (r.exitCode != 0 || stamp <= 0) {
            state.SkipWithError(r.timedOut ? "the program did not paint within 60 s" : "no first paint written");
            return;
        }
        const double ms = (stamp - static_cast<double>(r.spawnMonotonicNs)) / 1e6;
        state.SetIterationTime(ms / 1e3);
        paint.push_back(ms);
        sinceStart.push_back(bench::numberOf(values, "since_start_ms"));
        sinceMain.push_back(bench::numberOf(values, "since_main_ms"));
        execToMain.push_back(bench::numberOf(values, "exec_to_main_ms"));
        cpu.push_back(r.userMs + r.systemMs);
        wall.push_back(r.wallMs);
        rss.push_back(static_cast<double>(r.maxRssKb) * 1024);
        treeRows = bench::numberOf(values, "tree_rows");
        textLines = bench::numberOf(values, "text_lines");
    }
    state.counters["paint ms (median)"] = median(paint);
    state.counters["paint ms (max)"] = paint.empty() ? 0 : *std::max_element(paint.begin(), paint.end());
    state.counters["since start ms"] = median(sinceStart);
    state.counters["since main ms"] = median(sinceMain);
    state.counters["exec to main ms"] = median(execToMain);
    state.counters["run CPU ms"] = median(cpu);
    state.counters["run wall ms"] = median(wall);
    state.counters["peak MB"] = median(rss) / 1e6;
    state.counters["tree rows"] = treeRows;
    state.counters["text lines"] = textLines;
    if (!file.empty()) {
        const double size = static_cast<double>(fs::file_size(file));
        state.counters["file MB"] = size / 1e6;
        state.counters["peak / file"] = median(rss) / size;
    }
}

void BM_StartEmpty(benchmark::State& state) { measureStart(state, {}); }
BENCHMARK(BM_StartEmpty)->Iterations(START_RUNS)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartBigFile(benchmark::State& state) { measureStart(state, bench::workloadPath("big.plk", BIG_ARGS)); }
BENCHMARK(BM_StartBigFile)->Iterations(START_RUNS)->UseManualTime()->Unit(benchmark::kMillisecond);

// The links workload: peak memory of the editor opening it <= 2 x the file.
void BM_StartLinksFile(benchmark::State& state) { measureStart(state, bench::workloadPath("links.plk", LINKS_ARGS)); }
BENCHMARK(BM_StartLinksFile)->Iterations(START_RUNS)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------------
// Down key through the widgets

// Counts the paint events of the watched widgets and the height of the painted part (bounding rectangles).
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++counts[watched];
            heights[watched] += static_cast<QPaintEvent*>(event)->region().boundingRect().height();
        }
        return false;
    }
    void clear() {
        counts.clear();
        heights.clear();
    }
    std::map<QObject*, int> counts;
    std::map<QObject*, int> heights;
};

// One running editor for every Down-key benchmark; the workloads open as tabs.
struct Editor {
    Editor() {
        bench::application();
        qputenv("PLEKO_HOME", home().path().toLocal8Bit());
        plat::QtPrompt& prompt = plat::installQtServices();
        Application::registerDialogs(prompt);
        registerPaneDialogs(prompt);
        app = std::make_unique<Application>(settingsFilePath(), plat::userDir());
        workspace = std::make_unique<EditorWorkspace>(*app);
        started = app->start({});
        if (!started) return;
        MainWindow* window = app->mainWindow();
        if (SplashWindow* splash = window->splash()) splash->close();
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
    }
    static QTemporaryDir& home() {
        static QTemporaryDir dir;
        return dir;
    }
    std::unique_ptr<Application> app;
    std::unique_ptr<EditorWorkspace> workspace;
    bool started = false;
};

// Made on first use and kept for the following benchmarks. The windows are left to the process end (Qt's
// thread data is gone before static objects are destroyed); the temporary home is removed then.
Editor& editor() {
    static Editor* e = new Editor;
    return *e;
}

// Delivers what the key posted (the update requests paint the changed parts of the window).
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void measureDown(benchmark::State& state, const std::string& file, bool fromMiddle) {
    if (!bench::workloadReady(state, file, 2000000)) return;
    Editor& e = editor();
    if (!e.started || !e.workspace->openPath(QString::fromStdString(file))) {
        state.SkipWithError("the editor could not open the workload");
        return;
    }
    DocumentSession* session = e.workspace->activeSession();
    TreePane* tree = session->treePane();
    TextPane* text = session->textPane();
    plat::TreeCtrl& ctrl = tree->treeCtrl();
    plat::TreeItem first = fromMiddle ? ctrl.itemAtRow(ctrl.shownRowCount() / 2) : ctrl.rootItem();
    ctrl.selectItem(first, plat::TreeCause::Mouse);
    ctrl.ensureVisible(first);
    tree->setFocus();
    settle();
    QWidget* treeViewport = tree->viewport();
    PaintCounter counter;
    treeViewport->installEventFilter(&counter);
    text->installEventFilter(&counter);

    std::vector<double> wall, cpu, still, stillTreePainted;
    int moved = 0, treePainted = 0, textPainted = 0;
    for (auto _ : state) {
        const plat::TreeItem before = ctrl.selectedItem();
        const int top = ctrl.scrollTop();
        counter.clear();
        const double c0 = cpuMs();
        const long long t0 = bench::monotonicNs();
        QTest::keyClick(tree, Qt::Key_Down);
        settle();
        const double ms = static_cast<double>(bench::monotonicNs() - t0) / 1e6;
        cpu.push_back(cpuMs() - c0);
        state.SetIterationTime(ms / 1e3);
        wall.push_back(ms);
        if (ctrl.scrollTop() == top) {
            still.push_back(ms);
            stillTreePainted.push_back(static_cast<double>(counter.heights[treeViewport]) / treeViewport->height());
        }
        moved += ctrl.selectedItem() != before;
        treePainted += counter.counts[treeViewport] > 0;
        textPainted += counter.counts[text] > 0;
    }
    treeViewport->removeEventFilter(&counter);
    text->removeEventFilter(&counter);
    state.counters["median ms"] = median(wall);
    state.counters["p90 ms"] = percentile(wall, 0.9);
    state.counters["max ms"] = wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end());
    state.counters["CPU median ms"] = median(cpu);
    state.counters["CPU p90 ms"] = percentile(cpu, 0.9);
    state.counters["moved"] = moved;
    state.counters["steps not scrolled"] = static_cast<double>(still.size());
    state.counters["not scrolled median ms"] = median(still);
    // The part of the tree pane's height painted on a step that did not scroll (1 = all of it).
    state.counters["not scrolled tree painted"] = median(stillTreePainted);
    state.counters["tree painted"] = treePainted;
    state.counters["text painted"] = textPainted;
    state.counters["rows shown"] = ctrl.visibleCount();
    state.counters["start row"] = ctrl.visibleRow(first);
}

void BM_DownBigTop(benchmark::State& state) { measureDown(state, bench::workloadPath("big.plk", BIG_ARGS), false); }
void BM_DownBigMiddle(benchmark::State& state) {
    measureDown(state, bench::workloadPath("big.plk", BIG_ARGS), true);
}
void BM_DownLinksTop(benchmark::State& state) {
    measureDown(state, bench::workloadPath("links.plk", LINKS_ARGS), false);
}
void BM_DownLinksMiddle(benchmark::State& state) {
    measureDown(state, bench::workloadPath("links.plk", LINKS_ARGS), true);
}
BENCHMARK(BM_DownBigTop)->Iterations(steps())->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownBigMiddle)->Iterations(steps())->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownLinksTop)->Iterations(steps())->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownLinksMiddle)->Iterations(steps())->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
