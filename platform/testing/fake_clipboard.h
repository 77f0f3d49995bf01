/*
 * Test clipboard that keeps its text in a string. It counts every write attempt, refused ones
 * included.
 */
#pragma once
// FakeClipboard: a byte-exact clipboard in memory; can be told to refuse writes.
#include <string>

#include "platform/core/clipboard.h"

namespace plat::testing {

class FakeClipboard : public Clipboard {
public:
    bool setText(std::string_view cp932) override {
        ++writes_;
        if (refuseWrites_) return false;
        // The text is cut at the first NUL, so "ab\0cd" is stored as "ab".
        text_.assign(cp932.substr(0, cp932.find('\0')));
        has_ = true;
        return true;
    }
    std::string text() override { return text_; }
    // An empty write still sets has_, but the clipboard then reports having no text.
    bool hasText() override { return has_ && !text_.empty(); }

    void refuseWrites(bool refuse) { refuseWrites_ = refuse; }
    int writes() const { return writes_; }
    void clear() {
        text_.clear();
        has_ = false;
    }

private:
    std::string text_;
    bool has_ = false;
    bool refuseWrites_ = false;
    int writes_ = 0;
};

}  // namespace plat::testing
