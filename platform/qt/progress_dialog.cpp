/*
 * Shows a modal progress box that the user cannot close and runs one operation inside its timer
 * callback. start arms the timer. onTimer runs the operation once under a wait cursor, and each
 * report passes bar steps through the throttle to paintBar. done() then ends exec() with Accepted
 * or Rejected from the result. reject and closeEvent stop the user from ending the box before
 * that.
 */
#include "platform/qt/progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/core/services.h"

namespace plat {

ProgressDialog::ProgressDialog(ProgressOperation operation, QWidget* parent)
    : QDialog(parent), operation_(std::move(operation)) {
    setObjectName(QStringLiteral("idd_163"));
    setWindowTitle(QString::fromUtf16(APP_CAPTION));
    setModal(true);
    // Removing the close and help buttons leaves the title bar no way to close the box.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    auto* group = new QGroupBox(QStringLiteral(u"データ処理中"), this);
    bar_ = new QProgressBar(group);
    bar_->setObjectName(QStringLiteral("idc_1033"));
    bar_->setRange(0, PROGRESS_STEPS);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(bar_);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(group);
    setFixedWidth(320);
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::start() {
    // Qualified: QObject has killTimer/startTimer members of its own.
    plat::killTimer(this, TIMER_ID);
    // Killing the timer first means calling start twice still leaves only one pending timer.
    plat::setTimer(this, TIMER_ID, START_DELAY_MS);
}

void ProgressDialog::onTimer(int id) {
    if (id != TIMER_ID) return;
    plat::killTimer(this, TIMER_ID);
    // The timer is already killed, and this guard stops a stray second tick from rerunning or
    // nesting the operation.
    if (ran_ || running_) return;
    running_ = true;
    {
        WaitCursor wait;
        // A missing operation counts as a failure without running anything.
        succeeded_ = operation_ ? operation_(*this) : false;
        if (throttle_.finish()) paintBar(throttle_.shown());
    }
    running_ = false;
    ran_ = true;
    done(succeeded_ ? QDialog::Accepted : QDialog::Rejected);
}

void ProgressDialog::report(int64_t doneBytes, int64_t total) {
    if (throttle_.offer(progressStep(doneBytes, total), plat::tickMs())) paintBar(throttle_.shown());
}

void ProgressDialog::paintBar(int value) {
    bar_->setValue(value);
    // repaint() paints at once; update() would wait for an event loop that does not run until the
    // operation returns.
    bar_->repaint();
    ++repaints_;
}

void ProgressDialog::reject() {
    // Escape must not end the box before the operation ran: the caller would see a failure that
    // never happened. The box ends itself through done().
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    if (ran_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

bool QtProgressRunner::run(int, const ProgressOperation& op) {
    // Lives on the stack; exec() blocks until onTimer calls done().
    ProgressDialog dialog(op, QApplication::activeWindow());
    dialog.start();
    dialog.exec();
    return dialog.succeeded();
}

}  // namespace plat
