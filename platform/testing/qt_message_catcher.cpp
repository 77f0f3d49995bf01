/*
 * Each catcher installs one static handler when built, keeping the replaced handler and the
 * previous innermost catcher, and restores both when destroyed. Warnings and worse are stored in
 * the innermost catcher; debug and info go to its previous handler.
 */
#include "platform/testing/qt_message_catcher.h"

namespace plat::testing {
namespace {

QtMessageCatcher* innermost = nullptr;

}  // namespace

QtMessageCatcher::QtMessageCatcher() : previous_(qInstallMessageHandler(&QtMessageCatcher::handle)), outer_(innermost) {
    innermost = this;
}

QtMessageCatcher::~QtMessageCatcher() {
    // Restoring the outer catcher before the handler means later messages land in the catcher that
    // is now innermost.
    innermost = outer_;
    qInstallMessageHandler(previous_);
}

void QtMessageCatcher::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (innermost && type != QtDebugMsg && type != QtInfoMsg) {
        innermost->messages_.append(text);
        return;
    }
    if (innermost && innermost->previous_) innermost->previous_(type, context, text);
}

}  // namespace plat::testing
