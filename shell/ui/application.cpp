/*
 * Implements StartupHost for the running program: start() parses the arguments and passes this
 * object to startUp, which calls back into the overrides in order. Each override runs its hook
 * when one is set and otherwise falls back to a minimal action, such as a placeholder document
 * window. window_ exists only after createMainWindow. finish() writes the exit settings once, only
 * when that window was created, and the destructor calls it as well.
 */
#include "shell/ui/application.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/core/paths.h"
#include "platform/qt/qt_prompt.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/document_window.h"
#include "shell/ui/main_window.h"

namespace pleko {

Application::Application(QString settingsPath, QString dataDir) : state_(std::move(settingsPath), std::move(dataDir)) {}

Application::~Application() { finish(); }

void Application::registerDialogs(plat::QtPrompt& prompt) { prompt.registerDialog(DIALOG_ABOUT, runAboutDialog); }

bool Application::start(const QStringList& arguments) { return startUp(state_, *this, parseCommandLine(arguments)); }

void Application::finish() {
    // The early return makes finish idempotent and skips the exit write when start-up ended before
    // a window existed.
    if (finished_ || !window_) return;
    finished_ = true;
    saveSettingsAtExit(state_);
}

ScreenSize Application::screenSize() {
    // The primary screen; the offscreen platform reports 800 x 800.
    if (QScreen* s = QGuiApplication::primaryScreen()) return {s->geometry().width(), s->geometry().height()};
    // Without a primary screen a default-constructed size is returned.
    return {};
}

void Application::loadEmphasisSets() {
    state_.emphasisStore().load();
    if (onLoadEmphasisSets) onLoadEmphasisSets();
}

bool Application::createMainWindow() {
    // Construction, placement from the settings and the splash all come before the hook, so the
    // hook sees a placed window that holds no document windows yet.
    window_ = std::make_unique<MainWindow>(state_);
    window_->placeFromSettings();
    window_->showSplash();
    if (onMainWindowCreated) onMainWindowCreated(*window_);
    return true;
}

void Application::buildMacroMenu() {
    if (onBuildMacroMenu) onBuildMacroMenu();
}

bool Application::processCommandLine(const CommandLine& c) {
    switch (c.action) {
    case CommandLine::Action::NewDocument:
        addNewDocument();
        return true;
    case CommandLine::Action::Print:
        // Printing uses only the first path; value(0) gives an empty string when there is none,
        // and without a hook the step fails and the program ends.
        return onPrintPath && onPrintPath(c.paths.value(0));
    case CommandLine::Action::Open:
        break;
    }
    bool opened = false;
    for (const QString& path : c.paths) {
        if (onOpenPath) {
            // The call sits before the ||, so every path is tried even after one has opened.
            opened = onOpenPath(path) || opened;
        } else {
            window_->addDocumentWindow(plat::fileNamePart(path));
            opened = true;
        }
    }
    // A path that could not be opened still leaves the editor with one (empty) document.
    if (!opened || window_->documentCount() == 0) addNewDocument();
    return true;
}

void Application::addNewDocument() {
    // With no hook, the placeholder window gets the untitled name.
    if (onNewDocument)
        onNewDocument();
    else
        window_->addDocumentWindow(QStringLiteral("無題"));
}

void Application::showMainWindow() { window_->show(); }

void Application::loadInputAssist() {
    if (onLoadInputAssist) onLoadInputAssist();
}

}  // namespace pleko
