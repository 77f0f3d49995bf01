#pragma once
// The real platform services over Qt, and the one call main makes to install them (after the
// QApplication exists). The small services live here; the prompt, progress dialog, clipboard and
// font metrics have their own files.
#include <QElapsedTimer>

#include "platform/core/clock.h"
#include "platform/core/key_state.h"
#include "platform/core/services.h"
#include "platform/core/sound.h"
#include "platform/core/wait_cursor.h"

namespace plat {

class QtPrompt;

class QtClock : public Clock {
public:
    QtClock() { timer_.start(); }
    int64_t tickMs() override { return timer_.elapsed(); }
    void sleepMs(int ms) override;

private:
    QElapsedTimer timer_;
};

// Modifier state from the window system (Shift must be held when polled).
class QtKeyState : public KeyState {
public:
    bool isDown(int vk) override;
};

class QtSound : public Sound {
public:
    void beep(BeepKind kind) override;
};

// Wait cursor over QGuiApplication's override-cursor stack.
class QtCursor : public Cursor {
public:
    void pushWait() override;
    void popWait() override;
    QPoint pos() override;
};

// Creates the Qt services once, installs them, and installs the font substitutions. Returns the prompt
// so the ui layers can register their dialogs.
QtPrompt& installQtServices();

}  // namespace plat
