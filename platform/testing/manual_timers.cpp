/*
 * Simulated timers for tests. Each (owner, id) keeps a period, a next due time on the fake clock,
 * and a start order that breaks ties between timers due at the same moment. advance steps the
 * clock to each due tick in turn. fire delivers one tick out of schedule and moves the next one a
 * full period on.
 */
#include "platform/testing/manual_timers.h"

#include <algorithm>

namespace plat::testing {

void ManualTimers::start(TimerOwner* owner, int id, int periodMs) {
    periodMs = std::max(1, periodMs);
    // Restarting assigns a fresh order, so a restarted timer loses ties to older ones. The first
    // tick is due one period from now.
    timers_[{owner, id}] = Timer{periodMs, clock_->tickMs() + periodMs, nextOrder_++};
}

void ManualTimers::kill(TimerOwner* owner, int id) { timers_.erase({owner, id}); }

void ManualTimers::killAll(TimerOwner* owner) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->first.first == owner)
            it = timers_.erase(it);
        else
            ++it;
    }
}

bool ManualTimers::isActive(const TimerOwner* owner, int id) const { return timers_.count({owner, id}) > 0; }

int ManualTimers::period(const TimerOwner* owner, int id) const {
    auto it = timers_.find({owner, id});
    return it == timers_.end() ? -1 : it->second.periodMs;
}

bool ManualTimers::fire(TimerOwner* owner, int id) {
    auto it = timers_.find({owner, id});
    if (it == timers_.end()) return false;
    it->second.dueMs = clock_->tickMs() + it->second.periodMs;
    ++ticks_;
    owner->onTimer(id);
    return true;
}

int ManualTimers::advance(int64_t ms) {
    // A negative ms is treated as zero.
    const int64_t end = clock_->tickMs() + std::max<int64_t>(0, ms);
    int delivered = 0;
    for (;;) {
        auto next = timers_.end();
        // The search starts over after every tick because the handler may have added, removed or
        // rescheduled timers.
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.dueMs > end) continue;
            if (next == timers_.end() || it->second.dueMs < next->second.dueMs ||
                (it->second.dueMs == next->second.dueMs && it->second.order < next->second.order))
                next = it;
        }
        if (next == timers_.end()) break;
        // For example, at clock 1000 with period 100, advance(250) fires at 1100 and 1200, and the
        // clock then ends at 1250.
        if (next->second.dueMs > clock_->tickMs()) clock_->set(next->second.dueMs);
        next->second.dueMs += next->second.periodMs;
        TimerOwner* owner = const_cast<TimerOwner*>(next->first.first);
        const int id = next->first.second;
        ++ticks_;
        ++delivered;
        owner->onTimer(id);  // may change timers_: the iterator is not used after this
    }
    clock_->set(std::max(clock_->tickMs(), end));
    return delivered;
}

}  // namespace plat::testing
