#pragma once
// Benchmark workloads made by bench/gen_plk.py. A file named `name` in $PLEKO_BENCH_DATA (scripts/bench
// generates them there) is used when present; otherwise the file is generated once into
// <temp>/pleko-bench/<name> with the given gen_plk.py arguments.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

// The workload's path (generated on first use when needed; empty when it could not be made).
std::string workloadPath(const std::string& name, const std::string& genArgs);

// As workloadPath, but a missing $PLEKO_BENCH_DATA/<name> falls back to a smaller generated file
// (`fallbackName` generated with `fallbackArgs`), for benchmarks that need not run on the big one.
std::string workloadPathOr(const std::string& name, const std::string& fallbackName, const std::string& fallbackArgs);

// The workload's bytes (empty when it could not be made).
std::string readWorkload(const std::string& name, const std::string& genArgs);

// Lines of a text: line ends (LF or a CR not before LF) plus one for text after the last.
int64_t countLines(std::string_view bytes);

// True when the workload holds at least minLines lines. Otherwise stops the benchmark with
// SkipWithError naming what is missing, so an empty or short workload is never timed: call it before
// the timing loop and return when it is false.
bool workloadReady(benchmark::State& state, const std::string& path, int64_t minLines);
bool workloadBytesReady(benchmark::State& state, std::string_view bytes, int64_t minLines);

// Resident memory from /proc/self/status: key "VmRSS" (now) or "VmHWM" (peak), in bytes.
int64_t processMemory(const char* key);

// Resets the peak-memory mark so the next VmHWM reading covers only what follows.
void resetPeakMemory();

}  // namespace bench
