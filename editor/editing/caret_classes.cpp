/*
 * Sorts single bytes and two-byte characters into the numbered classes listed in the header, and
 * tests which characters separate words. charClass sends byte2 < 0 to singleClass; otherwise it
 * rejects a bad trail byte, folds the pair into lead * 256 + trail and checks ranges in order.
 * charClassAt reads the character at a buffer position and uses plat::charLength to pick the one-
 * or two-byte form.
 */
#include "editor/editing/caret_classes.h"

#include "editor/editing/caret_text.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

bool isWordByte(int b) noexcept {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}

int singleClass(int b, ClassForm form) noexcept {
    // This test must come first so the assist form maps tab and space to 0 before they can get 1
    // or 2.
    if (form == ClassForm::Assist && b < 0x21) return 0;
    if (b == '\t') return 1;
    if (b == ' ') return 2;
    if (b < 0x20) return 0;
    if (isWordByte(b)) return 3;
    if (b >= 0xA1 && b <= 0xDF) return 4;
    return 5;
}

}  // namespace

int charClass(int byte1, int byte2, ClassForm form) noexcept {
    if (byte2 < 0) return singleClass(byte1 & 0xFF, form);
    if (!plat::isTrailByte(static_cast<uint8_t>(byte2))) return 0;
    const int code = (byte1 & 0xFF) * 256 + (byte2 & 0xFF);
    if (form == ClassForm::Assist && code == 0x8140) return 0;
    if (code >= 0x829F && code <= 0x82F1) return 6;
    if (code >= 0x8340 && code <= 0x8396 && code != 0x837F) return 7;
    // Order matters: hiragana and katakana also lie below 0x889F, so only codes they leave reach
    // this test; 0x8140 in the Words form lands here as 9.
    if (code < 0x889F) return 9;
    if (code <= 0x9872) return 10;
    if (code >= 0x989F && code <= 0xEAA4) return 8;
    return 0;
}

int charClassAt(const LineBuffer& buffer, TextPosition p, ClassForm form) noexcept {
    const std::string_view content = buffer.lineContent(p.line);
    // Negative offsets and offsets at or past the content end, such as the newline or end of text,
    // give 0.
    if (p.offset < 0 || p.offset >= static_cast<int>(content.size())) return 0;
    const auto b1 = static_cast<uint8_t>(content[p.offset]);
    // charLength decides whether the next byte belongs to this character.
    if (plat::charLength(content, static_cast<size_t>(p.offset)) == 2)
        return charClass(b1, static_cast<uint8_t>(content[p.offset + 1]), form);
    return charClass(b1, -1, form);
}

bool isSeparator(int byte1, int byte2, ClassForm form) noexcept {
    if (byte2 < 0) {
        const int b = byte1 & 0xFF;
        if (b <= 0x20) return true;
        if (isWordByte(b) || (b >= 0xA1 && b <= 0xDF)) return false;
        return form == ClassForm::Words;
    }
    const int code = (byte1 & 0xFF) * 256 + (byte2 & 0xFF);
    if (form == ClassForm::Assist) return code == 0x8140;
    return (code >= 0x8140 && code <= 0x815A) || (code >= 0x815C && code <= 0x81FC) ||
           (code >= 0x849F && code <= 0x84BE) || (code >= 0x8740 && code <= 0x879C);
}

}  // namespace pleko
