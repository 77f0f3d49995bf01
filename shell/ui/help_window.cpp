/*
 * Shows the help pages in a separate browser window. showHelp checks that the contents file
 * exists, reuses the help window already parented to owner or makes one, then shows and raises it;
 * plain Escape closes it.
 */
#include "shell/ui/help_window.h"

#include <QFile>
#include <QKeyEvent>
#include <QUrl>

#include "platform/core/message_box.h"
#include "platform/core/wait_cursor.h"

namespace pleko {

HelpWindow::HelpWindow(const QString& contentsPath, QWidget* parent) : QTextBrowser(parent) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("help_window"));
    setWindowTitle(QStringLiteral("Pleko ヘルプ"));
    setOpenExternalLinks(true);
    resize(720, 560);
    // The path is appended to the scheme, so ":/help/index.html" becomes "qrc:/help/index.html".
    setSource(QUrl(QStringLiteral("qrc") + contentsPath));
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Only Escape without modifiers closes; other keys go to the browser.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

HelpWindow* showHelp(QWidget* owner, const QString& contentsPath) {
    plat::WaitCursor wait;
    // A missing file shows the message and returns nullptr.
    if (!QFile::exists(contentsPath)) {
        plat::messageBox(QStringLiteral("Not Exist Html Help File\n\n   File Path [ %1 ]").arg(contentsPath));
        return nullptr;
    }
    // A reused window keeps its current page, whatever contentsPath this call passes.
    auto* window = owner ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new HelpWindow(contentsPath, owner);
        // Over the main window, not wherever the window system puts a new window.
        if (owner) {
            const QRect frame = owner->window()->frameGeometry();
            window->move(frame.center() - QPoint(window->width() / 2, window->height() / 2));
        }
    }
    window->show();
    window->raise();
    return window;
}

}  // namespace pleko
