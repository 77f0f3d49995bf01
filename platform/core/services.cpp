/*
 * Keeps one process-wide Services set and a lazily built set of built-in defaults, and resolves
 * each accessor to the installed member or, when that member is null, to the matching default.
 * installServices copies the given pointers over the set. ServicesOverride saves the whole set
 * when constructed and copies it back when destroyed, so overrides nest as long as they end in
 * reverse order. WaitCursor keeps the Cursor it pushed on, so its pop reaches that same object
 * even if the services change in between.
 */
#include "platform/core/services.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace plat {
namespace {

// Built-in defaults: used where no service was installed (headless commands, early start-up).

class QuietPrompt : public Prompt {
public:
    // Writes the text to stderr so a headless run still shows it, then returns safeAnswer for the
    // request's buttons without asking anyone.
    int message(const MessageRequest& request) override {
        std::fprintf(stderr, "%s\n", request.text.toLocal8Bit().constData());
        return safeAnswer(request.buttons);
    }
    // No dialog can be shown here, so every dialog reports that it was not run.
    bool run(DialogRequest&) override { return false; }
};

class DirectProgressRunner : public ProgressRunner, private ProgressSink {
public:
    // Runs the operation at once on the calling thread, with this object as its sink; the mode is
    // ignored, and an empty operation returns false.
    bool run(int, const ProgressOperation& op) override { return op ? op(*this) : false; }

private:
    // Progress reports are dropped.
    void report(int64_t, int64_t) override {}
};

class MemoryClipboard : public Clipboard {
public:
    // Keeps the bytes up to the first NUL, or all of them when there is none (find gives npos and
    // substr then takes the rest); "ab\0cd" stores "ab".
    bool setText(std::string_view cp932) override {
        text_.assign(cp932.substr(0, cp932.find('\0')));
        return true;
    }
    std::string text() override { return text_; }
    // False after storing an empty string or one that starts with NUL.
    bool hasText() override { return !text_.empty(); }

private:
    std::string text_;
};

class InertTimers : public Timers {
public:
    // Nothing is ever scheduled, so no onTimer call ever comes and isActive always answers false.
    void start(TimerOwner*, int, int) override {}
    void kill(TimerOwner*, int) override {}
    void killAll(TimerOwner*) override {}
    bool isActive(const TimerOwner*, int) const override { return false; }
};

class SteadyClock : public Clock {
public:
    // The timer starts when defaults() first builds this object, so tickMs counts from that first
    // use, not from program start.
    SteadyClock() { timer_.start(); }
    int64_t tickMs() override { return timer_.elapsed(); }
    void sleepMs(int ms) override {
        // Zero or negative waits return at once.
        if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
    }

private:
    QElapsedTimer timer_;
};

class NoKeys : public KeyState {
public:
    bool isDown(int) override { return false; }
};

class SilentSound : public Sound {
public:
    void beep(BeepKind) override {}
};

class PlainCursor : public Cursor {
public:
    void pushWait() override {}
    void popWait() override {}
    QPoint pos() override { return {}; }
};

class FixedFonts : public FontMetricsSource {
public:
    // Each call returns a new FixedFontMetrics, whatever the requested font.
    std::unique_ptr<FontMetrics> metrics(const FontSpec&) override { return std::make_unique<FixedFontMetrics>(); }
};

struct Defaults {
    QuietPrompt prompt;
    DirectProgressRunner progress;
    MemoryClipboard clipboard;
    InertTimers timers;
    SteadyClock clock;
    NoKeys keys;
    SilentSound sound;
    PlainCursor cursor;
    FixedFonts fonts;
};

// Function-local static: built on the first accessor call that needs a default, and kept until
// exit.
Defaults& defaults() {
    static Defaults d;
    return d;
}

// Starts with every member null, so every accessor answers with a default until installServices
// runs.
Services& current() {
    static Services s;
    return s;
}

}  // namespace

// Only the pointers are copied; the service objects are not owned here.
void installServices(const Services& services) { current() = services; }

const Services& installedServices() { return current(); }

// previous_ copies the set as it is now, before it is replaced.
ServicesOverride::ServicesOverride(const Services& services) : previous_(current()) { current() = services; }

// Puts back the set seen at construction; if overrides end out of order, a later one's restore
// wins.
ServicesOverride::~ServicesOverride() { current() = previous_; }

// The choice is made at each call and a reference is returned, so a caller that keeps the
// reference goes on using that service after the set is swapped.
Prompt& prompt() { return current().prompt ? *current().prompt : defaults().prompt; }
ProgressRunner& progressRunner() { return current().progress ? *current().progress : defaults().progress; }
Clipboard& clipboard() { return current().clipboard ? *current().clipboard : defaults().clipboard; }
Timers& timers() { return current().timers ? *current().timers : defaults().timers; }
Clock& clock() { return current().clock ? *current().clock : defaults().clock; }
KeyState& keyState() { return current().keyState ? *current().keyState : defaults().keys; }
Sound& sound() { return current().sound ? *current().sound : defaults().sound; }
Cursor& cursor() { return current().cursor ? *current().cursor : defaults().cursor; }
FontMetricsSource& fontMetricsSource() { return current().fonts ? *current().fonts : defaults().fonts; }

// cursor_ remembers which Cursor got the push, so the destructor pops on the same one.
WaitCursor::WaitCursor() : cursor_(&cursor()) { cursor_->pushWait(); }

WaitCursor::~WaitCursor() { cursor_->popWait(); }

}  // namespace plat
