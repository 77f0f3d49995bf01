#pragma once
// The text pane's dialogs: the wrap-column / tab-width dialog (139) and the font chooser. Each is built
// from its request and read back into it on OK; registerPaneDialogs hands both to the Qt prompt, with the
// print dialogs (print_requests.h).
// Controls carry their resource ids as object names ("idc_1001"), so tests drive them without exec().
#include <QDialog>

#include "platform/core/dialog_requests.h"
#include "textview/wrap_tab_request.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace plat {
class QtPrompt;
}

namespace pleko {

class WrapTabDialog : public QDialog {
    Q_OBJECT
public:
    explicit WrapTabDialog(const WrapTabRequest& request, QWidget* parent = nullptr);
    // The number the edit text stands for (updated on every change) and the check box.
    int number() const noexcept { return number_; }
    void readInto(WrapTabRequest& request) const;

private:
    QLineEdit* edit_;
    QSpinBox* spin_;
    QCheckBox* tabMarks_;
    int number_ = 0;
    bool syncing_ = false;
};

class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(const plat::FontRequest& request, QWidget* parent = nullptr);
    // Face, pixel height (from the points at the screen's logical dpi) and points.
    void readInto(plat::FontRequest& request) const;

private:
    void updateSample();

    QComboBox* face_;
    QSpinBox* points_;
    QLabel* sample_;
    double dpi_ = 96.0;
};

// The one-line name dialog (142): caption, prompt, label and the focused edit field 1001.
class NameDialog : public QDialog {
    Q_OBJECT
public:
    explicit NameDialog(const plat::NameRequest& request, QWidget* parent = nullptr);
    void readInto(plat::NameRequest& request) const;

private:
    QLineEdit* edit_;
};

void registerPaneDialogs(plat::QtPrompt& prompt);

}  // namespace pleko
