#pragma once
// AcceleratorDispatcher: the one place keys become menu commands (accelerator table 128). It watches
// the key presses of every widget inside its window, before the widget sees them: a key of the table is
// consumed and its command routed, also when the command is disabled (so Ctrl+M never types a CR);
// Alt+letter without an accelerator goes on to the menu bar's mnemonics, every other key to the widget.
#include <QObject>
#include <functional>

class QWidget;

namespace pleko {

class AcceleratorDispatcher : public QObject {
    Q_OBJECT
public:
    // router runs command id when it is enabled where the focus is; its result is not needed.
    using Router = std::function<void(int id)>;

    AcceleratorDispatcher(QWidget* window, Router router);
    ~AcceleratorDispatcher() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A key was taken as an accelerator (panes that watch key gestures learn of it).
    void keyTaken(int vk);

private:
    QWidget* window_;
    Router router_;
};

}  // namespace pleko
