/*
 * Times a save from construction; check(), called by the busy watcher, shows the wait cursor and
 * the status message once DELAY_MS has passed, and destruction undoes both only if they were
 * shown.
 */
#include "shell/ui/long_save_notice.h"

#include <QStatusBar>

#include "platform/core/services.h"

namespace pleko {

LongSaveNotice::LongSaveNotice(QStatusBar* bar, const QString& path)
    : bar_(bar), message_(messageFor(path)), start_(plat::tickMs()), watcher_([this] { check(); }) {}

LongSaveNotice::~LongSaveNotice() {
    if (!shown_) return;
    // Clears only its own text, so a message someone showed later stays.
    if (bar_ && bar_->currentMessage() == message_) bar_->clearMessage();
    plat::cursor().popWait();
}

QString LongSaveNotice::messageFor(const QString& path) { return QStringLiteral(u"%1 を保存しています...").arg(path); }

void LongSaveNotice::check() {
    // Strictly longer: started at 1000 ms, a check at 1200 does nothing and one at 1201 shows the
    // notice.
    if (shown_ || plat::tickMs() - start_ <= DELAY_MS) return;
    shown_ = true;
    plat::cursor().pushWait();
    if (bar_) {
        bar_->showMessage(message_);
        bar_->repaint();
    }
}

}  // namespace pleko
