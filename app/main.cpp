#include <QApplication>
#include <QStringList>

#include "app/first_paint_probe.h"
#include "app/headless.h"
#include "platform/core/user_folder.h"
#include "platform/qt/qt_services.h"
#include "shell/settings_file.h"
#include "shell/ui/application.h"
#include "shell/ui/editor_workspace.h"
#include "textview/ui/pane_dialogs.h"

int main(int argc, char** argv) {
    const bool probe = pleko::startFirstPaintProbe();
    QStringList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // The headless commands never need a display.
    if (auto rc = pleko::runHeadlessCommand(args)) return *rc;

    QApplication qapp(argc, argv);
    plat::QtPrompt& prompt = plat::installQtServices();
    pleko::Application::registerDialogs(prompt);
    pleko::registerPaneDialogs(prompt);

    pleko::Application app(pleko::settingsFilePath(), plat::userDir());
    pleko::EditorWorkspace workspace(app);
    if (probe) pleko::installFirstPaintProbe(app);
    // Qt has taken its own options (-platform, ...) out of the arguments by now.
    if (!app.start(QCoreApplication::arguments().mid(1))) return 1;
    const int rc = qapp.exec();
    app.finish();
    return rc;
}
