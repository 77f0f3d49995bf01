#pragma once
// ProgressRunner: runs one long operation under the modal progress dialog (dialog 163). The operation
// runs synchronously on the UI thread, reporting (done, total) to a ProgressSink; the real dialog shows
// it on a bar of PROGRESS_STEPS steps, the test fake runs it at once and logs the reports.
#include <cstdint>
#include <functional>

namespace plat {

// The bar's range is 0..PROGRESS_STEPS.
inline constexpr int PROGRESS_STEPS = 20;

// The bar position for (done, total): done * 20 / total in 64-bit arithmetic, clamped to 0..20.
// A total of 0 or less (an empty file) counts as finished, never as a division by zero.
constexpr int progressStep(int64_t done, int64_t total) noexcept {
    if (total <= 0) return PROGRESS_STEPS;
    if (done <= 0) return 0;
    if (done >= total) return PROGRESS_STEPS;
    return static_cast<int>(done * PROGRESS_STEPS / total);
}

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Called by the operation as it advances; cheap to call often (the dialog throttles repaints).
    virtual void report(int64_t done, int64_t total) = 0;
};

// The operation: returns true on success (the dialog ends with OK), false on failure (Cancel).
using ProgressOperation = std::function<bool(ProgressSink&)>;

class ProgressRunner {
public:
    virtual ~ProgressRunner() = default;
    // Runs op under the progress dialog. mode is the caller's operation number (0..6), kept for logs.
    // Returns op's result.
    virtual bool run(int mode, const ProgressOperation& op) = 0;
};

// Decides which reports reach the screen: a new bar value is shown only when it differs from the one
// shown and at least minIntervalMs passed since the last repaint (about 20 repaints a second at most);
// finish() gives the last value when it was held back, so the final position is always shown.
class ProgressThrottle {
public:
    explicit ProgressThrottle(int64_t minIntervalMs = 50) : minIntervalMs_(minIntervalMs) {}

    // Offers a bar value at time nowMs; true = repaint now with this value.
    bool offer(int value, int64_t nowMs) noexcept {
        latest_ = value;
        if (value == shown_) return false;
        if (shown_ >= 0 && nowMs - lastPaintMs_ < minIntervalMs_) return false;
        shown_ = value;
        lastPaintMs_ = nowMs;
        return true;
    }
    // True when the latest offered value was held back and must still be painted.
    bool finish() noexcept {
        if (latest_ < 0 || latest_ == shown_) return false;
        shown_ = latest_;
        return true;
    }
    int shown() const noexcept { return shown_; }
    int latest() const noexcept { return latest_; }

private:
    int64_t minIntervalMs_;
    int64_t lastPaintMs_ = 0;
    int shown_ = -1;
    int latest_ = -1;
};

}  // namespace plat
