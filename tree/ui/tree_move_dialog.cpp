/*
 * Builds the modal tree-move dialog and registers it with the prompt. The arrow buttons call the
 * request's step callback with -1 or +1 at once, while the dialog is still up; OK and the cancel
 * button only close it with accept or reject, and the caller decides what that result means.
 */
#include "tree/ui/tree_move_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/dialog_button.h"
#include "platform/qt/qt_prompt.h"

namespace pleko {

TreeMoveDialog::TreeMoveDialog(TreeMoveRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
    setObjectName(QStringLiteral("idd_%1").arg(DIALOG_TREE_MOVE));
    setWindowTitle(QStringLiteral("tree move"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    auto* up = plat::dialogButton(QStringLiteral(u"▲"), TREE_MOVE_UP_BUTTON, this);
    auto* down = plat::dialogButton(QStringLiteral(u"▼"), TREE_MOVE_DOWN_BUTTON, this);
    auto* ok = plat::dialogButton(QStringLiteral("OK"), 1, this);
    ok->setDefault(true);
    auto* cancel = plat::dialogButton(QStringLiteral(u"ｷｬﾝｾﾙ"), 2, this);
    grid->addWidget(new QLabel(QStringLiteral("Up"), this), 0, 0);
    grid->addWidget(up, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Down"), this), 1, 0);
    grid->addWidget(down, 1, 1);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(cancel, 1, 2);
    connect(up, &QPushButton::clicked, this, [this] {
        // Without a step callback in the request, the arrow buttons do nothing.
        if (request_.step) request_.step(-1);
    });
    connect(down, &QPushButton::clicked, this, [this] {
        if (request_.step) request_.step(1);
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void registerTreeMoveDialog(plat::QtPrompt& prompt) {
    prompt.registerDialog(DIALOG_TREE_MOVE, [](plat::DialogRequest& r, QWidget* parent) {
        // The cast takes every request registered under DIALOG_TREE_MOVE to be a TreeMoveRequest.
        TreeMoveDialog dialog(static_cast<TreeMoveRequest&>(r), parent);
        // True only for OK; the cancel button, Escape and the close box all give false.
        return dialog.exec() == QDialog::Accepted;
    });
}

}  // namespace pleko
