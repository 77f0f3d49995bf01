#pragma once
// The splash: the picture ":/images/Pleko.bmp" in a frameless window on top, grey 128,128,128 cut away,
// centred on the screen. The owner closes it with closeUnlessHovered() at each 2 s tick, so it stays at
// least 2 s and as long as the mouse rests on it.
#include <QPixmap>
#include <QWidget>

namespace pleko {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // False when the picture is missing (then no splash is shown).
    bool hasPicture() const { return !picture_.isNull(); }
    void showCentred();
    // Closes and returns true unless the mouse (plat::cursor().pos()) is inside the splash.
    bool closeUnlessHovered();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace pleko
