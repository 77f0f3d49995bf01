#include "platform/core/regex_text.h"

#include <algorithm>

#include "platform/core/cp932.h"

namespace plat {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Writes at most three bytes, because every code point given here fits in 16 bits.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The decoder's placeholders also stand for two real characters (0x8145 and 0xA5); anything else that
// decodes to one of them is undecodable.
char32_t decodeSingle(uint8_t b) {
    const char16_t ch = decodeChar(b);
    return ch == PLACEHOLDER_SINGLE && b != 0xA5 ? REPLACEMENT : ch;
}

char32_t decodePair(uint8_t lead, uint8_t trail) {
    // Leads from 0xFD up give U+FFFD without asking the decoder.
    if (lead >= 0xFD) return REPLACEMENT;
    const char16_t ch = decodeChar(lead, trail);
    return ch == PLACEHOLDER_PAIR && !(lead == 0x81 && trail == 0x45) ? REPLACEMENT : ch;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

void RegexText::assign(std::string_view cp932) {
    source_.assign(cp932);
    ascii_ = std::all_of(cp932.begin(), cp932.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    // The maps are cleared even for ASCII text, so an earlier non-ASCII assign() leaves nothing
    // behind.
    utf8_.clear();
    byteOf_.clear();
    utf8Of_.clear();
    if (ascii_) return;
    utf8_.reserve(cp932.size() * 3 / 2);
    byteOf_.reserve(cp932.size() + 1);
    utf8Of_.reserve(cp932.size() + 1);
    for (size_t i = 0; i < cp932.size();) {
        byteOf_.push_back(static_cast<uint32_t>(i));
        utf8Of_.push_back(static_cast<uint32_t>(utf8_.size()));
        const uint8_t b = static_cast<uint8_t>(cp932[i]);
        // A lead byte with nothing after it takes the single-byte path.
        if (isSearchLeadByte(b) && i + 1 < cp932.size()) {
            appendUtf8(utf8_, decodePair(b, static_cast<uint8_t>(cp932[i + 1])));
            i += 2;
        } else {
            appendUtf8(utf8_, decodeSingle(b));
            ++i;
        }
    }
    byteOf_.push_back(static_cast<uint32_t>(cp932.size()));
    utf8Of_.push_back(static_cast<uint32_t>(utf8_.size()));
}

size_t RegexText::characterIndex(size_t utf8Offset) const {
    if (ascii_) return std::min(utf8Offset, source_.size());
    // upper_bound minus one finds the last character starting at or before the offset. With starts
    // [0,3,4,7], offset 5 gives index 2.
    auto it = std::upper_bound(utf8Of_.begin(), utf8Of_.end(), static_cast<uint32_t>(utf8Offset));
    return static_cast<size_t>(it - utf8Of_.begin()) - 1;
}

size_t RegexText::byteColumn(size_t utf8Offset) const {
    if (ascii_) return std::min(utf8Offset, source_.size());
    return byteOf_[characterIndex(utf8Offset)];
}

size_t RegexText::utf8Offset(size_t byteColumn) const {
    if (ascii_) return std::min(byteColumn, source_.size());
    auto it = std::upper_bound(byteOf_.begin(), byteOf_.end(), static_cast<uint32_t>(byteColumn));
    return utf8Of_[static_cast<size_t>(it - byteOf_.begin()) - 1];
}

std::string regexPatternToUtf8(std::string_view cp932Pattern) {
    const RegexText decoded(cp932Pattern);
    const std::string_view in = decoded.utf8();
    std::string out;
    out.reserve(in.size() + 8);
    for (size_t i = 0; i < in.size(); ++i) {
        // A backslash that ends the pattern is copied as it is.
        if (in[i] != '\\' || i + 1 == in.size()) {
            out += in[i];
            continue;
        }
        if (in[i + 1] == 'u' && i + 5 < in.size() && isHex(in[i + 2]) && isHex(in[i + 3]) && isHex(in[i + 4]) &&
            isHex(in[i + 5])) {
            out += "\\x{";
            out.append(in.substr(i + 2, 4));
            out += '}';
            i += 5;
        } else {
            out += in[i];
            out += in[i + 1];  // an escaped character is never read as the start of another escape
            ++i;
        }
    }
    return out;
}

}  // namespace plat
