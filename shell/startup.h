#pragma once
// The order in which the program starts and stops, as plain functions over the host (the windows), so
// the order and what is read and written can be tested without a display.
//
// Start-up: read the settings (window placement, backups, tree pane size, search options, accessibility,
// colours, resume), load the emphasis sets, create the main window, build the macro menu, process the
// command line, show the window, say what is wrong with the settings file if anything, load the
// input-assist dictionaries. Resume runs later, from the first tree pane's start timer.
// Close: the open-document count starts at 0 and the "close" keys are written in one save.
// Exit: "FileRsm" and "FileRsmN" in one save.
// A failed save is reported once per run. Nothing registers file types or listens for other instances:
// every launch is its own process.
#include "shell/app_settings.h"
#include "shell/app_state.h"
#include "shell/command_line.h"

namespace pleko {

// The parts of start-up that need the windows and the other subsystems.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    virtual ScreenSize screenSize() = 0;
    virtual void loadEmphasisSets() = 0;
    // Creates the main window from state.settings (placement, splash unless accessibility). False ends.
    virtual bool createMainWindow() = 0;
    virtual void buildMacroMenu() = 0;
    // A new empty document, the named files, or printing. False ends the program.
    virtual bool processCommandLine(const CommandLine& commandLine) = 0;
    virtual void showMainWindow() = 0;
    virtual void loadInputAssist() = 0;
};

// Runs the start-up steps in order. False when the program should end (window or command line failed).
bool startUp(AppState& state, StartupHost& host, const CommandLine& commandLine);

// What the main window knows when it starts closing.
struct CloseInputs {
    int selectedTab = -1;
    bool hasActiveTreePane = false;  // without one the tree pane size keeps its last value
    int treeWidth = 0;
    int treeHeight = 0;
    WindowPlacement window;
};

// The main window starts closing: takes the inputs into state.settings, starts the open-document count
// at 0, and writes the close keys. False when the save failed (reported once).
bool saveSettingsAtClose(AppState& state, const CloseInputs& inputs);

// The program exits: writes the resume keys. False when the save failed (reported once).
bool saveSettingsAtExit(AppState& state);

// Icons were switched on with icon set `set`: "treetype" is written alone (one save). False when the save
// failed (reported once).
bool saveTreeType(AppState& state, int set);

// The result of a profile save: a failure is shown once per run ("said once", the writes are kept and
// go out with the next save). Returns saved.
bool reportSave(AppState& state, bool saved);

}  // namespace pleko
