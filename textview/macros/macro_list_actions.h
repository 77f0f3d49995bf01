#pragma once
// The management of stored macros behind dialog 143 ("マクロ実行, 管理"), without widgets: the rows
// ("%4d %s"), the current entry, delete with its question ("%s  を削除します"), and move up or down: one
// place, or max(count / 3, 1) places when the same button is pressed again within 200 ms, wrapping
// around the ends. Each change is made on the files at once; changed() tells the caller to refresh the
// menu and the buttons.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/core/prompt.h"
#include "textview/macros/macro_library.h"

namespace pleko {

constexpr int DIALOG_MACRO_LIST = 143;

class MacroListActions {
public:
    static constexpr int QUICK_PRESS_MS = 200;

    // current: the entry selected at opening (-1 for none; clamped into the list).
    MacroListActions(MacroLibrary& library, int current);

    QStringList rows() const;
    int current() const noexcept { return current_; }
    void select(int index);
    bool changed() const noexcept { return changed_; }

    // Asks, then deletes the current entry; the current index stays (one less after the last entry,
    // none when the list is empty). False when nothing was deleted.
    bool removeCurrent();
    // Moves the current entry one place up (direction -1) or down (+1), or a third of the list on a
    // quick second press of the same button. False when nothing moved.
    bool move(int direction);

private:
    MacroLibrary& library_;
    int current_ = -1;
    bool changed_ = false;
    int lastDirection_ = 0;
    int64_t lastPressMs_ = -1'000'000;
};

// Dialog 143: run through the prompt with the actions; on OK, run is the entry to run.
struct MacroListRequest : plat::DialogRequest {
    explicit MacroListRequest(MacroListActions& a) : DialogRequest(DIALOG_MACRO_LIST), actions(a) {}
    MacroListActions& actions;
    bool mayRun = true;  // false while recording or in a read-only document
};

}  // namespace pleko
