// Document: open, store an item in the middle and save the big workload (gen_plk.py --items 60000
// --lines 40, about 100 MB), each next to a baseline measured in the same run:
//   open (read + items recognised and registered) <= 5 x (read the file and memchr its lines)
//   peak memory after open <= 2 x file size
//   select an item in the middle, add one line, store it back <= 2 ms
//   save through the safe writer without fsync <= 1.5 x one write() of the same bytes
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/files/document_file.h"
#include "document/item_recogniser.h"
#include "document/links/link_scan.h"
#include "platform/core/safe_writer.h"
#include "support/baselines.h"
#include "support/child_process.h"
#include "support/workload.h"

namespace {

namespace fs = std::filesystem;

const std::string& workload() {
    static const std::string path = bench::workloadPath("big.plk", "--items 60000 --lines 40");
    return path;
}

int64_t fileSize() { return static_cast<int64_t>(fs::file_size(workload())); }

// The benchmarks need the whole big workload (an item in the middle, 60,000 items).
bool ready(benchmark::State& state) { return bench::workloadReady(state, workload(), 2000000); }


// Opens path as the editor does up to the tree: read, recognise, resolve links, register records.
std::unique_ptr<pleko::Document> openAndRegister(const QString& path, int* items = nullptr) {
    auto doc = std::make_unique<pleko::Document>();
    if (!pleko::openDocumentFile(*doc, path)) return nullptr;
    pleko::LineBuffer& buffer = doc->documentBuffer();
    pleko::LineReader reader = [&buffer](int i) { return buffer.lineView(i); };
    pleko::ItemScan scan = pleko::scanItems(buffer.lineCount(), reader);
    pleko::resolveLinks(scan, reader);
    doc->resetItems();
    for (size_t k = 0; k < scan.items.size(); ++k)
        doc->addItem(scan.items[k].first, scan.items[k].last, plat::TreeItem{k + 1});
    if (items) *items = static_cast<int>(scan.items.size());
    return doc;
}

// ---------------------------------------------------------------------------------------------------
// The headless check of the links workload as a user runs it: `pleko --check links.plk` in a fresh
// process against `wc -l links.plk` (the floor of reading the file and finding its lines), runs
// alternated, file in the page cache. Targets: run time <= 12 x wc -l, peak memory <= 1.6 x the file.

#ifndef PLEKO_EXECUTABLE
#define PLEKO_EXECUTABLE ""
#endif

const std::string& linksWorkload() {
    static const std::string path = bench::workloadPath("links.plk", "--items 60000 --lines 40 --links 0.2");
    return path;
}

std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t at = 0; at <= dirs.size();) {
        size_t colon = dirs.find(':', at);
        if (colon == std::string::npos) colon = dirs.size();
        fs::path candidate = fs::path(dirs.substr(at, colon - at)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        at = colon + 1;
    }
    return {};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_CheckCommandAgainstWc(benchmark::State& state) {
    const std::string file = linksWorkload();
    if (!bench::workloadReady(state, file, 2000000)) return;
    const char* e = std::getenv("PLEKO_BENCH_EXECUTABLE");
    const std::string pleko = e && *e ? e : PLEKO_EXECUTABLE;
    const std::string wc = onPath("wc");
    if (pleko.empty() || !fs::exists(pleko)) return state.SkipWithError("the pleko executable was not found");
    if (wc.empty()) return state.SkipWithError("wc is not on PATH");
    bench::readAndCountLines(file, static_cast<int64_t>(fs::file_size(file)));  // into the page cache
    std::vector<double> checkMs, checkCpuMs, wcMs, peak;
    for (auto _ : state) {
        // A spawned child's peak memory (ru_maxrss) includes this process's peak mark from before the
        // exec: reset it, and run this benchmark first, while this process holds little.
        bench::resetPeakMemory();
        const bench::ChildResult w = bench::runChild({wc, "-l", file}, {}, 60000);
        bench::resetPeakMemory();
        const bench::ChildResult c = bench::runChild({pleko, "--check", file}, {{"QT_QPA_PLATFORM", "offscreen"}}, 60000);
        if (w.exitCode != 0 || c.exitCode != 0) return state.SkipWithError("wc -l or pleko --check failed");
        wcMs.push_back(w.wallMs);
        checkMs.push_back(c.wallMs);
        checkCpuMs.push_back(c.userMs + c.systemMs);
        peak.push_back(static_cast<double>(c.maxRssKb) * 1024);
        state.SetIterationTime(c.wallMs / 1e3);
    }
    const double size = static_cast<double>(fs::file_size(file));
    state.counters["check ms"] = median(checkMs);
    state.counters["check CPU ms"] = median(checkCpuMs);
    state.counters["wc -l ms"] = median(wcMs);
    state.counters["check / wc"] = median(checkMs) / median(wcMs);
    state.counters["peak MB"] = median(peak) / 1e6;
    state.counters["peak / file"] = median(peak) / size;
}
BENCHMARK(BM_CheckCommandAgainstWc)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Baseline_ReadAndMemchr(benchmark::State& state) {
    if (ready(state)) bench::measureReadAndCountLines(state, workload(), fileSize());
}
BENCHMARK(BM_Baseline_ReadAndMemchr)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Document_Open(benchmark::State& state) {
    if (!ready(state)) return;
    QString path = QString::fromStdString(workload());
    int64_t size = fileSize();
    // Peak memory of one open in a fresh child, before this process has opened the file and kept freed
    // memory that a later open would reuse unseen: once, on the first call (the framework calls a
    // benchmark again with more iterations).
    static const double peakGrowth = static_cast<double>(bench::peakGrowthInChild([&path] { return openAndRegister(path) != nullptr; }));
    if (peakGrowth < 0) return state.SkipWithError("open failed in the child");
    int items = 0;
    for (auto _ : state) {
        auto doc = openAndRegister(path, &items);
        state.PauseTiming();
        if (!doc) state.SkipWithError("open failed");
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    state.counters["peak_x_file"] = peakGrowth / static_cast<double>(size);
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_Document_Open)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One opened document shared by the store and save benchmarks.
pleko::Document& opened() {
    static pleko::Document* doc = openAndRegister(QString::fromStdString(workload())).release();
    return *doc;
}

// One line more, then one line less on the next call, so the item keeps its size however many
// iterations the benchmark library chooses (a growing item made the figure depend on the count).
void editOneLine(pleko::LineBuffer& edit) {
    if (edit.lineContent(1) == "one more line of text") edit.deleteText(0, 1, 0, 2);
    else edit.insertLine(1, "one more line of text\n");
}

// Select the middle item, add or remove one line, store it back (later items and links shift).
void BM_Document_StoreMiddleItem(benchmark::State& state) {
    if (!ready(state)) return;
    pleko::Document& doc = opened();
    const int middle = doc.itemCount() / 2;
    for (auto _ : state) {
        doc.loadItemText(middle, true, true);
        pleko::LineBuffer& edit = doc.editBuffer();
        editOneLine(edit);
        pleko::Document::StoreResult r = doc.storeItemText(middle, pleko::StoreKind::TextIntoSource);
        benchmark::DoNotOptimize(r);
    }
    state.counters["lines"] = doc.documentBuffer().lineCount();
}
BENCHMARK(BM_Document_StoreMiddleItem)->Unit(benchmark::kMicrosecond);

// The same with undo recorded, as the tree pane stores.
void BM_Document_StoreMiddleItemWithUndo(benchmark::State& state) {
    if (!ready(state)) return;
    pleko::Document& doc = opened();
    const int middle = doc.itemCount() / 2 + 11;
    for (auto _ : state) {
        doc.loadItemText(middle, true, true);
        pleko::LineBuffer& edit = doc.editBuffer();
        editOneLine(edit);
        pleko::Document::StoreResult r = doc.storeItemText(middle, pleko::StoreKind::TextIntoSource, nullptr, true);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Document_StoreMiddleItemWithUndo)->Unit(benchmark::kMicrosecond);

std::string outputPath() { return (fs::temp_directory_path() / "pleko-bench-document-out.plk").string(); }

void BM_Baseline_WriteOnce(benchmark::State& state) {
    if (!ready(state)) return;
    std::string bytes = opened().documentBuffer().toBytes();
    std::string path = outputPath();
    for (auto _ : state) bench::writeOnce(path, bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Baseline_WriteOnce)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The safe writer's steps, with fsync left out (the baseline does not sync either).
class NoSync : public plat::FileSystemOps {
public:
    int fsync(int) override { return 0; }
};

void BM_Document_SaveNoFsync(benchmark::State& state) {
    if (!ready(state)) return;
    pleko::Document& doc = opened();
    QString path = QString::fromStdString(outputPath());
    NoSync ops;
    plat::ScopedFileSystemOps guard(ops);
    for (auto _ : state) {
        if (!pleko::writeDocumentCopy(doc, path)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(outputPath())));
}
BENCHMARK(BM_Document_SaveNoFsync)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
