/*
 * Builds the About box in code: the 48-pixel application icon on the left, the bold program name
 * with the version text beside it, and a single OK button below. runAboutDialog adapts the dialog
 * to the prompt's handler signature by casting the generic request to AboutRequest and running the
 * dialog modally.
 */
#include "shell/ui/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/images/images.h"

namespace pleko {

AboutDialog::AboutDialog(const AboutRequest& request, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dialog_100"));
    setWindowTitle(request.caption);
    initImages();
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("idc_icon"));
    icon->setPixmap(QPixmap(appIconPath(48)));
    auto* name = new QLabel(QStringLiteral("Pleko"), this);
    QFont f = name->font();
    f.setBold(true);
    name->setFont(f);
    auto* version = new QLabel(request.versionText, this);
    version->setObjectName(QStringLiteral("idc_1032"));
    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    // The text column gets stretch factor 1, so extra width goes to it while the icon keeps its
    // size, pinned to the top.
    top->addLayout(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("idok"));
    // Only the OK button's accepted signal is connected, and it closes the dialog as accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

bool runAboutDialog(plat::DialogRequest& request, QWidget* parent) {
    // The static_cast relies on this handler being registered for DIALOG_ABOUT alone, as
    // Application::registerDialogs does.
    AboutDialog dialog(static_cast<AboutRequest&>(request), parent);
    // Only OK accepts; closing the box any other way returns false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace pleko
