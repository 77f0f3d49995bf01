#pragma once
// AssistKeys: the input-assist key gestures the text pane watches before its other keys:
//   left Ctrl pressed and released with no other key between   -> 32819 (search assist)
//   Ctrl+Enter                                                 -> 32835 (single-character assist)
//   Ctrl + keypad 0                                            -> 32837 (keyword search assist)
//   Ctrl+App, then Ctrl released                               -> 32828 (register)
//   Ctrl+App+App (a second App press while Ctrl is held)       -> 32836 (keyword register)
// Not used while the assist popup is shown (the popup takes every key then).
namespace pleko {

class AssistKeys {
public:
    struct Result {
        int command = 0;        // the command to run now, 0 for none
        bool consumed = false;  // the key goes no further
    };
    // A key press; side is VK_LCONTROL / VK_RCONTROL for the Ctrl key itself; repeats of a held key
    // (autoRepeat) change nothing.
    Result press(int vk, int side, bool ctrl, bool autoRepeat);
    Result release(int vk, int side);
    void reset() noexcept;

private:
    bool leftCtrlAlone_ = false;
    int appPresses_ = 0;
};

}  // namespace pleko
