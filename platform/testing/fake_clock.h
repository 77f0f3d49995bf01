#pragma once
// FakeClock: time moves only when a test (or a sleep) moves it; sleeps return at once.
#include <vector>

#include "platform/core/clock.h"

namespace plat::testing {

class FakeClock : public Clock {
public:
    explicit FakeClock(int64_t startMs = 1000) : now_(startMs) {}
    int64_t tickMs() override { return now_; }
    // Records the sleep and moves time by ms.
    void sleepMs(int ms) override {
        sleeps_.push_back(ms);
        if (ms > 0) now_ += ms;
    }
    void advance(int64_t ms) { now_ += ms; }
    void set(int64_t nowMs) { now_ = nowMs; }
    const std::vector<int>& sleeps() const { return sleeps_; }

private:
    int64_t now_;
    std::vector<int> sleeps_;
};

}  // namespace plat::testing
