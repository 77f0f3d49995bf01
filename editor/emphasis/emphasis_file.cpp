/*
 * Reads and writes the emphasis-set file as a flat list of records. A small cursor pulls
 * little-endian integers and byte strings from the input and refuses any read past the end, so
 * parsing stops at the first short field. The parser checks counts and lengths against the bytes
 * left, treats a record as a header or a rule by its fourth integer, and normalises rule fields.
 * The writer emits the same layout with the shortest length forms.
 */
#include "editor/emphasis/emphasis_file.h"

#include <algorithm>
#include <cstdint>

namespace pleko {

namespace {

class Reader {
public:
    explicit Reader(std::string_view bytes) : b_(bytes) {}
    size_t left() const { return b_.size() - at_; }
    bool u8(uint32_t& v) { return take(1, v); }
    bool u16(uint32_t& v) { return take(2, v); }
    bool u32(uint32_t& v) { return take(4, v); }
    bool bytes(size_t n, std::string& out) {
        if (left() < n) return false;
        out.assign(b_.substr(at_, n));
        at_ += n;
        return true;
    }

private:
    bool take(size_t n, uint32_t& v) {
        if (left() < n) return false;
        v = 0;
        // Bytes are assembled least significant first, so 0x34 0x12 gives 0x1234. Each byte passes
        // through uint8_t so that a negative char cannot fill the high bits.
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b_[at_ + i])) << (8 * i);
        at_ += n;
        return true;
    }
    std::string_view b_;
    size_t at_ = 0;
};

void put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The stored bits are read as signed, so 0xFFFFFFFF becomes -1 and fails the length check below as
// a negative field.
int asInt(uint32_t v) { return static_cast<int>(static_cast<int32_t>(v)); }

}  // namespace

bool parseEmphasisFile(std::string_view bytes, std::vector<EmphasisRule>& out) {
    out.clear();
    Reader r(bytes);
    uint32_t count = 0;
    if (!r.u16(count)) return false;
    if (count == 0xFFFF && !r.u32(count)) return false;
    // Dividing avoids overflow. With 58 bytes left, at most 2 records of 29 bytes fit, so a count
    // of 3 fails before reserve allocates anything.
    if (count > r.left() / EMPHASIS_RECORD_MIN_BYTES) return false;
    out.reserve(count);
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t f[7];
        for (uint32_t& v : f)
            if (!r.u32(v)) return false;
        uint32_t length = 0;
        if (!r.u8(length)) return false;
        if (length == 0xFF) {
            if (!r.u16(length) || length == 0xFFFE) return false;
            if (length == 0xFFFF && !r.u32(length)) return false;
        }
        EmphasisRule rule;
        if (length > r.left() || !r.bytes(length, rule.text)) return false;
        const int lengthField = asInt(f[3]);
        rule.header = lengthField == 0;
        // A rule's field must equal the string's byte count: field 5 needs a 5-byte string. A
        // field of 0 makes the record a header, whatever its string.
        if (!rule.header && (lengthField < 0 || static_cast<uint32_t>(lengthField) != length)) return false;
        if (rule.header) {
            rule.priority = asInt(f[1]);
            rule.word = asInt(f[2]);
            rule.style = asInt(f[4]);
            rule.kind = asInt(f[5]);
            rule.color = f[6];
        } else {
            // Rule values are normalised rather than rejected: priority 12 becomes 10, style 0x0F
            // becomes 7, and colour keeps only its low 24 bits.
            rule.priority = std::clamp(asInt(f[1]), 1, 10);
            rule.word = f[2] ? 1 : 0;
            rule.style = asInt(f[4]) & 7;
            rule.kind = f[5] == 1 ? 1 : 0;
            rule.color = f[6] & 0xFFFFFF;
        }
        out.push_back(std::move(rule));
    }
    return r.left() == 0;
}

std::string serializeEmphasisFile(const std::vector<EmphasisRule>& records) {
    std::string out;
    const size_t count = records.size();
    // 0xFFFF is the marker for a 32-bit count, so a count of exactly 0xFFFF must use the long
    // form.
    if (count < 0xFFFF) {
        put(out, static_cast<uint32_t>(count), 2);
    } else {
        put(out, 0xFFFF, 2);
        put(out, static_cast<uint32_t>(count), 4);
    }
    for (const EmphasisRule& r : records) {
        for (int v : {0, r.priority, r.word, r.length(), r.style, r.kind}) put(out, static_cast<uint32_t>(v), 4);
        put(out, r.color, 4);
        const size_t n = r.text.size();
        if (n < 0xFF) {
            put(out, static_cast<uint32_t>(n), 1);
        } else if (n < 0xFFFE) {
            put(out, 0xFF, 1);
            put(out, static_cast<uint32_t>(n), 2);
        } else {
            put(out, 0xFF, 1);
            put(out, 0xFFFF, 2);
            put(out, static_cast<uint32_t>(n), 4);
        }
        out += r.text;
    }
    return out;
}

}  // namespace pleko
