#pragma once
// A line of code page 932 text decoded for the regular-expression engines: UTF-8, one code point per
// character of the search walk (lead bytes 0x81-0x9F and 0xE0-0xFF take the next byte; a lead byte at
// the end stands alone), undecodable bytes and pairs as U+FFFD, beside the byte column and the UTF-8
// offset of every character so that match offsets map back to columns and character counts.
// ASCII-only text is taken as it is, with no map.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class RegexText {
public:
    RegexText() = default;
    explicit RegexText(std::string_view cp932) { assign(cp932); }
    void assign(std::string_view cp932);

    std::string_view utf8() const { return ascii_ ? std::string_view(source_) : std::string_view(utf8_); }
    std::string_view source() const { return source_; }
    size_t characterCount() const { return ascii_ ? source_.size() : byteOf_.size() - 1; }

    // UTF-8 offset -> byte column / character index (an offset inside a character maps to its start);
    // utf8().size() maps to the source's size and characterCount().
    size_t byteColumn(size_t utf8Offset) const;
    size_t characterIndex(size_t utf8Offset) const;
    // Byte column -> UTF-8 offset (a column inside a character maps to its start).
    size_t utf8Offset(size_t byteColumn) const;

private:
    std::string source_;  // a copy: the text stays valid whatever the caller's lifetime
    bool ascii_ = true;
    std::string utf8_;
    std::vector<uint32_t> byteOf_;  // per character, and one past the last
    std::vector<uint32_t> utf8Of_;
};

// A code page 932 pattern as the engines read it: each character decoded as the text is, \uXXXX
// written as \x{XXXX}. Characters given as \x{...} by the caller stay as they are.
std::string regexPatternToUtf8(std::string_view cp932Pattern);

}  // namespace plat
