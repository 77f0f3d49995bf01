#pragma once
// Character classes for word motion and double-click selection, and the separator test of the input
// assist. Codes of double-byte characters are lead byte x 256 + trail byte.
//
// Classes (first form):
//   0 control bytes below 0x20 other than tab, the newline, the end of the text, and double-byte
//     characters outside the ranges below (or with a trail byte that is not valid)
//   1 tab   2 space   3 single-byte letters, digits and "_"   4 half-width katakana 0xA1-0xDF
//   5 other single bytes (punctuation, 0x7F-0xA0, 0xE0-0xFF)
//   6 hiragana 0x829F-0x82F1   7 katakana 0x8340-0x8396 but 0x837F   8 level-2 kanji 0x989F-0xEAA4
//   9 other double-byte characters below 0x889F   10 level-1 kanji 0x889F-0x9872
// The second form (input assist) puts tab, space, the other bytes below 0x21 and the full-width space
// 0x8140 into class 0.
#include <cstdint>

#include "storage/line_buffer.h"
#include "storage/text_position.h"

namespace pleko {

enum class ClassForm { Words, Assist };

// Class of a single byte (byte2 < 0) or of the double-byte character byte1 byte2.
int charClass(int byte1, int byte2, ClassForm form = ClassForm::Words) noexcept;
// Class of the character at a valid position: a newline and the end of the text are 0.
int charClassAt(const LineBuffer& buffer, TextPosition p, ClassForm form = ClassForm::Words) noexcept;

// The separator test used to find the word at the caret: single bytes up to 0x20 separate, letters,
// digits, "_" and half-width katakana do not, other single bytes do in the first form only; a double-byte
// character separates when in 0x8140-0x815A, 0x815C-0x81FC, 0x849F-0x84BE or 0x8740-0x879C (first form),
// or when it is the full-width space 0x8140 (second form).
bool isSeparator(int byte1, int byte2, ClassForm form = ClassForm::Words) noexcept;

}  // namespace pleko
