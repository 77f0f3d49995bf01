// Line buffer: load, one-line edits in the middle and save of the big workload (gen_plk.py --items 60000
// --lines 40, about 100 MB and 2.4 M lines), each next to a baseline measured in the same run:
//   load  <= 5 x (read the file and count lines with memchr); peak memory <= 2 x file size
//   insert/delete one line in the middle <= 50 us
//   write (formatting and write(), no fsync) <= 1.5 x one write() of the same bytes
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

#include "storage/line_buffer.h"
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

// The benchmarks need the whole big workload (edits in the middle of 2 million lines).
bool ready(benchmark::State& state) { return bench::workloadReady(state, workload(), 2000000); }

void BM_Baseline_ReadAndCountLines(benchmark::State& state) {
    if (ready(state)) bench::measureReadAndCountLines(state, workload(), fileSize());
}
BENCHMARK(BM_Baseline_ReadAndCountLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LineBuffer_ReadFile(benchmark::State& state) {
    if (!ready(state)) return;
    QString path = QString::fromStdString(workload());
    int64_t size = fileSize();
    // Peak memory of one read in a fresh child, before this process has read the file and kept freed
    // memory that a later read would reuse unseen: once, on the first call (the framework calls a
    // benchmark again with more iterations).
    static const double peakGrowth = static_cast<double>(bench::peakGrowthInChild([&path] {
        pleko::LineBuffer b;
        return b.readFile(path);
    }));
    if (peakGrowth < 0) return state.SkipWithError("read failed in the child");
    int lines = 0;
    for (auto _ : state) {
        auto b = std::make_unique<pleko::LineBuffer>();
        bool ok = b->readFile(path);
        state.PauseTiming();
        if (!ok) state.SkipWithError("read failed");
        lines = b->lineCount();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    state.counters["peak_growth_MB"] = peakGrowth / (1 << 20);
    state.counters["peak_x_file"] = peakGrowth / static_cast<double>(size);
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_LineBuffer_ReadFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One loaded buffer shared by the edit and write benchmarks.
pleko::LineBuffer& loaded() {
    static pleko::LineBuffer* b = [] {
        auto* buffer = new pleko::LineBuffer;
        buffer->readFile(QString::fromStdString(workload()));
        return buffer;
    }();
    return *b;
}

// Insert one line in the middle and delete it again; the gap stays where the edits are.
void BM_LineBuffer_InsertDeleteMiddleLine(benchmark::State& state) {
    if (!ready(state)) return;
    pleko::LineBuffer& b = loaded();
    int mid = b.lineCount() / 2;
    for (auto _ : state) {
        b.insertLine(mid, "inserted line of ordinary length\n");
        b.deleteLine(mid);
    }
    state.counters["lines"] = b.lineCount();
}
BENCHMARK(BM_LineBuffer_InsertDeleteMiddleLine)->Unit(benchmark::kMicrosecond);

// Typing Enter in the middle then joining again: split and join of a loaded line.
void BM_LineBuffer_SplitJoinMiddleLine(benchmark::State& state) {
    if (!ready(state)) return;
    pleko::LineBuffer& b = loaded();
    int mid = b.lineCount() / 2 + 7;
    for (auto _ : state) {
        b.insertText(3, mid, "\n");
        b.joinLines(mid, mid + 1);
    }
}
BENCHMARK(BM_LineBuffer_SplitJoinMiddleLine)->Unit(benchmark::kMicrosecond);

// The worst case of the gap: each edit far from the previous one (a third of the document apart).
void BM_LineBuffer_InsertDeleteAlternatingFar(benchmark::State& state) {
    if (!ready(state)) return;
    pleko::LineBuffer& b = loaded();
    int at[2] = {b.lineCount() / 3, 2 * b.lineCount() / 3};
    int k = 0;
    for (auto _ : state) {
        b.insertLine(at[k], "x\n");
        b.deleteLine(at[k]);
        k ^= 1;
    }
}
BENCHMARK(BM_LineBuffer_InsertDeleteAlternatingFar)->Unit(benchmark::kMicrosecond);

std::string outputPath() { return (fs::temp_directory_path() / "pleko-bench-line-buffer-out.plk").string(); }

void BM_Baseline_WriteOnce(benchmark::State& state) {
    if (!ready(state)) return;
    std::string bytes = loaded().toBytes();
    std::string path = outputPath();
    for (auto _ : state) bench::writeOnce(path, bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Baseline_WriteOnce)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Formatting alone (the sink only counts), to separate it from the system call.
void BM_LineBuffer_FormatOnly(benchmark::State& state) {
    if (!ready(state)) return;
    pleko::LineBuffer& b = loaded();
    int64_t written = 0;
    for (auto _ : state) {
        written = 0;
        b.writeTo([&](std::string_view bytes) {
            written += static_cast<int64_t>(bytes.size());
            benchmark::DoNotOptimize(bytes.data());
            return true;
        });
    }
    state.SetBytesProcessed(state.iterations() * written);
}
BENCHMARK(BM_LineBuffer_FormatOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LineBuffer_Write(benchmark::State& state) {
    if (!ready(state)) return;
    pleko::LineBuffer& b = loaded();
    std::string path = outputPath();
    int64_t written = 0;
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        written = 0;
        b.writeTo([&](std::string_view bytes) {
            size_t done = 0;
            for (ssize_t got; done < bytes.size() && (got = ::write(fd, bytes.data() + done, bytes.size() - done)) > 0;)
                done += static_cast<size_t>(got);
            written += static_cast<int64_t>(done);
            return done == bytes.size();
        });
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * written);
}
BENCHMARK(BM_LineBuffer_Write)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
