// MacroCommands: recording, naming, storing and running keyboard macros.
#include "textview/macros/macro_commands.h"

#include "platform/core/cp932.h"
#include "platform/core/dialog_requests.h"
#include "platform/core/message_box.h"
#include "platform/core/services.h"
#include "resources/command_ids.h"
#include "textview/macros/macro_list_actions.h"

namespace pleko {

namespace {

// The two window titles that onTimer alternates while a pane records.
const char16_t STAR_BANNER[] = u"★★★★★★  キーマクロ記録中  ★★★★★★★★★★★★★★★★★★★★★★★★★★";
const char16_t DOT_BANNER[] = u"‥‥‥‥‥‥  キーマクロ記録中  ‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥‥";

// Maps the menu range and the button range both to a 0-based library index, for example
// MACRO_FIRST + 3 to 3 and MACRO_BUTTON_FIRST to 0; any other id gives -1.
int storedIndexOf(int id) {
    if (id >= cmd::MACRO_FIRST && id <= cmd::MACRO_LAST) return id - cmd::MACRO_FIRST;
    if (id >= cmd::MACRO_BUTTON_FIRST && id <= cmd::MACRO_BUTTON_LAST) return id - cmd::MACRO_BUTTON_FIRST;
    return -1;
}

}  // namespace

MacroCommands::MacroCommands(MacroLibrary& library) : library_(library) {}

// Timers are killed on destruction so a banner tick cannot reach a destroyed object.
MacroCommands::~MacroCommands() { plat::timers().killAll(this); }

bool MacroCommands::isMacroCommand(int id) {
    return id == cmd::MACRO_RECORD || id == cmd::MACRO_RUN_LAST || id == cmd::MACRO_STORE || id == cmd::MACRO_MANAGE ||
           storedIndexOf(id) >= 0;
}

CommandState MacroCommands::state(int id, const PaneMacros& pane, bool readOnly, bool assistShown) const {
    // Nothing runs while any pane records or in a read-only document.
    const bool mayRun = !recording() && !readOnly;
    switch (id) {
    // The record command toggles: it is enabled when nobody records, or for the pane that records
    // so it can stop; another pane cannot start meanwhile.
    case cmd::MACRO_RECORD: return handledCommand(!recording() || recordingPane_ == &pane);
    case cmd::MACRO_RUN_LAST: return handledCommand(mayRun && pane.holds());
    // Storing does not check readOnly, only that no pane records and this pane holds steps.
    case cmd::MACRO_STORE: return handledCommand(!recording() && pane.holds());
    case cmd::MACRO_MANAGE: return handledCommand(true);
    default: break;
    }
    const int index = storedIndexOf(id);
    if (index < 0) return {};
    // Telling buttons from menu entries relies on the button ids lying above the menu ids; only
    // the buttons are disabled while the assist popup is shown.
    const bool button = id >= cmd::MACRO_BUTTON_FIRST;
    // A slot past the library's count is disabled.
    return handledCommand(mayRun && index < library_.count() && !(button && assistShown));
}

bool MacroCommands::run(int id, PaneMacros& pane, bool readOnly, bool assistShown) {
    // Rechecks the enabling, so a disabled command does nothing even when it arrives.
    if (!state(id, pane, readOnly, assistShown).enabled) return false;
    switch (id) {
    case cmd::MACRO_RECORD:
        // The record command while recording stops and keeps the steps, which may open the naming
        // dialog.
        if (recordingPane_) {
            endRecording(true);
            return true;
        }
        pane.startRecording();
        recordingPane_ = &pane;
        // Phase 1 shows the star banner; the first tick flips to the dot banner.
        bannerPhase_ = 1;
        if (bannerChanged) bannerChanged(QString::fromUtf16(STAR_BANNER));
        plat::setTimer(this, BANNER_TIMER, BANNER_MS);
        if (recordingChanged) recordingChanged(pane, true);
        return true;
    case cmd::MACRO_RUN_LAST: return pane.runHeld();
    case cmd::MACRO_STORE: return nameAndStore(pane);
    case cmd::MACRO_MANAGE: return manage(pane, readOnly);
    default: return runStored(storedIndexOf(id), pane);
    }
}

void MacroCommands::endRecording(bool store) {
    // recordingPane_ is cleared before the callbacks, so recording() is already false inside them.
    PaneMacros* pane = recordingPane_;
    if (!pane) return;
    plat::killTimer(this, BANNER_TIMER);
    recordingPane_ = nullptr;
    bool stepsHeld = false;
    // Stopping reports whether steps are held; abandoning discards them.
    if (store) stepsHeld = pane->stopRecording();
    else pane->abandonRecording();
    if (bannerChanged) bannerChanged(QString());
    if (recordingChanged) recordingChanged(*pane, false);
    // The naming dialog opens only when the recording left steps.
    if (stepsHeld) nameAndStore(*pane);
}

void MacroCommands::focusLost(PaneMacros& pane) {
    if (recordingPane_ == &pane) endRecording(false);
}

void MacroCommands::paneClosing(PaneMacros& pane) {
    // Unlike endRecording, this sends no recordingChanged and asks for no name, because the pane
    // is going away.
    if (recordingPane_ != &pane) return;
    plat::killTimer(this, BANNER_TIMER);
    recordingPane_ = nullptr;
    pane.abandonRecording();
    if (bannerChanged) bannerChanged(QString());
}

bool MacroCommands::nameAndStore(PaneMacros& pane) {
    // Nothing held means no dialog and false.
    if (!pane.holds()) return false;
    plat::NameRequest request;
    request.caption = QStringLiteral(u"キーマクロ登録");
    request.prompt = QStringLiteral(u"登録する場合は登録名を入力してください");
    request.label = QStringLiteral(u"登録名");
    if (!plat::runDialog(request)) return false;
    const std::string name = plat::fromQString(request.name);
    // A cancelled dialog or an empty name stores nothing.
    if (name.empty()) return false;
    // A full library refuses silently; only a failed write shows a message.
    switch (library_.add(name, pane.held())) {
    case MacroLibrary::AddResult::Added:
        if (libraryChanged) libraryChanged();
        return true;
    case MacroLibrary::AddResult::WriteFailed: plat::messageBox(QStringLiteral("FILE OPEN ERROR (SaveKMcrData)")); return false;
    case MacroLibrary::AddResult::Full: return false;
    }
    return false;
}

bool MacroCommands::runStored(int index, PaneMacros& pane) {
    if (index < 0 || index >= library_.count()) return false;
    // The name is copied out because the entries can change during the load, which re-reads the
    // folder.
    const std::string name = library_.entries()[index].name;
    MacroFile file;
    const bool loaded = library_.load(index, name, file);
    // The load re-read the folder: another instance may have changed the list.
    if (libraryChanged) libraryChanged();
    // The steps run only when the load succeeded.
    return loaded && pane.run(std::move(file.steps));
}

bool MacroCommands::manage(PaneMacros& pane, bool readOnly) {
    MacroListActions actions(library_, lastRun_);
    MacroListRequest request(actions);
    // The dialog opens in any state, but with mayRun false a chosen entry is not run.
    request.mayRun = !recording() && !readOnly;
    const bool ok = plat::runDialog(request);
    // libraryChanged fires even when the dialog was cancelled, as long as the list was edited.
    if (actions.changed() && libraryChanged) libraryChanged();
    if (!ok || !request.mayRun || actions.current() < 0) return false;
    // The chosen entry is remembered for the next opening of the dialog.
    lastRun_ = actions.current();
    return runStored(lastRun_, pane);
}

QStringList MacroCommands::menuTexts() const {
    QStringList texts;
    const auto& entries = library_.entries();
    for (int i = 0; i < static_cast<int>(entries.size()) && i < 10; ++i)
        texts << plat::toQString(entries[i].name) + QStringLiteral("\t Ctrl + %1").arg((i + 1) % 10);
    return texts;
}

QStringList MacroCommands::buttonNames() const {
    QStringList names;
    const auto& entries = library_.entries();
    // Only the first five entries get buttons.
    for (int i = 0; i < static_cast<int>(entries.size()) && i < 5; ++i) names << plat::toQString(entries[i].name);
    return names;
}

void MacroCommands::onTimer(int id) {
    // A tick that arrives after recording ended changes nothing.
    if (id != BANNER_TIMER || !recordingPane_) return;
    // Flipping the sign alternates the banners: 1 becomes -1 and shows the dots, -1 becomes 1 and
    // shows the stars.
    bannerPhase_ = -bannerPhase_;
    if (bannerChanged) bannerChanged(QString::fromUtf16(bannerPhase_ < 0 ? DOT_BANNER : STAR_BANNER));
}

}  // namespace pleko
