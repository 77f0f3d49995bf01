/*
 * Provides the baselines the line buffer benchmarks are compared against. readAndCountLines reads
 * a whole file into one block and counts lines with memchr, allocating the block the way the line
 * buffer does so both pay the same page faults. writeOnce writes a byte string with one write
 * loop.
 */
#include "support/baselines.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

// The block as the line buffer allocates a file's: 2 MB aligned and advised for transparent huge pages
// when it spans several of them, so both pay the same page faults.
char* allocateLikeTheLineBuffer(size_t size) {
    constexpr size_t HUGE_PAGE = size_t{2} << 20;
    // Files under two huge pages get plain malloc; the minimum of one byte keeps a zero size from
    // getting a null pointer.
    if (size < 2 * HUGE_PAGE) return static_cast<char*>(std::malloc(std::max<size_t>(size, 1)));
    void* p = nullptr;
    if (posix_memalign(&p, HUGE_PAGE, size) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(p, size, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(p);
}

}  // namespace

int64_t readAndCountLines(const std::string& path, int64_t size) {
    int fd = ::open(path.c_str(), O_RDONLY);
    char* data = allocateLikeTheLineBuffer(static_cast<size_t>(size));
    int64_t done = 0;
    // Reading stops at size, at end of file or on error, so done counts only bytes actually read.
    for (ssize_t got; data && done < size && (got = ::read(fd, data + done, static_cast<size_t>(size - done))) > 0;)
        done += got;
    ::close(fd);
    // The count is newlines plus one, so "a\nb" gives 2 and an empty file gives 1.
    int64_t lines = 1;
    for (const char *p = data, *end = data + done;
         p && (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))); ++p)
        ++lines;
    std::free(data);
    return lines;
}

void measureReadAndCountLines(benchmark::State& state, const std::string& path, int64_t size) {
    int64_t lines = 0;
    for (auto _ : state) {
        lines = readAndCountLines(path, size);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * size);
}

void writeOnce(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    // A partial write resumes at done; an error or zero return ends the loop silently.
    for (ssize_t got; done < bytes.size() && (got = ::write(fd, bytes.data() + done, bytes.size() - done)) > 0;)
        done += static_cast<size_t>(got);
    ::close(fd);
}

}  // namespace bench
