/*
 * Builds a dialog push button named after its control id, with auto-default off.
 */
#include "platform/qt/dialog_button.h"

#include <QPushButton>

namespace plat {

QPushButton* dialogButton(const QString& text, int id, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("idc_%1").arg(id));
    b->setAutoDefault(false);
    return b;
}

}  // namespace plat
