#pragma once
// QtTimers: window timers over QObject timers, keyed by (owner, id). Restarting replaces the period;
// ticks are never queued; they also fire inside modal loops.
#include <QObject>
#include <map>
#include <utility>

#include "platform/core/timers.h"

namespace plat {

class QtTimers : public QObject, public Timers {
public:
    QtTimers();
    ~QtTimers() override;

    void start(TimerOwner* owner, int id, int periodMs) override;
    void kill(TimerOwner* owner, int id) override;
    void killAll(TimerOwner* owner) override;
    bool isActive(const TimerOwner* owner, int id) const override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using Key = std::pair<const TimerOwner*, int>;
    std::map<Key, int> byKey_;           // -> Qt timer id
    std::map<int, std::pair<TimerOwner*, int>> byQtId_;
};

}  // namespace plat
