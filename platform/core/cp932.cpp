/*
 * Converts between CP932 bytes and UTF-16 text through two tables, each built once on first use
 * from iconv. decodeTables maps single bytes and lead/trail pairs to UTF-16 units and records
 * lower-case forms of pairs. encodeTable maps every BMP unit to a one- or two-byte code.
 * decodeTables builds its lower-case pairs through encodeTable, so the encode table is always
 * built first. toQString and decodeWithMap run through decodeInto; fromQString and encodeChar read
 * the encode table. When iconv cannot open a converter, only ASCII maps. charStartBefore and
 * charStartAt find a character start by backing up to a byte that cannot be a lead byte and
 * walking forward.
 */
#include "platform/core/cp932.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>

namespace plat {
namespace {

// 31 lead bytes in the first range plus 29 in the second give 60 rows, one per lead byte;
// leadIndex picks the row.
constexpr int LEAD_COUNT = 60;  // 0x81-0x9F and 0xE0-0xFC
// This value cannot collide with a real code, whose high byte is zero or a lead byte no higher
// than 0xFC.
constexpr uint16_t UNMAPPABLE = 0xFFFF;

// Example: 0x81 gives 0, 0x9F gives 30, 0xE0 gives 31 and 0xFC gives 59. The lead must be a lead
// byte, or the index falls outside the 60 rows; every caller tests isLeadByte first.
int leadIndex(uint8_t lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }

// Runs one conversion; returns false unless iconv consumed all input and produced exactly out.size() bytes
// or fewer (outLen tells how many).
bool convert(iconv_t cd, const char* in, size_t inLen, char* out, size_t outCap, size_t& outLen) {
    // Resets the descriptor, which is reused for every character, so a failed earlier call cannot
    // leave state behind for this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    size_t inLeft = inLen, outLeft = outCap;
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Returning -1 covers an invalid or incomplete sequence and a full output buffer; inLeft also
    // rejects a conversion that stopped part way.
    if (r == static_cast<size_t>(-1) || inLeft != 0) return false;
    // Flush any shift state (none for CP932, but keep the call complete).
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
    // Example: with outCap 8 and 2 bytes written, outLeft is 6 and outLen is 2.
    outLen = outCap - outLeft;
    return true;
}

// Filled once and never changed, so lookups after the first call need no locking.
struct DecodeTables {
    // Lead bytes keep PLACEHOLDER_SINGLE here; decodeInto reads that entry only for a lead byte
    // that ends the text.
    std::array<char16_t, 256> single{};
    // Indexed by lead index and the raw trail byte, so lookups need no range check.
    std::array<std::array<char16_t, 256>, LEAD_COUNT> pair{};
    // Lower-cased code for a pair (0 = unchanged).
    std::array<std::array<uint16_t, 256>, LEAD_COUNT> lowerPair{};
};

struct EncodeTable {
    // 65536 two-byte entries, one per UTF-16 unit, so the table is built on the heap through
    // unique_ptr.
    std::array<uint16_t, 0x10000> code{};  // UNMAPPABLE or the CP932 code (< 0x100 for a single byte)
};

// Upper-case letters the CRT lower-cases in double-byte text: full-width Latin, Greek, Cyrillic.
// (Roman numerals and other cased symbols are left alone.)
bool isCasedDoubleByteLetter(char16_t ch) {
    return (ch >= 0xFF21 && ch <= 0xFF3A) || (ch >= 0x0391 && ch <= 0x03A9) || (ch >= 0x0400 && ch <= 0x042F);
}

// Returns 0 both on failure and when the result is not exactly one UTF-16 unit, such as a 4-byte
// surrogate pair, so 0 means no mapping.
char16_t decodeWith(iconv_t cd, const char* bytes, size_t len) {
    char out[8];
    size_t outLen = 0;
    if (!convert(cd, bytes, len, out, sizeof out, outLen) || outLen != 2) return 0;
    // The output is UTF-16LE, so byte 0 is the low half of the unit.
    return static_cast<char16_t>(static_cast<uint8_t>(out[0]) | (static_cast<uint8_t>(out[1]) << 8));
}

const EncodeTable& encodeTable() {
    // A function-local static: the lambda runs once, on the first call, and later calls share the
    // table.
    static const std::unique_ptr<EncodeTable> table = [] {
        auto t = std::make_unique<EncodeTable>();
        t->code.fill(UNMAPPABLE);
        iconv_t cd = iconv_open("CP932", "UTF-16LE");
        // Without a converter, only 0x00-0x7F map to themselves; every other slot stays
        // UNMAPPABLE.
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            for (int c = 0; c < 0x80; ++c) t->code[c] = static_cast<uint16_t>(c);
            return t;
        }
        for (uint32_t c = 0; c < 0x10000; ++c) {
            // Lone surrogates have no code; fromQString handles them before it looks anything up.
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            if (c < 0x80) {
                t->code[c] = static_cast<uint16_t>(c);
                continue;
            }
            char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
            char out[8];
            size_t outLen = 0;
            if (!convert(cd, in, 2, out, sizeof out, outLen)) continue;
            if (outLen == 1) {
                t->code[c] = static_cast<uint8_t>(out[0]);
            } else if (outLen == 2 && isLeadByte(static_cast<uint8_t>(out[0]))) {
                t->code[c] = static_cast<uint16_t>((static_cast<uint8_t>(out[0]) << 8) | static_cast<uint8_t>(out[1]));
            }
        }
        iconv_close(cd);
        return t;
    }();
    return *table;
}

const DecodeTables& decodeTables() {
    static const std::unique_ptr<DecodeTables> tables = [] {
        auto t = std::make_unique<DecodeTables>();
        // Every slot starts as a placeholder, so a byte or pair that iconv rejects decodes to one.
        t->single.fill(PLACEHOLDER_SINGLE);
        for (auto& row : t->pair) row.fill(PLACEHOLDER_PAIR);
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            for (int b = 0; b < 0x80; ++b) t->single[b] = static_cast<char16_t>(b);
            return t;
        }
        for (int b = 0; b < 256; ++b) {
            if (isLeadByte(static_cast<uint8_t>(b))) continue;
            char in = static_cast<char>(b);
            char16_t ch = decodeWith(cd, &in, 1);
            // Because 0 is decodeWith's failure value, only byte 0 may store 0.
            if (ch != 0 || b == 0) t->single[b] = ch;
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(static_cast<uint8_t>(lead))) continue;
            auto& row = t->pair[leadIndex(static_cast<uint8_t>(lead))];
            // All 256 trail values are walked so the row can be indexed by the raw byte; non-trail
            // entries keep PLACEHOLDER_PAIR.
            for (int trail = 0; trail < 256; ++trail) {
                if (!isTrailByte(static_cast<uint8_t>(trail))) continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char16_t ch = decodeWith(cd, in, 2);
                if (ch != 0) row[trail] = ch;
            }
        }
        iconv_close(cd);
        // Lower-case pairs: decode, lower with Qt, encode back; keep only two-byte results.
        const EncodeTable& enc = encodeTable();
        // Example: a full-width capital at 0xFF21 lowers to 0xFF41 in Qt, and that unit's two-byte
        // code is stored under the capital's lead and trail.
        for (int li = 0; li < LEAD_COUNT; ++li) {
            for (int trail = 0; trail < 256; ++trail) {
                char16_t ch = t->pair[li][trail];
                if (ch == PLACEHOLDER_PAIR) continue;
                if (!isCasedDoubleByteLetter(ch)) continue;
                char16_t lower = QChar(ch).toLower().unicode();
                if (lower == ch) continue;
                uint16_t code = enc.code[lower];
                // Only two-byte results are stored, so toLowerCp932 replaces a pair in place
                // without shifting the bytes after it.
                if (code != UNMAPPABLE && code >= 0x100) t->lowerPair[li][trail] = code;
            }
        }
        return t;
    }();
    return *tables;
}

