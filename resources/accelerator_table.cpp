// The rows of accelerator table 128.
#include "resources/accelerator_table.h"

#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"

namespace pleko::res {

namespace {

using namespace pleko::cmd;
using namespace plat;

constexpr int letter(char c) { return vkForLetter(c); }

// Each key and modifier pair occurs at most once, so the first match found in acceleratorCommand
// is the only one.
constexpr Accelerator ROWS[] = {
    {letter('X'), ACCEL_CTRL, CUT},
    {VK_DELETE, ACCEL_SHIFT, CUT},
    {letter('C'), ACCEL_CTRL, COPY},
    {VK_INSERT, ACCEL_CTRL, COPY},
    {letter('V'), ACCEL_CTRL, PASTE},
    {VK_INSERT, ACCEL_SHIFT, PASTE},
    {letter('D'), ACCEL_CTRL, DELETE_SELECTION},
    {letter('G'), ACCEL_CTRL, SELECT_ALL},
    {letter('Z'), ACCEL_CTRL, UNDO},
    {letter('Y'), ACCEL_CTRL, REDO},
    {letter('I'), ACCEL_CTRL, INDENT},
    {letter('J'), ACCEL_CTRL, UNINDENT},
    {letter('B'), ACCEL_CTRL, TOGGLE_BOOKMARK},
    {letter('N'), ACCEL_CTRL, NEXT_BOOKMARK},
    {letter('M'), ACCEL_CTRL, PREVIOUS_BOOKMARK},
    {letter('K'), ACCEL_CTRL, EMPHASIS_SETTINGS},
    {letter('F'), ACCEL_CTRL, FIND},
    {letter('R'), ACCEL_CTRL, REPLACE},
    {letter('A'), ACCEL_CTRL, FIND_DOWN},
    {letter('Q'), ACCEL_CTRL, FIND_UP},
    {letter('P'), ACCEL_CTRL, FILE_PRINT},
    {letter('S'), ACCEL_CTRL, FILE_SAVE},
    {letter('O'), ACCEL_CTRL, FILE_OPEN},
    {VK_BACK, ACCEL_ALT, TREE_UNDO},
    {VK_HOME, ACCEL_ALT, TREE_REDO},
    {VK_F1, 0, HELP},
};

}  // namespace

std::span<const Accelerator> accelerators() { return ROWS; }

int acceleratorCommand(int vk, bool ctrl, bool shift, bool alt) {
    // Builds the same bit mask the rows store. Ctrl+Shift gives 1|2 = 3, which no row has, so
    // Ctrl+Shift+X yields 0 while Ctrl+X yields CUT.
    const uint8_t mods = (ctrl ? ACCEL_CTRL : 0) | (shift ? ACCEL_SHIFT : 0) | (alt ? ACCEL_ALT : 0);
    // A linear scan over the 26 rows. Extra modifiers never match: Shift+F1 has mask 2, while the
    // F1 row wants 0.
    for (const Accelerator& a : ROWS)
        if (a.vk == vk && a.modifiers == mods) return a.command;
    // 0 can mean no command because no command id is 0.
    return 0;
}

}  // namespace pleko::res
