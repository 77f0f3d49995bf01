// A dialog's push button named "idc_<id>" after its control id, so tests find it; it never becomes the
// default button by taking the focus.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace plat {

QPushButton* dialogButton(const QString& text, int id, QWidget* parent);

}  // namespace plat
