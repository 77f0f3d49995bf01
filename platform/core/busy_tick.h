#pragma once
// Long work on the UI thread (writing a big file) calls busyTick() now and then. An operation that wants
// to show it is running long (the save's wait cursor and status-bar message) installs a watcher for its
// duration; the watcher is called at every tick. Without a watcher a tick costs one pointer test.
// UI thread only.
#include <functional>

namespace plat {

void busyTick();

class ScopedBusyWatcher {
public:
    explicit ScopedBusyWatcher(std::function<void()> watcher);
    ~ScopedBusyWatcher();
    ScopedBusyWatcher(const ScopedBusyWatcher&) = delete;
    ScopedBusyWatcher& operator=(const ScopedBusyWatcher&) = delete;

private:
    std::function<void()> watcher_;
    const std::function<void()>* previous_;
};

}  // namespace plat
