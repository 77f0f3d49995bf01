#pragma once
// LongSaveNotice: while a save runs longer than 0.2 s, the wait cursor shows and the status bar says
// "保存しています..." until the save ends. The save runs on the UI thread, so the notice is checked at
// the save's steps and at every chunk it writes (plat::busyTick); once due, the status bar is painted
// at once, since no event loop runs before the save ends. Time comes from the clock service.
#include <QPointer>
#include <QString>
#include <cstdint>

#include "platform/core/busy_tick.h"

class QStatusBar;

namespace pleko {

class LongSaveNotice {
public:
    static constexpr int DELAY_MS = 200;

    // bar may be null (no message, the cursor only).
    LongSaveNotice(QStatusBar* bar, const QString& path);
    ~LongSaveNotice();
    LongSaveNotice(const LongSaveNotice&) = delete;
    LongSaveNotice& operator=(const LongSaveNotice&) = delete;

    // Shows the notice when the save has run longer than DELAY_MS.
    void check();
    bool shown() const noexcept { return shown_; }

    // The status-bar text.
    static QString messageFor(const QString& path);

private:
    QPointer<QStatusBar> bar_;
    QString message_;
    int64_t start_;
    bool shown_ = false;
    plat::ScopedBusyWatcher watcher_;
};

}  // namespace pleko
