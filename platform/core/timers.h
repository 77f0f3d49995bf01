#pragma once
// Timers keyed by (owner, id), as window timers: starting a running timer restarts it with the new
// period, killing an unknown one is harmless, a timer repeats until killed (a one-shot handler kills it
// first), and every timer of an owner dies with the owner. Ticks are not queued: a late tick fires once.
namespace plat {

class TimerOwner {
public:
    virtual void onTimer(int id) = 0;

protected:
    TimerOwner() = default;
    // Kills this owner's timers in every live Timers service.
    ~TimerOwner();
    TimerOwner(const TimerOwner&) = delete;
    TimerOwner& operator=(const TimerOwner&) = delete;
};

class Timers {
public:
    Timers();
    virtual ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Starts (or restarts with the new period) timer id of owner; periodMs < 1 counts as 1.
    virtual void start(TimerOwner* owner, int id, int periodMs) = 0;
    virtual void kill(TimerOwner* owner, int id) = 0;
    virtual void killAll(TimerOwner* owner) = 0;
    virtual bool isActive(const TimerOwner* owner, int id) const = 0;
};

}  // namespace plat
