#pragma once
// ProgressDialog (dialog 163): a modal box "データ処理中" with a bar of 0..20 (control 1033). Its timer 5
// (200 ms, killed first when it fires) runs the operation synchronously on the UI thread under the wait
// cursor; reports set the bar and repaint it at once, only when the value changed and at least 50 ms
// passed, and the final value always. No event processing happens during the operation, so nothing can
// re-enter. The box cannot be closed by the user: it ends itself when the operation returns.
#include <QDialog>

#include "platform/core/progress_runner.h"
#include "platform/core/timers.h"

class QProgressBar;

namespace plat {

class ProgressDialog : public QDialog, public TimerOwner, private ProgressSink {
    Q_OBJECT
public:
    static constexpr int TIMER_ID = 5;
    static constexpr int START_DELAY_MS = 200;
    static constexpr int MIN_REPAINT_INTERVAL_MS = 50;

    ProgressDialog(ProgressOperation operation, QWidget* parent = nullptr);
    ~ProgressDialog() override;

    // Starts timer 5 (after killing it); exec() or show() afterwards.
    void start();
    void onTimer(int id) override;

    bool succeeded() const { return succeeded_; }
    bool ran() const { return ran_; }
    QProgressBar* bar() const { return bar_; }
    // Number of bar repaints so far (tests).
    int repaintCount() const { return repaints_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void report(int64_t done, int64_t total) override;
    void paintBar(int value);

    ProgressOperation operation_;
    QProgressBar* bar_;
    ProgressThrottle throttle_{MIN_REPAINT_INTERVAL_MS};
    bool running_ = false;
    bool ran_ = false;
    bool succeeded_ = false;
    int repaints_ = 0;
};

// The real ProgressRunner: one modal ProgressDialog per run.
class QtProgressRunner : public ProgressRunner {
public:
    bool run(int mode, const ProgressOperation& op) override;
};

}  // namespace plat
