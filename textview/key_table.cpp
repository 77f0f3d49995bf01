// The text pane's own keys.
#include "textview/key_table.h"

#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"

namespace pleko {

namespace {

// extend is passed only for the Shift variants; the Ctrl moves and page moves never select.
KeyAction moveAction(CaretMove m, bool extend = false) {
    KeyAction a;
    a.kind = KeyActionKind::Move;
    a.move = m;
    a.extend = extend;
    return a;
}

KeyAction commandAction(int id) {
    KeyAction a;
    a.kind = KeyActionKind::Command;
    a.command = id;
    return a;
}

KeyAction simple(KeyActionKind kind) {
    KeyAction a;
    a.kind = kind;
    return a;
}

}  // namespace

// Keys not handled here come back as a default KeyAction, kind None.
KeyAction paneKeyAction(int vk, bool ctrl, bool shift) {
    using namespace plat;
    switch (vk) {
    // Ctrl+Backspace is not handled here.
    case VK_BACK: return ctrl ? KeyAction{} : simple(KeyActionKind::Backspace);
    case VK_DELETE: return simple(KeyActionKind::Delete);
    case VK_PRIOR: return moveAction(CaretMove::PageUp);
    case VK_NEXT: return moveAction(CaretMove::PageDown);
    // Ctrl+Home and Ctrl+End jump to the text's ends and ignore Shift.
    case VK_HOME: return ctrl ? moveAction(CaretMove::TextTop) : moveAction(CaretMove::RowStart, shift);
    case VK_END: return ctrl ? moveAction(CaretMove::TextBottom) : moveAction(CaretMove::RowEnd, shift);
    case VK_LEFT: return ctrl ? moveAction(CaretMove::WordLeft) : moveAction(CaretMove::Left, shift);
    case VK_RIGHT: return ctrl ? moveAction(CaretMove::WordRight) : moveAction(CaretMove::Right, shift);
    // Ctrl+Up and Ctrl+Down are left unhandled.
    case VK_UP: return ctrl ? KeyAction{} : moveAction(CaretMove::Up, shift);
    case VK_DOWN: return ctrl ? KeyAction{} : moveAction(CaretMove::Down, shift);
    case VK_INSERT: return simple(KeyActionKind::ToggleInsert);
    case VK_SPACE: return ctrl ? simple(KeyActionKind::HideTextToggle) : KeyAction{};
    case VK_OEM_102: return ctrl ? commandAction(cmd::ASSIST_REGISTER_LINE) : KeyAction{};
    default: break;
    }
    // The range check relies on VK_0 ... VK_9 being consecutive codes.
    if (ctrl && vk >= VK_0 && vk <= VK_9) {
        // With Shift only Ctrl+Shift+1 does something: it runs the last macro.
        if (shift) return vk == vkForDigit(1) ? commandAction(cmd::MACRO_RUN_LAST) : KeyAction{};
        // Ctrl+1 ... Ctrl+9 run macros 1 ... 9, Ctrl+0 macro 10.
        const int digit = vk - VK_0;
        // Example: Ctrl+3 gives digit 3 and MACRO_FIRST + 2; Ctrl+0 gives MACRO_FIRST + 9.
        return commandAction(cmd::MACRO_FIRST + (digit == 0 ? 9 : digit - 1));
    }
    // F1 is help (an accelerator, it never arrives here); F2 ... F5 run macros 2 ... 5.
    if (!ctrl && !shift && vk >= VK_F2 && vk <= VK_F5) return commandAction(cmd::MACRO_FIRST + (vk - VK_F1));
    // Ctrl+Shift+Z and Ctrl+Shift+Y fall through to None.
    if (ctrl && !shift && vk == vkForLetter('Z')) return commandAction(cmd::UNDO);
    if (ctrl && !shift && vk == vkForLetter('Y')) return commandAction(cmd::REDO);
    return {};
}

// All three modifiers must be down; the K key alone or with fewer modifiers does not count.
bool isBufferDisplayKey(int vk, bool ctrl, bool shift, bool alt) {
    return ctrl && shift && alt && vk == plat::vkForLetter('K');
}

}  // namespace pleko
