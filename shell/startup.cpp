/*
 * Drives start-up through a StartupHost in a fixed order and writes the profile at close, at exit
 * and on an icon switch. Every write result passes through reportSave, which shares the state's
 * saveFailureReported flag with start-up. At most one save-failure message therefore appears per
 * run, and a settings-file problem found at start counts as that message.
 */
#include "shell/startup.h"

#include "platform/core/message_box.h"
#include "shell/settings_file.h"

namespace pleko {

bool reportSave(AppState& state, bool saved) {
    if (!saved && !state.saveFailureReported) {
        state.saveFailureReported = true;
        plat::messageBox(settingsSaveFailedMessage(state.profile().path()));
    }
    return saved;
}

bool startUp(AppState& state, StartupHost& host, const CommandLine& commandLine) {
    // Settings are read before the main window exists, since createMainWindow places the window
    // from state.settings.
    state.settings = readAppSettings(state.profile(), host.screenSize());
    host.loadEmphasisSets();
    if (!host.createMainWindow()) return false;
    host.buildMacroMenu();
    // A command-line error is shown only after the main window and macro menu exist, and it ends
    // start-up.
    if (!commandLine.error.isEmpty()) {
        plat::messageBox(commandLine.error);
        return false;
    }
    if (!host.processCommandLine(commandLine)) return false;
    host.showMainWindow();
    // The settings file is checked only after the window is shown, so its message appears over the
    // visible window.
    const QString problem = settingsFileProblem(state.profile().path());
    if (!problem.isEmpty()) {
        state.saveFailureReported = true;  // saving cannot work either; one message is enough
        plat::messageBox(problem);
    }
    host.loadInputAssist();
    return true;
}

bool saveSettingsAtClose(AppState& state, const CloseInputs& in) {
    AppSettings& s = state.settings;
    s.tabPos = in.selectedTab;
    // The selected tab is taken before beginClosing and the tree size and placement after; all of
    // them go out in the single close write.
    state.beginClosing();
    if (in.hasActiveTreePane) {
        s.treeWidth = in.treeWidth;
        s.treeHeight = in.treeHeight;
    }
    s.window = in.window;
    return reportSave(state, writeCloseSettings(state.profile(), s));
}

bool saveSettingsAtExit(AppState& state) {
    return reportSave(state, writeExitSettings(state.profile(), state.settings.resume, state.openDocumentCount()));
}

bool saveTreeType(AppState& state, int set) { return reportSave(state, writeTreeType(state.profile(), set)); }

}  // namespace pleko
