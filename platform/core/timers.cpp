#include "platform/core/timers.h"

#include <algorithm>
#include <vector>

namespace plat {
namespace {

// Every live Timers service, so an owner's death reaches the one that holds its timers even after a
// test fixture swapped the installed set.
std::vector<Timers*>& liveTimers() {
    static std::vector<Timers*> live;
    return live;
}

}  // namespace

Timers::Timers() { liveTimers().push_back(this); }

Timers::~Timers() {
    auto& live = liveTimers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TimerOwner::~TimerOwner() {
    // Copy: killAll must not see the list change under it.
    const std::vector<Timers*> live = liveTimers();
    for (Timers* timers : live) timers->killAll(this);
}

}  // namespace plat