// When this holds, toQString skips the tables, since bytes below 0x80 mean the same in Latin-1.
bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<uint8_t>(c) >= 0x80) return false;
    return true;
}

}  // namespace

// A lead byte given alone returns PLACEHOLDER_SINGLE.
char16_t decodeChar(uint8_t single) { return decodeTables().single[single]; }

char16_t decodeChar(uint8_t lead, uint8_t trail) {
    // The isLeadByte test also keeps leadIndex inside its 60 rows.
    if (!isLeadByte(lead)) return PLACEHOLDER_PAIR;
    return decodeTables().pair[leadIndex(lead)][trail];
}

// Decodes into dst (room for one unit per byte); when map is given, also fills the unit-to-byte map
// (room for one entry per byte plus one). Returns the number of units.
size_t decodeInto(std::string_view cp932, char16_t* dst, int* map) {
    const DecodeTables& t = decodeTables();
    const size_t len = cp932.size();
    size_t n = 0;
    // n counts output units while i moves by one or two bytes.
    for (size_t i = 0; i < len; ++n) {
        uint8_t b = static_cast<uint8_t>(cp932[i]);
        // Example: "a", then a lead byte and a trail byte, give n = 2 and map {0, 1, 3}; the final
        // entry, 3, is the length.
        if (map) map[n] = static_cast<int>(i);
        // A lead byte followed by any byte takes both. If the second byte is not a trail byte, its
        // row entry is still PLACEHOLDER_PAIR, so one placeholder stands for two bytes. A lead
        // byte that ends the text decodes alone.
        if (isLeadByte(b) && i + 1 < len) {
            dst[n] = t.pair[leadIndex(b)][static_cast<uint8_t>(cp932[i + 1])];
            i += 2;
        } else {
            dst[n] = t.single[b];
            ++i;
        }
    }
    if (map) map[n] = static_cast<int>(len);
    return n;
}

QString toQString(std::string_view cp932) {
    if (isAscii(cp932)) return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
    QString out;
    // The byte count bounds the unit count, since each unit uses at least one byte; truncate trims
    // the rest.
    out.resize(static_cast<qsizetype>(cp932.size()));
    size_t n = decodeInto(cp932, reinterpret_cast<char16_t*>(out.data()), nullptr);
    out.truncate(static_cast<qsizetype>(n));
    return out;
}

