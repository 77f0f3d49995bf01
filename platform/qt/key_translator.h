#pragma once
// KeyTranslator: a Qt key event as the program's virtual key with its Shift and Ctrl states.
//  - Digits, letters and the symbol keys come from the X11 scan code, so they do not depend on the
//    layout (Ctrl+Shift+1 arrives as Key_Exclam on US and JP keyboards and still means '1'); the symbol
//    keys take their Japanese-keyboard codes (the "ろ" key, scan 97, is VK_OEM_102).
//  - Without a scan code (offscreen, QTest, other window systems) a table of keys and shifted symbols
//    stands in (Japanese layout); Ctrl+Backslash also gives VK_OEM_102 there.
//  - Keypad keys (KeypadModifier): digits are VK_NUMPAD0..9 (keypad 0 without NumLock arrives as
//    Insert and stays VK_INSERT), operators VK_MULTIPLY etc., Enter VK_RETURN.
//  - The Ctrl key itself reports its side (scan 37 left, 105 right; left without a scan code).
//  - Releases that are auto-repeats are dropped.
#include <QtCore/qnamespace.h>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace plat {

struct KeyStroke {
    int vk = 0;          // VK_* code; 0 when the key has none
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    int side = 0;        // for the Ctrl and Shift keys: VK_LCONTROL / VK_RCONTROL / VK_LSHIFT / VK_RSHIFT
    bool release = false;
    bool autoRepeat = false;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// X11 scan codes the translator knows.
inline constexpr uint32_t SCAN_LEFT_CTRL = 37;
inline constexpr uint32_t SCAN_RIGHT_CTRL = 105;
inline constexpr uint32_t SCAN_LEFT_SHIFT = 50;
inline constexpr uint32_t SCAN_RIGHT_SHIFT = 62;
inline constexpr uint32_t SCAN_RO = 97;

// The pure translation (key from Qt::Key, scan code 0 when unknown). nullopt = drop the event.
std::optional<KeyStroke> translateKey(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t scanCode,
                                      bool release = false, bool autoRepeat = false);
std::optional<KeyStroke> translateKey(const QKeyEvent& event);

// The virtual key alone (0 when none), for tables and tests.
int virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t scanCode);

}  // namespace plat
