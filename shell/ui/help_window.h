#pragma once
// The help: HTML pages compiled into the program, shown in a browser window with the contents page first.
// When the pages are missing, the message "Not Exist Html Help File\n\n   File Path [ %s ]" names the
// page looked for.
#include <QTextBrowser>

namespace pleko {

// The contents page of the help.
inline constexpr char HELP_CONTENTS_PATH[] = ":/help/index.html";

// Esc closes the window.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& contentsPath, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the help window (one per owner, raised when already open; a new one is centred over the
// owner's window), or the message when contentsPath does not exist. Returns the window, or null after
// the message.
HelpWindow* showHelp(QWidget* owner, const QString& contentsPath = QString::fromLatin1(HELP_CONTENTS_PATH));

}  // namespace pleko
