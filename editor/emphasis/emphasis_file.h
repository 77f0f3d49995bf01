#pragma once
// The emphasis-set file ("kych.dat" and its copy "kych.bkp"), little-endian: a 16-bit record count (or
// 0xFFFF and a 32-bit count), then per record six 32-bit integers (progress, priority, word, length,
// style, kind), the 32-bit colour and the string: its length in one byte when below 0xFF, else 0xFF and
// 16 bits when below 0xFFFE, else 0xFF, 0xFFFF and 32 bits, then the bytes.
//
// Reading checks every count and length against the bytes left before reserving anything (a record
// takes at least 29 bytes). A short file, bytes after the last record, a 16-bit string length 0xFFFE, or
// a length field that is not the string's byte count (0 for a header) is damage. Rule values are clamped
// (priority 1 ... 10, style bits 1 | 2 | 4, word and kind 0 or 1, colour 24 bits); a header's fields are
// kept as read. Progress is always read as 0. Writing uses the shortest forms, so a file written here
// reads and writes back byte-identical.
#include <string>
#include <string_view>
#include <vector>

#include "editor/emphasis/emphasis_rule.h"

namespace pleko {

// Smallest size of one record in the file.
constexpr size_t EMPHASIS_RECORD_MIN_BYTES = 29;

// Reads the records into out (replacing it). False on damage; out then holds the records read before it.
bool parseEmphasisFile(std::string_view bytes, std::vector<EmphasisRule>& out);
std::string serializeEmphasisFile(const std::vector<EmphasisRule>& records);

}  // namespace pleko
