/*
 * Builds the bytes of the journal's log. Each append function opens a record with RecordWriter,
 * writes its payload fields little-endian through the journal_bytes helpers, and closes the
 * record, which patches in the length and adds the CRC. There are two checksums: crc32 guards each
 * record, and contentHash identifies the base file that a header refers to.
 */
#include "document/journal/journal_format.h"

#include <cstring>

#include "document/journal/journal_bytes.h"

namespace pleko::journal {

namespace {

struct CrcTable {
    uint32_t entries[256];
    // Fills, once, the per-byte lookup table of the reflected CRC-32 that crc32 reads.
    CrcTable() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
    }
};

// Opens a record in out; close() fills in the length and appends the CRC.
class RecordWriter {
public:
    // Writes the type byte and a zero length, which close() overwrites once the payload size is
    // known.
    RecordWriter(std::string& out, RecordType type) : out_(out), start_(out.size()) {
        out_.push_back(static_cast<char>(type));
        putU32(out_, 0);
    }
    void close() {
        // Everything after the 5 framing bytes is payload: for a 10-byte payload, out has grown by
        // 15, so the length is 10. The CRC then covers the type, the patched length and the
        // payload.
        const uint32_t length = static_cast<uint32_t>(out_.size() - start_ - 5);
        for (int i = 0; i < 4; ++i) out_[start_ + 1 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        putU32(out_, crc32(std::string_view(out_).substr(start_)));
    }

private:
    std::string& out_;
    size_t start_;
};

}  // namespace

uint32_t crc32(std::string_view bytes, uint32_t crc) {
    static const CrcTable table;
    crc = ~crc;
    for (unsigned char b : bytes) crc = table.entries[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint64_t contentHash(std::string_view bytes) {
    // Eight bytes at a time, each word mixed in with a multiply and a rotation; the length seeds it.
    constexpr uint64_t K = 0x9E3779B97F4A7C15ull;
    uint64_t h = 0xCBF29CE484222325ull ^ (bytes.size() * K);
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = ((h ^ (w * K)) << 27 | (h ^ (w * K)) >> 37) * 0x100000001B3ull;
    }
    uint64_t tail = 0;
    // The last 0 to 7 bytes are packed little-endian into one word. Because the length seeds h,
    // "a" and "a\0" still hash apart even though their tail words are equal.
    for (size_t k = 0; i + k < bytes.size(); ++k) tail |= uint64_t{static_cast<unsigned char>(bytes[i + k])} << (8 * k);
    h ^= tail * K;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

void appendHeader(std::string& out, const Header& header) {
    // MAGIC comes before the header record and sits outside its framing, so no CRC covers it.
    out.append(MAGIC);
    RecordWriter r(out, RecordType::Header);
    putU32(out, header.version);
    putBytes(out, header.pathUtf8);
    // A fileSize or fileMtimeMs of -1 is stored as all ones and reads back as -1 through the
    // reader's signed cast.
    putU64(out, static_cast<uint64_t>(header.fileSize));
    putU64(out, static_cast<uint64_t>(header.fileMtimeMs));
    putU64(out, header.fileInode);
    putU64(out, header.baseSize);
    putU64(out, header.baseHash);
    r.close();
}

void appendPrimitive(std::string& out, RecordType buffer, const LinePrimitive& p, std::string_view bytes) {
    RecordWriter r(out, buffer);
    out.push_back(static_cast<char>(p.kind));
    // Negative line, offset or count values survive the unsigned cast, because the reader reads
    // them back as signed 32-bit values.
    putU32(out, static_cast<uint32_t>(p.line));
    putU32(out, static_cast<uint32_t>(p.offset));
    putU32(out, static_cast<uint32_t>(p.count));
    out.push_back(p.flag ? 1 : 0);
    out.append(bytes);
    r.close();
}

void appendLinkRenumber(std::string& out, std::string_view packedRewrites) {
    RecordWriter r(out, RecordType::LinkRenumber);
    out.append(packedRewrites);
    r.close();
}

void appendEditLoad(std::string& out, const EditLoad& load) {
    RecordWriter r(out, RecordType::EditLoad);
    // Four ints, then the six selection values, make a 40-byte payload, which is the exact size
    // the reader demands.
    for (int v : {load.first, load.last, load.headDepth, load.tailDepth}) putU32(out, static_cast<uint32_t>(v));
    for (int v : load.selection) putU32(out, static_cast<uint32_t>(v));
    r.close();
}

void appendState(std::string& out, const GroupState& state) {
    RecordWriter r(out, RecordType::State);
    out.push_back(state.unsaved ? 1 : 0);
    putU64(out, static_cast<uint64_t>(state.timeMs));
    // The title has no length count and takes the rest of the payload, so it must stay the last
    // field.
    out.append(state.title);
    r.close();
}

}  // namespace pleko::journal
