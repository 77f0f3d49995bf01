#pragma once
// BeepLog: records each beep with its kind and the clock's time.
#include <vector>

#include "platform/core/services.h"
#include "platform/core/sound.h"

namespace plat::testing {

class BeepLog : public Sound {
public:
    struct Entry {
        BeepKind kind;
        int64_t timeMs;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    void beep(BeepKind kind) override { entries_.push_back({kind, plat::clock().tickMs()}); }
    const std::vector<Entry>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace plat::testing
