#pragma once
// Benchmark workloads made by gen_plk.py. A file named `name` in $PLEKO_BENCH_DATA (scripts/bench
// generates them there) is used when present; otherwise the file is generated once into
// <temp>/pleko-bench/<name> with the given gen_plk.py arguments.
#include <cstdint>
#include <string>

namespace bench {

// The workload's path (generated on first use when needed).
std::string workloadPath(const std::string& name, const std::string& genArgs);

// As workloadPath, but a missing $PLEKO_BENCH_DATA/<name> falls back to a smaller generated file
// (`fallbackName` generated with `fallbackArgs`), for benchmarks that need not run on the big one.
std::string workloadPathOr(const std::string& name, const std::string& fallbackName, const std::string& fallbackArgs);

// The workload's bytes.
std::string readWorkload(const std::string& name, const std::string& genArgs);

// Resident memory from /proc/self/status: key "VmRSS" (now) or "VmHWM" (peak), in bytes.
int64_t processMemory(const char* key);

// Resets the peak-memory mark so the next VmHWM reading covers only what follows.
void resetPeakMemory();

}  // namespace bench
