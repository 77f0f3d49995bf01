#pragma once
// Application: the running editor's shell. Owns the application state and the main window, answers the
// start-up steps that need windows, and writes the exit settings when the event loop ends.
// The document, tree and text panes plug in through the hooks (until they are set, a new or opened
// document gets an empty document window with placeholders).
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/app_state.h"
#include "shell/startup.h"

namespace plat {
class QtPrompt;
}

namespace pleko {

class MainWindow;

class Application : public StartupHost {
public:
    // settingsPath / dataDir: normally settingsFilePath() and plat::userDir().
    Application(QString settingsPath, QString dataDir);
    ~Application() override;

    // Registers the shell's dialogs (About) with the Qt prompt.
    static void registerDialogs(plat::QtPrompt& prompt);

    // Runs the start-up steps; false when the program should end.
    bool start(const QStringList& arguments);
    // Writes the exit settings (once).
    void finish();

    AppState& state() { return state_; }
    MainWindow* mainWindow() const { return window_.get(); }

    // Hooks for the other subsystems; each may stay empty.
    std::function<void()> onLoadEmphasisSets;
    std::function<void()> onBuildMacroMenu;
    std::function<void()> onLoadInputAssist;
    // Opens one path into the main window; false when it failed (the message was shown).
    std::function<bool(const QString& path)> onOpenPath;
    std::function<bool(const QString& path)> onPrintPath;
    // The main window was created (before any document window exists).
    std::function<void(MainWindow& window)> onMainWindowCreated;
    // Makes a new, empty document window (instead of one with placeholder panes).
    std::function<void()> onNewDocument;

    // StartupHost
    ScreenSize screenSize() override;
    void loadEmphasisSets() override;
    bool createMainWindow() override;
    void buildMacroMenu() override;
    bool processCommandLine(const CommandLine& commandLine) override;
    void showMainWindow() override;
    void loadInputAssist() override;

private:
    void addNewDocument();

    AppState state_;
    std::unique_ptr<MainWindow> window_;
    bool finished_ = false;
};

}  // namespace pleko
