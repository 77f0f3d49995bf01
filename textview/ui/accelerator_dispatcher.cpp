// AcceleratorDispatcher: accelerator keys to commands for one window.
#include "textview/ui/accelerator_dispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/key_translator.h"
#include "resources/accelerator_table.h"

namespace pleko {

AcceleratorDispatcher::AcceleratorDispatcher(QWidget* window, Router router)
    : QObject(window), window_(window), router_(std::move(router)) {
    // Key events go to the focus widget, not to the window: watch them at the application.
    qApp->installEventFilter(this);
}

AcceleratorDispatcher::~AcceleratorDispatcher() {
    if (qApp) qApp->removeEventFilter(this);
}

bool AcceleratorDispatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != window_ && !window_->isAncestorOf(widget)) return false;
    const std::optional<plat::KeyStroke> stroke = plat::translateKey(*static_cast<QKeyEvent*>(event));
    if (!stroke || stroke->vk == 0) return false;
    const int id = res::acceleratorCommand(stroke->vk, stroke->ctrl, stroke->shift, stroke->alt);
    if (id == 0) return false;
    emit keyTaken(stroke->vk);
    if (router_) router_(id);
    return true;
}

}  // namespace pleko
