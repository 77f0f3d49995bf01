#pragma once
// Services: the platform services the program reaches through one installed set. main installs the Qt
// services once; a test fixture swaps in fakes with ServicesOverride for its lifetime. A member left null
// is answered by a quiet built-in default (no UI: boxes get their safe answer, timers never fire, the
// clock is real, the clipboard is in memory), so headless code never dereferences null.
// Single-threaded: install and use on the UI thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/font_metrics.h"
#include "platform/core/key_state.h"
#include "platform/core/progress_runner.h"
#include "platform/core/prompt.h"
#include "platform/core/sound.h"
#include "platform/core/timers.h"
#include "platform/core/wait_cursor.h"

namespace plat {

struct Services {
    Prompt* prompt = nullptr;
    ProgressRunner* progress = nullptr;
    Clipboard* clipboard = nullptr;
    Timers* timers = nullptr;
    Clock* clock = nullptr;
    KeyState* keyState = nullptr;
    Sound* sound = nullptr;
    Cursor* cursor = nullptr;
    FontMetricsSource* fonts = nullptr;
};

// Installs the services for the rest of the run (the objects must outlive their use).
void installServices(const Services& services);
// The installed set, as given (members may be null).
const Services& installedServices();

// Replaces the installed services for its lifetime, then puts the previous set back. Nests.
class ServicesOverride {
public:
    explicit ServicesOverride(const Services& services);
    ~ServicesOverride();
    ServicesOverride(const ServicesOverride&) = delete;
    ServicesOverride& operator=(const ServicesOverride&) = delete;

private:
    Services previous_;
};

// Accessors: the installed service, or the built-in default. Never null.
Prompt& prompt();
ProgressRunner& progressRunner();
Clipboard& clipboard();
Timers& timers();
Clock& clock();
KeyState& keyState();
Sound& sound();
Cursor& cursor();
FontMetricsSource& fontMetricsSource();

// Thin helpers over the services. Inside a QObject subclass call them qualified (plat::setTimer,
// plat::killTimer): QObject's own startTimer/killTimer members hide unqualified names.
inline void setTimer(TimerOwner* owner, int id, int periodMs) { timers().start(owner, id, periodMs); }
inline void killTimer(TimerOwner* owner, int id) { timers().kill(owner, id); }
inline void beep(BeepKind kind = BeepKind::Default) { sound().beep(kind); }
inline int64_t tickMs() { return clock().tickMs(); }
inline void sleepMs(int ms) { clock().sleepMs(ms); }
inline bool isKeyDown(int vk) { return keyState().isDown(vk); }
inline bool runWithProgress(int mode, const ProgressOperation& op) { return progressRunner().run(mode, op); }
inline bool runDialog(DialogRequest& request) { return prompt().run(request); }
inline bool setClipboardText(std::string_view cp932) { return clipboard().setText(cp932); }
inline std::string clipboardText() { return clipboard().text(); }

}  // namespace plat
