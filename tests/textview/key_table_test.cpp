// The text pane's own key table: (key, Ctrl, Shift) -> action.
#include <gtest/gtest.h>

#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"
#include "textview/key_table.h"

namespace pleko {
namespace {

using plat::VirtualKey;
using K = KeyActionKind;

// One expected mapping. move and extend are checked only on Move rows and command only on Command
// rows, so the other rows leave these fields empty or zero.
struct Row {
    const char* name;
    int vk;
    bool ctrl;
    bool shift;
    K kind;
    CaretMove move;
    bool extend;
    int command;
};

// Shift alone on End or Left sets extend, but with Ctrl added extend stays false, so Ctrl+Shift
// moves never select. Ctrl+1 to Ctrl+9 map to MACRO_FIRST through MACRO_FIRST + 8, and Ctrl+0 maps
// to MACRO_LAST as the tenth. F2 and F5 map to MACRO_FIRST + 1 and + 4, and F1 and F6 map to
// nothing. Letters without a listed mapping, with or without Ctrl, give None, leaving them to
// character input and accelerators.
TEST(KeyTableTest, KeysGiveTheirActions) {
    const Row rows[] = {
        {"Backspace", plat::VK_BACK, false, false, K::Backspace, {}, false, 0},
        {"Ctrl+Backspace does nothing", plat::VK_BACK, true, false, K::None, {}, false, 0},
        {"Delete", plat::VK_DELETE, false, false, K::Delete, {}, false, 0},
        {"PageUp", plat::VK_PRIOR, false, false, K::Move, CaretMove::PageUp, false, 0},
        {"PageDown", plat::VK_NEXT, false, true, K::Move, CaretMove::PageDown, false, 0},
        {"Home", plat::VK_HOME, false, false, K::Move, CaretMove::RowStart, false, 0},
        {"Shift+End selects", plat::VK_END, false, true, K::Move, CaretMove::RowEnd, true, 0},
        {"Ctrl+Home", plat::VK_HOME, true, false, K::Move, CaretMove::TextTop, false, 0},
        {"Ctrl+Shift+End never selects", plat::VK_END, true, true, K::Move, CaretMove::TextBottom, false, 0},
        {"Shift+Left", plat::VK_LEFT, false, true, K::Move, CaretMove::Left, true, 0},
        {"Ctrl+Right is a word", plat::VK_RIGHT, true, false, K::Move, CaretMove::WordRight, false, 0},
        {"Ctrl+Shift+Left never selects", plat::VK_LEFT, true, true, K::Move, CaretMove::WordLeft, false, 0},
        {"Up", plat::VK_UP, false, false, K::Move, CaretMove::Up, false, 0},
        {"Ctrl+Down does nothing", plat::VK_DOWN, true, false, K::None, {}, false, 0},
        {"Insert", plat::VK_INSERT, false, false, K::ToggleInsert, {}, false, 0},
        {"Ctrl+1", '1', true, false, K::Command, {}, false, cmd::MACRO_FIRST},
        {"Ctrl+9", '9', true, false, K::Command, {}, false, cmd::MACRO_FIRST + 8},
        {"Ctrl+0 is macro 10", '0', true, false, K::Command, {}, false, cmd::MACRO_LAST},
        {"Ctrl+Shift+1", '1', true, true, K::Command, {}, false, cmd::MACRO_RUN_LAST},
        {"Ctrl+Shift+2 nothing", '2', true, true, K::None, {}, false, 0},
        {"F2 is macro 2", plat::VK_F2, false, false, K::Command, {}, false, cmd::MACRO_FIRST + 1},
        {"F5 is macro 5", plat::VK_F5, false, false, K::Command, {}, false, cmd::MACRO_FIRST + 4},
        {"F1 is help, not here", plat::VK_F1, false, false, K::None, {}, false, 0},
        {"F6 nothing", plat::VK_F6, false, false, K::None, {}, false, 0},
        {"Ctrl+Z", 'Z', true, false, K::Command, {}, false, cmd::UNDO},
        {"Ctrl+Y", 'Y', true, false, K::Command, {}, false, cmd::REDO},
        {"Ctrl+ro", plat::VK_OEM_102, true, false, K::Command, {}, false, cmd::ASSIST_REGISTER_LINE},
        {"Ctrl+Space", plat::VK_SPACE, true, false, K::HideTextToggle, {}, false, 0},
        {"plain letter is a character", 'A', false, false, K::None, {}, false, 0},
        {"Ctrl+A is an accelerator", 'A', true, false, K::None, {}, false, 0},
    };
    // kind is compared on every row. A wrong move, extend or command on a row whose kind differs
    // goes unchecked.
    for (const Row& r : rows) {
        const KeyAction a = paneKeyAction(r.vk, r.ctrl, r.shift);
        EXPECT_EQ(a.kind, r.kind) << r.name;
        if (r.kind == K::Move) {
            EXPECT_EQ(a.move, r.move) << r.name;
            EXPECT_EQ(a.extend, r.extend) << r.name;
        }
        if (r.kind == K::Command) EXPECT_EQ(a.command, r.command) << r.name;
    }
}

// Only 'K' with all three flags true counts. Clearing either of the last two flags, or using 'J',
// gives false.
TEST(KeyTableTest, BufferDisplayKeyNeedsAllThreeModifiers) {
    EXPECT_TRUE(isBufferDisplayKey('K', true, true, true));
    EXPECT_FALSE(isBufferDisplayKey('K', true, true, false));
    EXPECT_FALSE(isBufferDisplayKey('K', true, false, true));
    EXPECT_FALSE(isBufferDisplayKey('J', true, true, true));
}

}  // namespace
}  // namespace pleko
