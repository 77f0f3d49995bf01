#pragma once
// The baselines the file benchmarks are measured against, in the same run: the plain system calls.
#include <cstdint>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

namespace bench {

// Reads the file whole with read() into a block allocated as the line buffer allocates a file's (2 MB
// aligned, advised for huge pages) and counts its LF bytes with memchr; returns the line count.
int64_t readAndCountLines(const std::string& path, int64_t size);

// The read baseline as a benchmark body: reads the file once per iteration, reports lines and bytes.
void measureReadAndCountLines(benchmark::State& state, const std::string& path, int64_t size);

// Writes the bytes to the path with one open(O_TRUNC) and write() (no fsync).
void writeOnce(const std::string& path, std::string_view bytes);

}  // namespace bench
