#pragma once
// The About box: the application icon, the program name, the version line (object "idc_1032") and OK.
#include <QDialog>

#include "shell/about_request.h"

namespace pleko {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const AboutRequest& request, QWidget* parent = nullptr);
};

// The handler the Qt prompt runs for DIALOG_ABOUT.
bool runAboutDialog(plat::DialogRequest& request, QWidget* parent);

}  // namespace pleko
