#pragma once
// Clipboard: text in code page 932 bytes. The real one keeps the exact bytes in a private format next to
// the decoded text, so a copy and paste inside the program is byte-exact.
#include <string>
#include <string_view>

namespace plat {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Puts the text; false when the clipboard could not be written.
    virtual bool setText(std::string_view cp932) = 0;
    // The text on the clipboard as CP932 bytes, cut at the first NUL; empty when there is none.
    virtual std::string text() = 0;
    virtual bool hasText() = 0;
};

}  // namespace plat
