/*
 * Implements the small Qt-backed services and wires every Qt service into the platform registry.
 * installQtServices creates all of them together in one heap object, installs the font
 * substitutions, and fills a Services record with pointers into that object. It then hands the
 * record to installServices and returns the prompt so dialogs can be registered on it.
 */
#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QCursor>
#include <QThread>

#include "platform/core/virtual_keys.h"
#include "platform/qt/font_substitutions.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_font_metrics.h"
#include "platform/qt/qt_prompt.h"
#include "platform/qt/qt_timers.h"

namespace plat {

void QtClock::sleepMs(int ms) {
    // A wait of zero or less returns at once without sleeping.
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

bool QtKeyState::isDown(int vk) {
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    // Only Shift, Control and Alt are tracked; every other virtual key reads as up.
    switch (vk) {
    case VK_SHIFT: return mods & Qt::ShiftModifier;
    case VK_CONTROL: return mods & Qt::ControlModifier;
    case VK_MENU: return mods & Qt::AltModifier;
    default: return false;
    }
}

// The kind is ignored, so every beep sounds the same.
void QtSound::beep(BeepKind) { QApplication::beep(); }

void QtCursor::pushWait() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

void QtCursor::popWait() { QGuiApplication::restoreOverrideCursor(); }

QPoint QtCursor::pos() { return QCursor::pos(); }

QtPrompt& installQtServices() {
    struct All {
        QtPrompt prompt;
        QtProgressRunner progress;
        QtClipboard clipboard;
        QtTimers timers;
        QtClock clock;
        QtKeyState keys;
        QtSound sound;
        QtCursor cursor;
        QtFontMetricsSource fonts;
    };
    // This is a function-local static, so repeated calls reuse the same objects and install the
    // same pointers again.
    static All* all = new All;  // lives for the run; never destroyed after the QApplication
    installFontSubstitutions();
    Services s;
    s.prompt = &all->prompt;
    s.progress = &all->progress;
    s.clipboard = &all->clipboard;
    s.timers = &all->timers;
    s.clock = &all->clock;
    s.keyState = &all->keys;
    s.sound = &all->sound;
    s.cursor = &all->cursor;
    s.fonts = &all->fonts;
    installServices(s);
    return all->prompt;
}

}  // namespace plat
