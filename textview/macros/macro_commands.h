#pragma once
// MacroCommands: the keyboard-macro commands of the application, without widgets: record start and stop
// (32781) with its title banner, run the held macro (32783), name and store it (32785, dialog 142), run
// stored macro 1 ... 10 (102 ... 111) and the status-bar buttons 1 ... 5 (112 ... 116), and their
// enabling. One object for the application (the library of stored macros is shared); each pane brings
// its own PaneMacros. The management (32786, dialog 143) deletes and moves stored macros and runs the
// one chosen; it opens in read-only documents and while recording too, but runs nothing then.
//
// While a pane records, nothing runs a macro (32783, 102 ... 116) and no file is opened. A read-only
// document runs none either. The banner alternates between two titles every second (timer 2) while
// recording; the window shows its own title again when recording ends.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/timers.h"
#include "resources/command_state.h"
#include "textview/macros/macro_library.h"
#include "textview/macros/pane_macros.h"

namespace pleko {

class MacroCommands : public plat::TimerOwner {
public:
    static constexpr int BANNER_TIMER = 2;
    static constexpr int BANNER_MS = 1000;

    explicit MacroCommands(MacroLibrary& library);
    ~MacroCommands();
    MacroCommands(const MacroCommands&) = delete;
    MacroCommands& operator=(const MacroCommands&) = delete;

    MacroLibrary& library() noexcept { return library_; }
    // A pane records now.
    bool recording() const noexcept { return recordingPane_ != nullptr; }

    // Whether the command is one of these (the assist commands are not).
    static bool isMacroCommand(int id);
    CommandState state(int id, const PaneMacros& pane, bool readOnly, bool assistShown) const;
    // Runs a command for the pane; false when disabled or nothing was done.
    bool run(int id, PaneMacros& pane, bool readOnly, bool assistShown);
    // The pane lost the focus while recording: the recording ends, nothing is kept.
    void focusLost(PaneMacros& pane);
    // The pane goes away.
    void paneClosing(PaneMacros& pane);

    // The menu texts of stored macros 1 ... 10: name + "\t Ctrl + %d" (0 for the tenth).
    QStringList menuTexts() const;
    // The names of stored macros 1 ... 5 (the buttons).
    QStringList buttonNames() const;

    // The window's title while recording, or empty for the window's own title.
    std::function<void(const QString& banner)> bannerChanged;
    // Recording started or ended in a pane (the 5-pixel caret).
    std::function<void(PaneMacros& pane, bool on)> recordingChanged;
    // The list of stored macros changed (menu and buttons).
    std::function<void()> libraryChanged;

    void onTimer(int id) override;

private:
    void endRecording(bool store);
    bool nameAndStore(PaneMacros& pane);
    bool runStored(int index, PaneMacros& pane);
    bool manage(PaneMacros& pane, bool readOnly);

    MacroLibrary& library_;
    PaneMacros* recordingPane_ = nullptr;
    int bannerPhase_ = 1;
    int lastRun_ = -1;  // the entry last run from the management dialog
};

}  // namespace pleko
