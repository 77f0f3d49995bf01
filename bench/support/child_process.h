#pragma once
// Runs a program as a child process for the benchmarks that measure the real executable: spawned with
// extra environment entries, reaped with wait4() for its CPU time and peak memory.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct ChildResult {
    int exitCode = -1;            // -1 when it did not exit normally (signal, timeout, spawn failure)
    bool timedOut = false;        // killed after the timeout
    long long spawnMonotonicNs = 0;  // CLOCK_MONOTONIC right before the spawn
    double wallMs = 0;            // spawn to reaped
    double userMs = 0;            // the child's CPU time (ru_utime, ru_stime)
    double systemMs = 0;
    long maxRssKb = 0;            // the child's peak resident memory (ru_maxrss)
};

// CLOCK_MONOTONIC now, in nanoseconds.
long long monotonicNs();

// Runs argv[0] (a path) with the current environment plus `env` (entries replace ones of the same name)
// and waits for it; after timeoutMs it is killed.
ChildResult runChild(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& env, int timeoutMs);

// Runs work() in a forked child and returns how far the child's peak resident memory rose above its
// resident memory before work(), in bytes; -1 when work() failed or the child did not report. Call it
// before this process has allocated and freed memory of the same kind: the child starts with the
// parent's heap, and memory the parent freed but kept would be reused without being counted.
int64_t peakGrowthInChild(const std::function<bool()>& work);

// The "key=value" lines of a file; empty when it cannot be read.
std::vector<std::pair<std::string, std::string>> readKeyValues(const std::string& path);

// The value of key in the list, as a number; fallback when missing.
double numberOf(const std::vector<std::pair<std::string, std::string>>& values, const std::string& key,
                double fallback = -1);

}  // namespace bench
