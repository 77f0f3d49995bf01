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

namespace {

namespace fs = std::filesystem;

// The workload: $PLEKO_BENCH_DATA/big.plk, else generated once into /tmp.
const std::string& workload() {
    static const std::string path = [] {
        if (const char* dir = std::getenv("PLEKO_BENCH_DATA")) {
            fs::path p = fs::path(dir) / "big.plk";
            if (fs::exists(p)) return p.string();
        }
        fs::path out = fs::temp_directory_path() / "pleko-bench" / "big.plk";
        if (!fs::exists(out)) {
            fs::create_directories(out.parent_path());
            fs::path here = fs::path(__FILE__).parent_path();
            std::string gen = (here / "../../shared/tools/gen_plk.py").string();
            if (!fs::exists(gen)) gen = (here / "gen_plk.py").string();
            std::string cmd = "python3 '" + gen + "' --items 60000 --lines 40 -o '" + out.string() + "'";
            if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not generate %s\n", out.c_str());
        }
        return out.string();
    }();
    return path;
}

int64_t fileSize() { return static_cast<int64_t>(fs::file_size(workload())); }

int64_t procBytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atoll(line.c_str() + n + 1) * 1024;
    return 0;
}

void resetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Opens path as the editor does up to the tree: read, recognise, resolve links, register records.
std::unique_ptr<pleko::Document> openAndRegister(const QString& path, int* items = nullptr) {
    auto doc = std::make_unique<pleko::Document>();
    if (!pleko::openDocumentFile(*doc, path)) return nullptr;
    pleko::LineBuffer& buffer = doc->documentBuffer();
    pleko::LineReader reader = [&buffer](int i) { return buffer.lineView(i); };
    pleko::ItemScan scan = pleko::scanItems(buffer.lineCount(), reader);
    pleko::resolveLinks(scan, reader);
    doc->resetNodes();
    for (size_t k = 0; k < scan.items.size(); ++k)
        doc->addNode(scan.items[k].first, scan.items[k].last, plat::TreeItem{k + 1});
    if (items) *items = static_cast<int>(scan.items.size());
    return doc;
}

void BM_Baseline_ReadAndMemchr(benchmark::State& state) {
    const std::string& path = workload();
    int64_t size = fileSize();
    int64_t lines = 0;
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        char* data = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
        int64_t done = 0;
        for (ssize_t got; done < size && (got = ::read(fd, data + done, static_cast<size_t>(size - done))) > 0;)
            done += got;
        ::close(fd);
        lines = 1;
        for (const char *p = data, *end = data + done; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));
             ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
        std::free(data);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_Baseline_ReadAndMemchr)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Document_Open(benchmark::State& state) {
    QString path = QString::fromStdString(workload());
    int64_t size = fileSize();
    double peakGrowth = 0;
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int64_t before = procBytes("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        auto doc = openAndRegister(path, &items);
        state.PauseTiming();
        if (!doc) state.SkipWithError("open failed");
        peakGrowth = static_cast<double>(procBytes("VmHWM:") - before);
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

// Select the middle item, add one line at its end, store it back (later items and links shift).
void BM_Document_StoreMiddleItem(benchmark::State& state) {
    pleko::Document& doc = opened();
    const int middle = doc.nodeCount() / 2;
    for (auto _ : state) {
        doc.loadNodeText(middle, true, true);
        pleko::LineBuffer& edit = doc.editBuffer();
        edit.insertText(0, edit.lineCount() - 1, "one more line of text\n");
        pleko::Document::StoreResult r = doc.storeNodeText(middle, pleko::StoreKind::TextIntoSource);
        benchmark::DoNotOptimize(r);
    }
    state.counters["lines"] = doc.documentBuffer().lineCount();
}
BENCHMARK(BM_Document_StoreMiddleItem)->Unit(benchmark::kMicrosecond);

// The same with undo recorded, as the tree pane stores.
void BM_Document_StoreMiddleItemWithUndo(benchmark::State& state) {
    pleko::Document& doc = opened();
    const int middle = doc.nodeCount() / 2 + 11;
    for (auto _ : state) {
        doc.loadNodeText(middle, true, true);
        pleko::LineBuffer& edit = doc.editBuffer();
        edit.insertText(0, edit.lineCount() - 1, "one more line of text\n");
        pleko::Document::StoreResult r = doc.storeNodeText(middle, pleko::StoreKind::TextIntoSource, nullptr, true);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Document_StoreMiddleItemWithUndo)->Unit(benchmark::kMicrosecond);

std::string outputPath() { return (fs::temp_directory_path() / "pleko-bench-document-out.plk").string(); }

void BM_Baseline_WriteOnce(benchmark::State& state) {
    std::string bytes = opened().documentBuffer().toBytes();
    std::string path = outputPath();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        size_t done = 0;
        for (ssize_t got; done < bytes.size() && (got = ::write(fd, bytes.data() + done, bytes.size() - done)) > 0;)
            done += static_cast<size_t>(got);
        ::close(fd);
    }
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
