// MacroListActions: delete and move in the list of stored macros.
#include "textview/macros/macro_list_actions.h"

#include <algorithm>

#include "platform/core/cp932.h"
#include "platform/core/message_box.h"
#include "platform/core/services.h"

namespace pleko {

MacroListActions::MacroListActions(MacroLibrary& library, int current) : library_(library) {
    // The list is read again first, so the rows and the clamping use the folder as it is now.
    library_.rescan();
    select(current);
}

QStringList MacroListActions::rows() const {
    QStringList rows;
    // Rows are numbered by position from 1, not by file number, so a file that kept a higher
    // number still shows in sequence. %1 is padded to width 4.
    int number = 1;
    for (const auto& e : library_.entries())
        rows << QStringLiteral("%1 %2").arg(number++, 4).arg(plat::toQString(e.name));
    return rows;
}

void MacroListActions::select(int index) {
    // The index is clamped into -1 ... count - 1: index 7 with three entries gives 2, and an empty
    // list always gives -1.
    current_ = library_.count() == 0 ? -1 : std::clamp(index, -1, library_.count() - 1);
}

bool MacroListActions::removeCurrent() {
    if (current_ < 0 || current_ >= library_.count()) return false;
    // The name is copied because remove() reads the list again and replaces the entries.
    const std::string name = library_.entries()[current_].name;
    if (plat::messageBox(plat::toQString(name) + QStringLiteral(u"  を削除します"), plat::MB_YESNO) != plat::IDYES)
        return false;
    const bool done = library_.remove(current_, name);
    // The folder was read again either way: another instance may have changed it.
    changed_ = true;
    // After deleting the last of three entries (index 2), the index becomes 1.
    select(std::min(current_, library_.count() - 1));
    return done;
}

bool MacroListActions::move(int direction) {
    if (current_ < 0 || library_.count() < 2 || (direction != 1 && direction != -1)) return false;
    const int64_t now = plat::tickMs();
    const bool quick = direction == lastDirection_ && now - lastPressMs_ <= QUICK_PRESS_MS;
    lastDirection_ = direction;
    lastPressMs_ = now;
    // Nine entries move three places on a quick press; two entries give 2 / 3 = 0, raised to 1.
    const int places = quick ? std::max(library_.count() / 3, 1) : 1;
    const int to = wrappedMoveTarget(current_, direction * places, library_.count());
    const std::string name = library_.entries()[current_].name;
    const bool done = library_.swap(current_, name, to);
    changed_ = true;
    // The selection follows the entry only when the swap happened.
    if (done) current_ = to;
    // The list was read again in swap(), so the index is clamped again.
    select(current_);
    return done;
}

}  // namespace pleko
