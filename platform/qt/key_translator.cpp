/*
 * Turns a Qt key event into a KeyStroke: a Windows-style virtual key plus modifier, side, release
 * and repeat flags. virtualKeyFor tries four lookups in a fixed order: keypad, scan code, named
 * key, shifted symbol. Each lookup returns 0 for no match, which lets the next one try.
 * translateKey adds the modifier bits and fixes up the Ctrl and Shift keys' own events. The
 * QKeyEvent overload only unpacks the event into the pure one.
 */
#include "platform/qt/key_translator.h"

#include <QKeyEvent>
#include <array>

#include "platform/core/virtual_keys.h"

namespace plat {
namespace {

// X11 (evdev + 8) scan code -> virtual key, for the keys whose meaning must not follow the layout.
int vkForScanCode(uint32_t scan) {
    // Built once, on the first call; a slot left at 0 means the scan code has no fixed meaning,
    // and the caller falls back to the Qt key.
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        const char* digits = "1234567890";
        // Digit and letter rows fill consecutive scan codes from each row's first key, storing the
        // ASCII character, which is also its virtual key.
        for (int i = 0; i < 10; ++i) t[size_t(10 + i)] = digits[i];
        const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const int starts[] = {24, 38, 52};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; rows[r][i]; ++i) t[size_t(starts[r] + i)] = rows[r][i];
        // Symbol keys of the Japanese keyboard.
        t[20] = VK_OEM_MINUS;   // - =
        t[21] = VK_OEM_7;       // ^ ~
        t[132] = VK_OEM_5;      // yen |
        t[34] = VK_OEM_3;       // @ `
        t[35] = VK_OEM_4;       // [ {
        t[47] = VK_OEM_PLUS;    // ; +
        t[48] = VK_OEM_1;       // : *
        t[51] = VK_OEM_6;       // ] }
        t[59] = VK_OEM_COMMA;
        t[60] = VK_OEM_PERIOD;
        t[61] = VK_OEM_2;       // / ?
        t[SCAN_RO] = VK_OEM_102;  // \ _ ("ろ")
        return t;
    }();
    // Codes of 256 and above have no entry and give 0.
    return scan < table.size() ? table[scan] : 0;
}

// Keys without a scan code: shifted digits and symbols as on the Japanese keyboard.
int vkForSymbol(int key) {
    // Reached only when neither the scan code nor the named keys gave a key: with scan 0,
    // Key_Exclam is outside Key_0..Key_9, so it lands here and yields '1', as Ctrl+Shift+1 should.
    switch (key) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_QuoteDbl: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_Ampersand: return '6';
    case Qt::Key_Apostrophe: return '7';
    case Qt::Key_ParenLeft: return '8';
    case Qt::Key_ParenRight: return '9';
    // Both characters of one Japanese key share its virtual key, so an unshifted and a shifted
    // press agree.
    case Qt::Key_Minus: case Qt::Key_Equal: return VK_OEM_MINUS;
    case Qt::Key_AsciiCircum: case Qt::Key_AsciiTilde: return VK_OEM_7;
    case Qt::Key_yen: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_At: case Qt::Key_QuoteLeft: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Semicolon: case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Colon: case Qt::Key_Asterisk: return VK_OEM_1;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Comma: case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Period: case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash: case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_Backslash: case Qt::Key_Underscore: return VK_OEM_102;
    default: return 0;
    }
}

int vkForNamedKey(int key) {
    // Each range relies on both the Qt keys and the virtual keys being contiguous, e.g. Key_F3
    // gives VK_F1 + 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return VK_A + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Henkan: return VK_CONVERT;
    case Qt::Key_Muhenkan: return VK_NONCONVERT;
    case Qt::Key_Kanji: return VK_KANJI;
    default: return 0;
    }
}

int vkForKeypad(int key) {
    // For example, keypad 5 (Key_5 with KeypadModifier) gives VK_NUMPAD0 + 5.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period: case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return vkForNamedKey(key);  // keypad without NumLock: Insert, End, Down, ..., Enter
    }
}

}  // namespace

int virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t scanCode) {
    // Checked first because vkForNamedKey would turn keypad digits into the main-row VK_0..VK_9.
    if (modifiers & Qt::KeypadModifier) return vkForKeypad(qtKey);
    if (scanCode != 0) {
        // A known scan code whose slot is 0 falls through to the Qt key.
        if (const int vk = vkForScanCode(scanCode)) return vk;
    }
    if (const int vk = vkForNamedKey(qtKey)) return vk;
    return vkForSymbol(qtKey);
}

std::optional<KeyStroke> translateKey(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t scanCode, bool release,
                                      bool autoRepeat) {
    // A held key thus reaches the caller as a run of presses, with no release between them.
    if (release && autoRepeat) return std::nullopt;
    KeyStroke stroke;
    stroke.vk = virtualKeyFor(qtKey, modifiers, scanCode);
    stroke.shift = modifiers & Qt::ShiftModifier;
    stroke.ctrl = modifiers & Qt::ControlModifier;
    stroke.alt = modifiers & Qt::AltModifier;
    stroke.release = release;
    stroke.autoRepeat = autoRepeat;
    if (qtKey == Qt::Key_Control) {
        // Any scan code other than SCAN_RIGHT_CTRL, including 0, counts as the left key.
        stroke.side = scanCode == SCAN_RIGHT_CTRL ? VK_RCONTROL : VK_LCONTROL;
        // The key's own press: Ctrl is down (X11 reports the state from before the press).
        stroke.ctrl = !release;
    } else if (qtKey == Qt::Key_Shift) {
        // Same fix-up for Shift: its own press reports shift true and its release reports false,
        // whatever the modifiers said.
        stroke.side = scanCode == SCAN_RIGHT_SHIFT ? VK_RSHIFT : VK_LSHIFT;
        stroke.shift = !release;
    }
    return stroke;
}

// Release comes from the event type, so any event that is not a KeyRelease counts as a press.
std::optional<KeyStroke> translateKey(const QKeyEvent& event) {
    return translateKey(event.key(), event.modifiers(), event.nativeScanCode(),
                        event.type() == QEvent::KeyRelease, event.isAutoRepeat());
}

}  // namespace plat
