#pragma once
// Clock: a monotonic millisecond tick and a blocking sleep. Real: QElapsedTimer and a thread sleep on
// the UI thread (as the program always did); the test fake moves time by hand and sleeps instantly.
#include <cstdint>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual int64_t tickMs() = 0;
    // Blocks for ms milliseconds (no event processing).
    virtual void sleepMs(int ms) = 0;
};

}  // namespace plat
