/*
 * Test progress runner that calls the operation inline and records one Run per call. Its Sink
 * appends each reported (done, total) pair to that Run.
 */
#pragma once
// FakeProgressRunner: runs each operation at once (no dialog, no timer) and logs its mode, reports and
// result.
#include <utility>
#include <vector>

#include "platform/core/progress_runner.h"

namespace plat::testing {

class FakeProgressRunner : public ProgressRunner {
public:
    struct Run {
        int mode = 0;
        std::vector<std::pair<int64_t, int64_t>> reports;
        bool result = false;
    };

    bool run(int mode, const ProgressOperation& op) override {
        const size_t index = runs_.size();
        // The Run is appended before op starts so that reports land in it. Sink keeps an index
        // rather than a reference because a run() started from inside op can grow runs_ and move
        // its elements.
        runs_.push_back(Run{mode, {}, false});
        Sink sink(index, runs_);
        // An empty operation counts as a failed run with no reports.
        const bool ok = op ? op(sink) : false;
        runs_[index].result = ok;
        return ok;
    }
    const std::vector<Run>& runs() const { return runs_; }
    int count() const { return static_cast<int>(runs_.size()); }
    void clear() { runs_.clear(); }

private:
    class Sink : public ProgressSink {
    public:
        Sink(size_t index, std::vector<Run>& runs) : index_(index), runs_(runs) {}
        void report(int64_t done, int64_t total) override { runs_[index_].reports.emplace_back(done, total); }

    private:
        size_t index_;
        std::vector<Run>& runs_;
    };
    std::vector<Run> runs_;
};

}  // namespace plat::testing
