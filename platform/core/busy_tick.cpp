#include "platform/core/busy_tick.h"

#include <utility>

namespace plat {

namespace {
// The innermost watcher's function, or null.
const std::function<void()>* current = nullptr;
}  // namespace

void busyTick() {
    if (current && *current) (*current)();
}

ScopedBusyWatcher::ScopedBusyWatcher(std::function<void()> watcher) : watcher_(std::move(watcher)) {
    previous_ = current;
    current = &watcher_;
}

ScopedBusyWatcher::~ScopedBusyWatcher() { current = previous_; }

}  // namespace plat
