/*
 * A frameless, always-on-top tool window that paints the splash picture, is shaped by a colour
 * mask, centres itself on the primary screen and is closed by MainWindow's timer through
 * closeUnlessHovered.
 */
#include "shell/ui/splash_window.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/core/services.h"
#include "resources/images/images.h"

namespace pleko {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(QStringLiteral("Banner"));
    // close() then only hides the window; MainWindow deletes it with deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    initImages();
    picture_ = QPixmap(QString::fromLatin1(SPLASH_PATH));
    // Without a picture the window is left unsized and unmasked, and showCentred does nothing.
    if (picture_.isNull()) return;
    setFixedSize(picture_.size());
    // Pixels of the transparent colour are cut out of the window's shape.
    setMask(picture_.createMaskFromColor(QColor::fromRgb(SPLASH_TRANSPARENT_RGB), Qt::MaskInColor));
    setCursor(Qt::WaitCursor);
}

void SplashWindow::showCentred() {
    if (!hasPicture()) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        // Centred on the whole screen geometry, taskbar area included.
        move(area.center() - rect().center());
    }
    show();
}

bool SplashWindow::closeUnlessHovered() {
    // A hidden splash also reports closed, so the timer stops.
    if (isVisible() && frameGeometry().contains(plat::cursor().pos())) return false;
    close();
    return true;
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

}  // namespace pleko
