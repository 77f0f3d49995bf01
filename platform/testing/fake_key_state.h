#pragma once
// FakeKeyState: modifier keys held as the test says; a key can also go down after a number of polls
// (to abort a walk after so many items).
#include <map>

#include "platform/core/key_state.h"

namespace plat::testing {

class FakeKeyState : public KeyState {
public:
    bool isDown(int vk) override {
        ++polls_[vk];
        auto it = downAfter_.find(vk);
        if (it != downAfter_.end() && polls_[vk] > it->second) return true;
        return held_[vk];
    }
    void setDown(int vk, bool down) { held_[vk] = down; }
    // The key reads as held from poll number polls + 1 on.
    void pressAfterPolls(int vk, int polls) { downAfter_[vk] = polls; }
    int polls(int vk) const {
        auto it = polls_.find(vk);
        return it == polls_.end() ? 0 : it->second;
    }

private:
    std::map<int, bool> held_;
    std::map<int, int> downAfter_;
    std::map<int, int> polls_;
};

}  // namespace plat::testing
