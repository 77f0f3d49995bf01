#pragma once
// The recovery journal's log file: what it holds and how its records are written.
//
// A log starts with the 8-byte MAGIC and one header record; records follow. Every record is framed as
//   type (1 byte) | payload length (4 bytes) | payload | CRC-32 of type, length and payload (4 bytes)
// with integers little-endian. A group is the records of the changes between two user actions, ended by
// its State record; a reader applies whole groups only, so a log cut anywhere (a crash while appending)
// or with a damaged record replays to the end of the last group before the damage.
//
// Records of a group:
// - DocumentPrimitive / EditPrimitive: one LinePrimitive of the document buffer or of the edit buffer.
// - LinkRenumber: one renumbering pass over the document buffer's link lines, as the packed rewrites its
//   undo record holds (link_renumber_record.h), instead of the primitives that rewrote each line.
// - EditLoad: the edit buffer was loaded with document lines first..last (info lines of headDepth and
//   tailDepth around them, as item_load_text.h builds them); the pane's selection (six integers) at that
//   moment. The edit buffer's primitives that follow apply to that load.
// - State: ends the group: whether the document is unsaved, the time, the current item's title.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/line_primitive.h"

namespace pleko::journal {

constexpr std::string_view MAGIC{"PLKJRNL\x1A", 8};
constexpr uint32_t FORMAT_VERSION = 1;
// Framing bytes around a payload: type, length, CRC.
constexpr size_t RECORD_OVERHEAD = 1 + 4 + 4;
// A longer payload is damage, not data (a pasted text is split into primitives per line).
constexpr uint32_t MAX_PAYLOAD = 1u << 30;

enum class RecordType : uint8_t {
    Header = 1,
    DocumentPrimitive = 2,
    EditPrimitive = 3,
    LinkRenumber = 4,
    EditLoad = 5,
    State = 6,
};

// Where the generation starts: the file as it was at the clean point and the base copied from it.
struct Header {
    uint32_t version = FORMAT_VERSION;
    std::string pathUtf8;     // empty for an untitled document
    int64_t fileSize = -1;    // the file's identity at the clean point; -1 when there was no file
    int64_t fileMtimeMs = -1;
    uint64_t fileInode = 0;
    uint64_t baseSize = 0;    // the base file's bytes and their contentHash
    uint64_t baseHash = 0;
    friend bool operator==(const Header&, const Header&) = default;
};

struct EditLoad {
    int first = -1;
    int last = -2;
    int headDepth = -1;
    int tailDepth = -1;
    std::array<int, 6> selection{};
    friend bool operator==(const EditLoad&, const EditLoad&) = default;
};

struct GroupState {
    bool unsaved = false;
    int64_t timeMs = 0;  // milliseconds since the epoch
    std::string title;   // the current item's title, code page 932
    friend bool operator==(const GroupState&, const GroupState&) = default;
};

// CRC-32 (IEEE, reflected) of bytes, continuing crc.
uint32_t crc32(std::string_view bytes, uint32_t crc = 0);
// A 64-bit hash of bytes for telling whether a base file changed (not cryptographic).
uint64_t contentHash(std::string_view bytes);

// Each appends one framed record to out; appendHeader writes MAGIC first.
void appendHeader(std::string& out, const Header& header);
// bytes stand for the primitive's own (so a view can be recorded without a copy).
void appendPrimitive(std::string& out, RecordType buffer, const LinePrimitive& primitive, std::string_view bytes);
inline void appendPrimitive(std::string& out, RecordType buffer, const LinePrimitive& primitive) {
    appendPrimitive(out, buffer, primitive, primitive.bytes);
}
void appendLinkRenumber(std::string& out, std::string_view packedRewrites);
void appendEditLoad(std::string& out, const EditLoad& load);
void appendState(std::string& out, const GroupState& state);

}  // namespace pleko::journal
