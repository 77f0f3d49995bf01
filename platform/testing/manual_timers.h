#pragma once
// ManualTimers: window timers that fire only when the test says so. advance(ms) moves the fake clock
// and fires every tick that falls due, in time order (ties by start order), each at its due time;
// fire(owner, id) delivers one tick now. A handler may start, restart or kill timers (itself included).
#include <cstdint>
#include <map>
#include <utility>

#include "platform/core/timers.h"
#include "platform/testing/fake_clock.h"

namespace plat::testing {

class ManualTimers : public Timers {
public:
    // clock: moved by advance(); null = a private clock.
    explicit ManualTimers(FakeClock* clock = nullptr) : clock_(clock ? clock : &ownClock_) {}

    void start(TimerOwner* owner, int id, int periodMs) override;
    void kill(TimerOwner* owner, int id) override;
    void killAll(TimerOwner* owner) override;
    bool isActive(const TimerOwner* owner, int id) const override;

    // Period of a running timer, -1 when not running.
    int period(const TimerOwner* owner, int id) const;
    int activeCount() const { return static_cast<int>(timers_.size()); }
    // Delivers one tick of a running timer now; false when it is not running.
    bool fire(TimerOwner* owner, int id);
    // Moves time by ms, firing the ticks that fall due. Returns the number of ticks delivered.
    int advance(int64_t ms);
    // Number of ticks delivered so far.
    int ticks() const { return ticks_; }

private:
    struct Timer {
        int periodMs;
        int64_t dueMs;
        uint64_t order;
    };
    using Key = std::pair<const TimerOwner*, int>;
    FakeClock ownClock_;
    FakeClock* clock_;
    std::map<Key, Timer> timers_;
    uint64_t nextOrder_ = 0;
    int ticks_ = 0;
};

}  // namespace plat::testing
