#pragma once
// Little-endian integers and length-counted byte strings, written to a std::string and read back with
// every read checked against the end.
#include <cstdint>
#include <string>
#include <string_view>

namespace pleko::journal {

inline void putU32(std::string& out, uint32_t v) {
    char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    out.append(b, 4);
}

inline void putU64(std::string& out, uint64_t v) {
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    out.append(b, 8);
}

inline void putBytes(std::string& out, std::string_view bytes) {
    putU32(out, static_cast<uint32_t>(bytes.size()));
    out.append(bytes);
}

// Reads from a view; once a read runs past the end every later read fails too (ok() stays false).
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const noexcept { return ok_; }
    size_t left() const noexcept { return bytes_.size() - at_; }
    size_t position() const noexcept { return at_; }

    uint8_t u8() {
        if (!need(1)) return 0;
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    uint32_t u32() {
        if (!need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes_[at_ + i])} << (8 * i);
        at_ += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64() {
        if (!need(8)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t{static_cast<uint8_t>(bytes_[at_ + i])} << (8 * i);
        at_ += 8;
        return v;
    }
    std::string_view take(size_t n) {
        if (!need(n)) return {};
        std::string_view v = bytes_.substr(at_, n);
        at_ += n;
        return v;
    }
    std::string_view counted() { return take(u32()); }
    std::string_view rest() { return take(left()); }

private:
    bool need(size_t n) {
        if (!ok_ || n > left()) {
            ok_ = false;
            return false;
        }
        return true;
    }

    std::string_view bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace pleko::journal
