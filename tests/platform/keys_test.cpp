// Key translation: (Qt key, modifiers, X11 scan code) -> (virtual key, Shift, Ctrl).
#include <gtest/gtest.h>

#include "platform/core/virtual_keys.h"
#include "platform/qt/key_translator.h"

namespace plat {
namespace {

// One row per translateKey call: the Qt key code, the modifier flags and the X11 scan code go in,
// and the virtual key and the Shift and Ctrl flags are expected back; name is streamed on failure.
// Rows with scan code 0 are the "without scan code" cases.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    uint32_t scan;
    int vk;
    bool shift;
    bool ctrl;
};

// Short aliases keep each table row on one line; KEYPAD marks keys that come from the numeric
// keypad.
constexpr auto NONE = Qt::NoModifier;
constexpr auto SHIFT = Qt::ShiftModifier;
constexpr auto CTRL = Qt::ControlModifier;
constexpr auto KEYPAD = Qt::KeypadModifier;

TEST(KeyTranslator, Table) {
    // Two rules run through the rows. A shifted symbol maps back to the key that makes it:
    // Key_Exclam gives '1' with Shift set. A letter's scan code beats the layout: Key_Q with scan
    // 38 gives 'A'. A keypad key gives VK_NUMPAD0 + n only when Qt reports the digit, and the
    // navigation key otherwise.
    const KeyCase cases[] = {
        {"Ctrl+Shift+1 on X11 arrives as Key_Exclam", Qt::Key_Exclam, SHIFT | CTRL, 10, '1', true, true},
        {"Key_Exclam without scan code", Qt::Key_Exclam, SHIFT | CTRL, 0, '1', true, true},
        {"JP Shift+2 is a double quote", Qt::Key_QuoteDbl, SHIFT, 0, '2', true, false},
        {"US Shift+2 (@) by scan code", Qt::Key_At, SHIFT, 11, '2', true, false},
        {"digit keys without scan code", Qt::Key_1, CTRL, 0, '1', false, true},
        {"Ctrl+0", Qt::Key_0, CTRL, 19, '0', false, true},
        {"letter follows the scan code, not the layout", Qt::Key_Q, NONE, 38, 'A', false, false},
        {"letter without scan code", Qt::Key_M, CTRL, 0, 'M', false, true},
        {"keypad 0 with NumLock", Qt::Key_0, KEYPAD | CTRL, 90, VK_NUMPAD0, false, true},
        {"keypad 0 without NumLock is Insert", Qt::Key_Insert, KEYPAD, 90, VK_INSERT, false, false},
        {"keypad 7", Qt::Key_7, KEYPAD, 79, VK_NUMPAD0 + 7, false, false},
        {"keypad *", Qt::Key_Asterisk, KEYPAD, 63, VK_MULTIPLY, false, false},
        {"keypad Enter", Qt::Key_Enter, KEYPAD, 104, VK_RETURN, false, false},
        {"Apps", Qt::Key_Menu, NONE, 135, VK_APPS, false, false},
        {"ro key by scan code", Qt::Key_Backslash, CTRL, SCAN_RO, VK_OEM_102, false, true},
        {"ro key shifted", Qt::Key_Underscore, SHIFT, SCAN_RO, VK_OEM_102, true, false},
        {"yen key is not ro", Qt::Key_Backslash, CTRL, 132, VK_OEM_5, false, true},
        {"ro as Ctrl+Backslash without scan code", Qt::Key_Backslash, CTRL, 0, VK_OEM_102, false, true},
        {"F1", Qt::Key_F1, NONE, 67, VK_F1, false, false},
        {"F5", Qt::Key_F5, NONE, 0, VK_F5, false, false},
        {"Shift+Tab arrives as Backtab", Qt::Key_Backtab, SHIFT, 23, VK_TAB, true, false},
        {"Ctrl+Home", Qt::Key_Home, CTRL, 110, VK_HOME, false, true},
        {"Ctrl+Backspace", Qt::Key_Backspace, CTRL, 22, VK_BACK, false, true},
        {"Ctrl+Space", Qt::Key_Space, CTRL, 65, VK_SPACE, false, true},
        {"Ctrl+Enter", Qt::Key_Return, CTRL, 36, VK_RETURN, false, true},
        {"Shift+Insert", Qt::Key_Insert, SHIFT, 118, VK_INSERT, true, false},
        {"colon key", Qt::Key_Colon, NONE, 48, VK_OEM_1, false, false},
        {"unknown key", Qt::Key_unknown, NONE, 0, 0, false, false},
    };
    // ASSERT_TRUE ends the whole test at the first row with no stroke, because the following lines
    // dereference the result.
    for (const KeyCase& c : cases) {
        const auto stroke = translateKey(c.key, c.mods, c.scan);
        ASSERT_TRUE(stroke) << c.name;
        EXPECT_EQ(stroke->vk, c.vk) << c.name;
        EXPECT_EQ(stroke->shift, c.shift) << c.name;
        EXPECT_EQ(stroke->ctrl, c.ctrl) << c.name;
    }
}

// The generic VK_CONTROL goes in vk, and side tells left from right by scan code.
TEST(KeyTranslator, CtrlKeyReportsItsSide) {
    EXPECT_EQ(translateKey(Qt::Key_Control, NONE, SCAN_LEFT_CTRL)->side, VK_LCONTROL);
    EXPECT_EQ(translateKey(Qt::Key_Control, NONE, SCAN_RIGHT_CTRL)->side, VK_RCONTROL);
    EXPECT_EQ(translateKey(Qt::Key_Control, NONE, 0)->side, VK_LCONTROL);  // offscreen: left
    const auto press = translateKey(Qt::Key_Control, NONE, SCAN_LEFT_CTRL);
    EXPECT_EQ(press->vk, VK_CONTROL);
    EXPECT_TRUE(press->ctrl);
    // The fourth argument marks a release. Even though the modifiers still carry CTRL, the stroke
    // reports ctrl as false, so the flag gives the state after the key goes up.
    const auto release = translateKey(Qt::Key_Control, CTRL, SCAN_LEFT_CTRL, true);
    EXPECT_FALSE(release->ctrl);
    EXPECT_TRUE(release->release);
}

// The fifth argument marks auto-repeat. A release that is also a repeat gives an empty result, for
// modifiers and letters alike. A repeated press still comes back with autoRepeat set, and a plain
// release still gives a stroke.
TEST(KeyTranslator, AutoRepeatReleasesAreDroppedPressesKept) {
    EXPECT_FALSE(translateKey(Qt::Key_Shift, SHIFT, SCAN_LEFT_SHIFT, true, true));
    EXPECT_FALSE(translateKey(Qt::Key_A, NONE, 38, true, true));
    const auto repeat = translateKey(Qt::Key_A, NONE, 38, false, true);
    ASSERT_TRUE(repeat);
    EXPECT_TRUE(repeat->autoRepeat);
    EXPECT_TRUE(translateKey(Qt::Key_A, NONE, 38, true, false));
}

}  // namespace
}  // namespace plat
