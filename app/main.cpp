/*
 * Starts the program. Headless commands are answered first, then the arguments and the display are
 * checked before any toolkit object exists. Only after that are the QApplication, the dialogs, the
 * application and the workspace built and the event loop run.
 */
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "app/editor_start.h"
#include "app/first_paint_probe.h"
#include "app/headless.h"
#include "platform/core/user_folder.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_translations.h"
#include "shell/settings_file.h"
#include "shell/ui/application.h"
#include "shell/ui/editor_workspace.h"
#include "textview/ui/pane_dialogs.h"
#include "tree/ui/tree_move_dialog.h"

int main(int argc, char** argv) {
    // Called before anything else, so main() entry is timed as early as possible.
    const bool probe = pleko::startFirstPaintProbe();
    QStringList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // The headless commands never need a display.
    if (auto rc = pleko::runHeadlessCommand(args)) return *rc;
    // The arguments and the display are checked before anything graphical starts.
    if (auto rc = pleko::rejectEditorArguments(args)) return *rc;
    const QString noDisplay = pleko::missingDisplayMessage(args, [](const char* name) { return qgetenv(name); });
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", noDisplay.toUtf8().constData());
        return 1;
    }

    // The guard covers only the QApplication constructor; reset() ends it right afterwards, which
    // restores the old handler and replays the held messages.
    std::optional<pleko::DisplayStartGuard> guard(std::in_place);
    QApplication qapp(argc, argv);
    guard.reset();
    plat::installQtTranslations(qapp);
    plat::QtPrompt& prompt = plat::installQtServices();
    pleko::Application::registerDialogs(prompt);
    pleko::registerPaneDialogs(prompt);
    pleko::registerTreeMoveDialog(prompt);

    pleko::Application app(pleko::settingsFilePath(), plat::userDir());
    // workspace is declared after app, so it is destroyed before app when main returns.
    pleko::EditorWorkspace workspace(app);
    if (probe) pleko::installFirstPaintProbe(app);
    // Qt has taken its own options (-platform, ...) out of the arguments by now.
    if (!app.start(QCoreApplication::arguments().mid(1))) return 1;
    const int rc = qapp.exec();
    // finish runs after the loop has ended, while app and workspace are still alive.
    app.finish();
    return rc;
}
