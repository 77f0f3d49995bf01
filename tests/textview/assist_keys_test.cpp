// The input-assist key gestures as sequences of presses and releases.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"
#include "textview/assist_keys.h"

namespace pleko {
namespace {

using namespace plat;

// One key event fed to AssistKeys. release picks release() over press(). vk is the generic key
// code and side its left or right variant, with 0 for keys that have no side. ctrl and repeat
// reach press() only.
struct Step {
    bool release;
    int vk;
    int side;
    bool ctrl;
    bool repeat;
};

// All steps go through one fresh AssistKeys, so state carries from step to step. Only nonzero
// commands are kept, in order, so a gesture that yields nothing gives an empty vector.
std::vector<int> commandsOf(const std::vector<Step>& steps) {
    AssistKeys keys;
    std::vector<int> out;
    for (const Step& s : steps) {
        const AssistKeys::Result r = s.release ? keys.release(s.vk, s.side) : keys.press(s.vk, s.side, s.ctrl, s.repeat);
        if (r.command) out.push_back(r.command);
    }
    return out;
}

TEST(AssistKeysTest, GesturesGiveTheirCommands) {
    struct Row {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> expected;
    };
    // lRepeat is an auto-repeat press. The "left Ctrl alone" row shows that repeats between down
    // and up still count as Ctrl alone.
    const Step lDown{false, VK_CONTROL, VK_LCONTROL, true, false};
    const Step lRepeat{false, VK_CONTROL, VK_LCONTROL, true, true};
    const Step lUp{true, VK_CONTROL, VK_LCONTROL, false, false};
    const Step rDown{false, VK_CONTROL, VK_RCONTROL, true, false};
    const Step rUp{true, VK_CONTROL, VK_RCONTROL, false, false};
    const Step app{false, VK_APPS, 0, true, false};
    const Row rows[] = {
        {"left Ctrl alone", {lDown, lRepeat, lRepeat, lUp}, {cmd::ASSIST_SEARCH}},
        {"right Ctrl alone", {rDown, rUp}, {}},
        {"Ctrl+C is not alone", {lDown, {false, 'C', 0, true, false}, lUp}, {}},
        {"Ctrl+Enter", {lDown, {false, VK_RETURN, 0, true, false}, lUp}, {cmd::ASSIST_SINGLE_CHAR}},
        {"Ctrl+keypad 0", {lDown, {false, VK_NUMPAD0, 0, true, false}, lUp}, {cmd::ASSIST_KEY_SEARCH}},
        {"Ctrl+App then release", {lDown, app, lUp}, {cmd::ASSIST_REGISTER}},
        {"Ctrl+App+App", {lDown, app, app, lUp}, {cmd::ASSIST_KEY_REGISTER}},
        {"App without Ctrl", {{false, VK_APPS, 0, false, false}}, {}},
        {"Enter without Ctrl", {{false, VK_RETURN, 0, false, false}}, {}},
    };
    // Each row's name is printed on failure, so a failing gesture can be told apart from the
    // others.
    for (const Row& r : rows) EXPECT_EQ(commandsOf(r.steps), r.expected) << r.name;
}

}  // namespace
}  // namespace pleko
