/*
 * Maps (owner, id) timer requests onto this QObject's own timers. Two maps are kept in step:
 * byKey_ finds the Qt id to kill, and byQtId_ routes each timerEvent back to its owner's onTimer.
 */
#include "platform/qt/qt_timers.h"

#include <QTimerEvent>
#include <algorithm>

namespace plat {

QtTimers::QtTimers() = default;

QtTimers::~QtTimers() {
    for (const auto& [qtId, entry] : byQtId_) QObject::killTimer(qtId);
}

void QtTimers::start(TimerOwner* owner, int id, int periodMs) {
    kill(owner, id);
    // A period of zero or less is raised to 1 ms. startTimer returns 0 on failure, and the request
    // is then dropped with nothing recorded.
    const int qtId = QObject::startTimer(std::max(1, periodMs));
    if (qtId == 0) return;
    byKey_[{owner, id}] = qtId;
    byQtId_[qtId] = {owner, id};
}

void QtTimers::kill(TimerOwner* owner, int id) {
    auto it = byKey_.find({owner, id});
    if (it == byKey_.end()) return;
    QObject::killTimer(it->second);
    byQtId_.erase(it->second);
    byKey_.erase(it);
}

void QtTimers::killAll(TimerOwner* owner) {
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        if (it->first.first == owner) {
            QObject::killTimer(it->second);
            byQtId_.erase(it->second);
            it = byKey_.erase(it);
        } else {
            ++it;
        }
    }
}

bool QtTimers::isActive(const TimerOwner* owner, int id) const { return byKey_.count({owner, id}) > 0; }

void QtTimers::timerEvent(QTimerEvent* event) {
    auto it = byQtId_.find(event->timerId());
    if (it == byQtId_.end()) return;
    const auto [owner, id] = it->second;
    owner->onTimer(id);  // may start or kill timers, itself included
}

}  // namespace plat
