#include "support/workload.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#ifndef PLEKO_BENCH_GENERATOR
#error "PLEKO_BENCH_GENERATOR names bench/gen_plk.py (bench/CMakeLists.txt)"
#endif

namespace bench {
namespace {

namespace fs = std::filesystem;

fs::path dataFile(const std::string& name) {
    if (const char* dir = std::getenv("PLEKO_BENCH_DATA")) {
        fs::path p = fs::path(dir) / name;
        if (fs::exists(p)) return p;
    }
    return {};
}

// Generates into a temporary name and renames it into place, so an interrupted run never leaves a
// short file that later runs would take for the workload. The file's name carries a hash of the
// arguments: a workload asked for with other arguments is a new file.
std::string generated(const std::string& name, const std::string& genArgs) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : genArgs) hash = (hash ^ c) * 16777619u;
    char tag[16];
    std::snprintf(tag, sizeof tag, "-%08x", hash);
    fs::path file(name);
    fs::path out = fs::temp_directory_path() / "pleko-bench" / (file.stem().string() + tag + file.extension().string());
    if (fs::exists(out)) return out.string();
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    fs::path part = out;
    part += ".part";
    std::string cmd = std::string("python3 '") + PLEKO_BENCH_GENERATOR + "' " + genArgs + " -o '" + part.string() +
                      "' >/dev/null";
    if (std::system(cmd.c_str()) != 0 || (fs::rename(part, out, ec), ec)) {
        std::fprintf(stderr, "could not generate %s with %s\n", out.c_str(), PLEKO_BENCH_GENERATOR);
        fs::remove(part, ec);
        return {};
    }
    return out.string();
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts the lines of a file through a small buffer on the stack: reading a big workload whole would
// leave tens of megabytes of freed heap behind, which later allocations reuse unseen by the peak-memory
// figures.
int64_t countFileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char buffer[64 << 10];
    int64_t lines = 0;
    char last = 0;
    bool any = false;
    bool pendingCr = false;
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (pendingCr && c != '\n') ++lines;  // a CR alone
            pendingCr = c == '\r';
            if (c == '\n') ++lines;
        }
        last = buffer[n - 1];
        any = true;
    }
    if (pendingCr) ++lines;
    if (!any) return 0;
    return last == '\n' || last == '\r' ? lines : lines + 1;
}

bool ready(benchmark::State& state, const std::string& what, int64_t lines, int64_t minLines) {
    if (lines >= minLines) return true;
    std::string message = lines == 0 ? "workload missing or empty: " + what
                                     : "workload too short: " + what + " has " + std::to_string(lines) +
                                           " lines, needs " + std::to_string(minLines);
    state.SkipWithError(message.c_str());
    return false;
}

}  // namespace

std::string workloadPath(const std::string& name, const std::string& genArgs) {
    fs::path p = dataFile(name);
    return p.empty() ? generated(name, genArgs) : p.string();
}

std::string workloadPathOr(const std::string& name, const std::string& fallbackName, const std::string& fallbackArgs) {
    fs::path p = dataFile(name);
    return p.empty() ? generated(fallbackName, fallbackArgs) : p.string();
}

std::string readWorkload(const std::string& name, const std::string& genArgs) {
    std::string path = workloadPath(name, genArgs);
    return path.empty() ? std::string() : readAll(path);
}

int64_t countLines(std::string_view bytes) {
    if (bytes.empty()) return 0;
    int64_t lines = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++lines;
    }
    char last = bytes.back();
    return last == '\n' || last == '\r' ? lines : lines + 1;
}

bool workloadReady(benchmark::State& state, const std::string& path, int64_t minLines) {
    static std::map<std::string, int64_t> counted;  // a workload is counted once per program run
    if (path.empty() || !fs::exists(path)) return ready(state, path.empty() ? "(not generated)" : path, 0, minLines);
    auto it = counted.find(path);
    if (it == counted.end()) it = counted.emplace(path, countFileLines(path)).first;
    return ready(state, path, it->second, minLines);
}

bool workloadBytesReady(benchmark::State& state, std::string_view bytes, int64_t minLines) {
    return ready(state, "the generated item", countLines(bytes), minLines);
}

int64_t processMemory(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n) return std::atoll(line.c_str() + n + 1) * 1024;
    return 0;
}

void resetPeakMemory() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

}  // namespace bench
