#pragma once
// KeyState: whether a modifier key is held right now (polled by long walks to allow an abort).
namespace plat {

class KeyState {
public:
    virtual ~KeyState() = default;
    // vk is VK_SHIFT, VK_CONTROL or VK_MENU (virtual_keys.h); other keys read as not held.
    virtual bool isDown(int vk) = 0;
};

}  // namespace plat
