#pragma once
// The accelerator table (128): keys that run a menu command wherever the focus is in the main window.
// A key matches only with exactly its modifiers. Keys are the program's virtual key codes
// (platform/core/virtual_keys.h).
#include <cstdint>
#include <span>

namespace pleko::res {

constexpr uint8_t ACCEL_CTRL = 1;
constexpr uint8_t ACCEL_SHIFT = 2;
constexpr uint8_t ACCEL_ALT = 4;

struct Accelerator {
    int vk;
    uint8_t modifiers;  // ACCEL_* bits
    int command;
};

std::span<const Accelerator> accelerators();
// The command of the key with exactly these modifiers; 0 when the key is no accelerator.
int acceleratorCommand(int vk, bool ctrl, bool shift, bool alt);

}  // namespace pleko::res
