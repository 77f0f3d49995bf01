#pragma once
// The keys the text pane handles itself (key-down), after the accelerators had their turn: caret moves,
// deletion, the insert toggle and the keys that run commands (macros, undo, redo, one-line assist
// registration). A pure table: (virtual key, Ctrl, Shift) -> action.
#include "editor/editing/edit_engine.h"

namespace pleko {

enum class KeyActionKind {
    None,
    Move,           // a caret move; `extend` when Shift selects with it
    Backspace,
    Delete,
    ToggleInsert,
    Command,        // runs `command`
    HideTextToggle, // Ctrl+Space: the accessibility display flag
};

struct KeyAction {
    KeyActionKind kind = KeyActionKind::None;
    CaretMove move = CaretMove::Left;
    bool extend = false;
    int command = 0;
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

KeyAction paneKeyAction(int vk, bool ctrl, bool shift);

// The read-only buffer-display key: Ctrl+Shift+Alt+K.
bool isBufferDisplayKey(int vk, bool ctrl, bool shift, bool alt);

}  // namespace pleko