DecodedText decodeWithMap(std::string_view cp932) {
    DecodedText result;
    result.text.resize(static_cast<qsizetype>(cp932.size()));
    // One entry per unit plus the end offset, so a unit's byte span is map[k] to map[k+1].
    result.unitToByte.resize(cp932.size() + 1);
    size_t n = decodeInto(cp932, reinterpret_cast<char16_t*>(result.text.data()), result.unitToByte.data());
    result.unitToByte.resize(n + 1);
    result.text.truncate(static_cast<qsizetype>(n));
    return result;
}

int encodeChar(char16_t ch) {
    // ASCII returns before encodeTable, so it never builds the table. The result is -1 when
    // unmappable, under 0x100 for one byte, otherwise lead * 256 + trail.
    if (ch < 0x80) return ch;
    uint16_t code = encodeTable().code[ch];
    return code == UNMAPPABLE ? -1 : code;
}

std::string fromQString(const QString& text) {
    const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype len = text.size();
    std::string out;
    out.reserve(static_cast<size_t>(len));
    qsizetype i = 0;
    while (i < len && src[i] < 0x80) out.push_back(static_cast<char>(src[i++]));
    if (i == len) return out;
    const EncodeTable& enc = encodeTable();
    for (; i < len; ++i) {
        char16_t ch = src[i];
        if (ch >= 0xD800 && ch <= 0xDFFF) {
            // A surrogate pair is one code point outside the code page: one '?'.
            if (ch <= 0xDBFF && i + 1 < len && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) ++i;
            // A lone surrogate also becomes one '?'.
            out.push_back('?');
            continue;
        }
        uint16_t code = enc.code[ch];
        // Unmappable units become '?', so such text does not round-trip.
        if (code == UNMAPPABLE) {
            out.push_back('?');
        } else if (code < 0x100) {
            out.push_back(static_cast<char>(code));
        } else {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        }
    }
    return out;
}

// Lower-cases ASCII and the cased pairs in place; the length never changes.
void toLowerCp932(std::string& text) {
    const size_t len = text.size();
    const DecodeTables* t = nullptr;
    for (size_t i = 0; i < len;) {
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (isLeadByte(b) && i + 1 < len) {
            // The tables are looked up only when a pair appears, so pure ASCII never builds them.
            if (!t) t = &decodeTables();
            uint16_t lower = t->lowerPair[leadIndex(b)][static_cast<uint8_t>(text[i + 1])];
            if (lower != 0) {
                text[i] = static_cast<char>(lower >> 8);
                text[i + 1] = static_cast<char>(lower & 0xFF);
            }
            // Skipping the trail byte keeps a trail byte in 'A'-'Z' from being lowered, which
            // would change the double-byte character.
            i += 2;
        } else {
            if (b >= 'A' && b <= 'Z') text[i] = static_cast<char>(b + ('a' - 'A'));
            ++i;
        }
    }
}

uint16_t lowerPairCp932(uint8_t lead, uint8_t trail) {
    // 0 means the pair has no lower form, or the lead is not a lead byte.
    if (!isLeadByte(lead)) return 0;
    return decodeTables().lowerPair[leadIndex(lead)][trail];
}

namespace {

// A character boundary at or before `from`: just after the nearest byte before it that cannot be a lead
// byte (or the line start).
size_t sureBoundaryBefore(std::string_view line, size_t from) noexcept {
    // A byte that is not a lead byte always ends a character, either alone or as a trail, so the
    // position after it is a boundary. Lead-valued bytes may be trails, so they are passed over.
    size_t j = from;
    while (j > 0 && isLeadByte(static_cast<uint8_t>(line[j - 1]))) --j;
    return j;
}

}  // namespace

size_t charStartBefore(std::string_view line, size_t offset) noexcept {
    // Offsets past the end are clamped; offset 0 has no character before it.
    if (offset > line.size()) offset = line.size();
    if (offset == 0) return 0;
    size_t pos = sureBoundaryBefore(line, offset - 1);
    for (;;) {
        const size_t next = pos + static_cast<size_t>(charLength(line, pos));
        // Returns the start of the character that holds byte offset - 1. Example: "a" + lead +
        // trail with offset 3 backs up to 1; if charLength gives 2, next is 3, so 1 is returned.
        if (next >= offset) return pos;
        pos = next;
    }
}

size_t charStartAt(std::string_view line, size_t offset) noexcept {
    // At or past the end, the answer is the line length.
    if (offset >= line.size()) return line.size();
    size_t pos = sureBoundaryBefore(line, offset);
    for (;;) {
        const size_t next = pos + static_cast<size_t>(charLength(line, pos));
        // The comparison is strict: this returns the character that holds byte offset itself, so
        // an offset inside a pair moves back to the pair's lead.
        if (next > offset) return pos;
        pos = next;
    }
}

}  // namespace plat
