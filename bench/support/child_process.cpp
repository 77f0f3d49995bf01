/*
 * Runs benchmark child processes, measures a forked child's peak memory growth, and reads
 * key=value result files. runChild builds an environment from environ, letting the given entries
 * replace same-named ones, spawns argv[0] by path, and polls wait4 so it can enforce the timeout
 * and still collect the child's rusage. peakGrowthInChild forks, resets the child's peak mark,
 * runs work there and sends the growth back through a pipe as one int64_t.
 */
#include "support/child_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

extern char** environ;

namespace bench {
namespace {

// Converts a timeval to milliseconds, e.g. 2 s and 500 us give 2000.5.
double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

}  // namespace

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

ChildResult runChild(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& env, int timeoutMs) {
    ChildResult result;
    std::vector<std::string> entries;
    // An inherited entry is dropped only when it starts with a requested name directly followed by
    // '=', so a requested PATH replaces "PATH=…" but keeps "PATHX=…".
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto& [name, value] : env)
            if (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=') replaced = true;
        if (!replaced) entries.emplace_back(*e);
    }
    for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
    std::vector<char*> envp, args;
    for (auto& s : entries) envp.push_back(s.data());
    envp.push_back(nullptr);
    // posix_spawn takes non-const char pointers, so argv is copied into strings that stay alive
    // until the spawn.
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy) args.push_back(s.data());
    args.push_back(nullptr);

    pid_t pid = 0;
    result.spawnMonotonicNs = monotonicNs();
    // On spawn failure the result keeps exitCode -1 and wallMs 0.
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return result;
    int status = 0;
    rusage usage{};
    // WNOHANG polling every millisecond lets the loop check the timeout; after SIGKILL it keeps
    // polling until the child is reaped, and timedOut keeps the kill to one.
    for (;;) {
        const pid_t got = wait4(pid, &status, WNOHANG, &usage);
        if (got == pid) break;
        if (got < 0 && errno != EINTR) return result;
        // Elapsed time is truncated to whole milliseconds, so with timeoutMs 5000 the kill comes
        // once 5001 ms have passed.
        if ((monotonicNs() - result.spawnMonotonicNs) / 1000000 > timeoutMs && !result.timedOut) {
            result.timedOut = true;
            kill(pid, SIGKILL);
        }
        usleep(1000);
    }
    result.wallMs = static_cast<double>(monotonicNs() - result.spawnMonotonicNs) / 1e6;
    // A killed or signalled child leaves exitCode at -1.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.userMs = ms(usage.ru_utime);
    result.systemMs = ms(usage.ru_stime);
    result.maxRssKb = usage.ru_maxrss;
    return result;
}

namespace {

// "VmRSS:" or "VmHWM:" of /proc/self/status in bytes, read without allocating much.
int64_t statusBytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atoll(line.c_str() + n) * 1024;
    return -1;
}

}  // namespace

int64_t peakGrowthInChild(const std::function<bool()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        close(fds[0]);
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {  // the peak mark starts at the RSS now
            std::fputs("5", f);
            std::fclose(f);
        }
        const int64_t before = statusBytes("VmRSS:");
        int64_t growth = work() ? statusBytes("VmHWM:") - before : -1;
        ssize_t written = write(fds[1], &growth, sizeof growth);
        // The parent treats a short or missing write as -1.
        _exit(written == sizeof growth ? 0 : 1);
    }
    close(fds[1]);
    int64_t growth = -1;
    // A child that exits without writing makes read return 0, leaving growth at -1.
    if (read(fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return growth;
}

std::vector<std::pair<std::string, std::string>> readKeyValues(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        // Lines without '=' are skipped; the split is at the first '=', so "a=b=c" gives key "a"
        // and value "b=c".
        if (eq != std::string::npos) values.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return values;
}

double numberOf(const std::vector<std::pair<std::string, std::string>>& values, const std::string& key,
                double fallback) {
    for (const auto& [k, v] : values)
        if (k == key) return std::atof(v.c_str());
    return fallback;
}

}  // namespace bench
