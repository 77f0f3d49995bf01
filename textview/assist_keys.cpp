// The input-assist key gestures.
#include "textview/assist_keys.h"

#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"

namespace pleko {

// Clears both gesture states; release calls this after every Ctrl release, so each gesture starts
// from nothing at the next Ctrl press.
void AssistKeys::reset() noexcept {
    leftCtrlAlone_ = false;
    appPresses_ = 0;
}

AssistKeys::Result AssistKeys::press(int vk, int side, bool ctrl, bool autoRepeat) {
    using namespace plat;
    if (vk == VK_CONTROL) {
        // A fresh Ctrl press arms the lone-Ctrl gesture only for the left key and restarts the App
        // count; a held Ctrl repeating leaves both as they are.
        if (!autoRepeat) {
            leftCtrlAlone_ = side != VK_RCONTROL;
            appPresses_ = 0;
        }
        return {};
    }
    // A held App key repeating is swallowed with no command, so holding it after Ctrl+App cannot
    // count as the second App press.
    if (autoRepeat && vk == VK_APPS) return {0, true};
    // Any other key, with or without Ctrl, cancels the lone-left-Ctrl gesture.
    leftCtrlAlone_ = false;
    if (!ctrl) {
        appPresses_ = 0;
        return {};
    }
    switch (vk) {
    case VK_RETURN: return {cmd::ASSIST_SINGLE_CHAR, true};
    case VK_NUMPAD0: return {cmd::ASSIST_KEY_SEARCH, true};
    case VK_APPS:
        // Example: the first App press with Ctrl gives 1 and is consumed, and releasing Ctrl then
        // registers. A second press gives 2 and runs the keyword register now; -1 keeps the
        // release check below from firing.
        if (++appPresses_ == 2) {
            appPresses_ = -1;  // done: the Ctrl release registers nothing more
            return {cmd::ASSIST_KEY_REGISTER, true};
        }
        return {0, true};
    // Any other Ctrl combination restarts the App count.
    default: appPresses_ = 0; return {};
    }
}

AssistKeys::Result AssistKeys::release(int vk, int side) {
    if (vk != plat::VK_CONTROL) return {};
    Result r;
    if (appPresses_ == 1) r = {cmd::ASSIST_REGISTER, true};
    else if (leftCtrlAlone_ && side != plat::VK_RCONTROL) r = {cmd::ASSIST_SEARCH, true};
    // Reset comes after the result is chosen because it clears the state that the checks above
    // read.
    reset();
    return r;
}

}  // namespace pleko
