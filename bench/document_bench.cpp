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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/document_file.h"
#include "document/item_recogniser.h"
#include "document/link_scan.h"
#include "platform/core/safe_writer.h"
#include "support/baselines.h"
#include "support/workload.h"

namespace {

namespace fs = std::filesystem;

const std::string& workload() {
    static const std::string path = bench::workloadPath("big.plk", "--items 60000 --lines 40");
    return path;
}

int64_t fileSize() { return static_cast<int64_t>(fs::file_size(workload())); }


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

void BM_Baseline_ReadAndMemchr(benchmark::State& state) { bench::measureReadAndCountLines(state, workload(), fileSize()); }
BENCHMARK(BM_Baseline_ReadAndMemchr)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Document_Open(benchmark::State& state) {
    QString path = QString::fromStdString(workload());
    int64_t size = fileSize();
    double peakGrowth = 0;
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int64_t before = bench::processMemory("VmRSS:");
        bench::resetPeakMemory();
        state.ResumeTiming();
        auto doc = openAndRegister(path, &items);
        state.PauseTiming();
        if (!doc) state.SkipWithError("open failed");
        peakGrowth = static_cast<double>(bench::processMemory("VmHWM:") - before);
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
