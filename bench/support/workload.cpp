#include "support/workload.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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

std::string generated(const std::string& name, const std::string& genArgs) {
    fs::path out = fs::temp_directory_path() / "pleko-bench" / name;
    if (!fs::exists(out)) {
        fs::create_directories(out.parent_path());
        fs::path benchFolder = fs::path(__FILE__).parent_path().parent_path();
        std::string gen = (benchFolder / "../../shared/tools/gen_plk.py").string();
        if (!fs::exists(gen)) gen = (benchFolder / "gen_plk.py").string();
        std::string cmd = "python3 '" + gen + "' " + genArgs + " -o '" + out.string() + "' >/dev/null";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not generate %s\n", out.c_str());
    }
    return out.string();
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
    std::ifstream in(workloadPath(name, genArgs), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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
