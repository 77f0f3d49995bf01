#pragma once
// LineRecord: one line of a line buffer as stored (where its bytes are, how many, the scratch mark).
#include <cstddef>
#include <cstdint>

namespace pleko {

// One line as stored, 8 bytes: where its bytes (with newline) are, how many, and the scratch mark. A line
// of the loaded block holds its offset in the block; any other text (owned storage, the shared "\n", a
// loaded line beyond the offsets a record holds) is a slot of the buffer's text table (TextSlots). An edit
// moves 8 bytes per line of its chunk; chunks of lines still as the file had them hold the records in 4
// bytes a line (LineRecordChunk).
struct LineRecord {
    uint32_t where = 0;  // offset in the loaded block, or IN_TABLE | slot
    uint32_t bits = 0;   // length (bytes including the newline) | MARKED

    static constexpr uint32_t IN_TABLE = 0x80000000u;
    static constexpr uint32_t MARKED = 0x80000000u;  // the one-bit scratch mark (setLineMark)
    static constexpr uint32_t LENGTH = 0x7fffffffu;

    uint32_t length() const noexcept { return bits & LENGTH; }
    void setLength(size_t n) noexcept { bits = (bits & MARKED) | static_cast<uint32_t>(n); }
    bool marked() const noexcept { return (bits & MARKED) != 0; }
    bool inTable() const noexcept { return (where & IN_TABLE) != 0; }
    uint32_t slot() const noexcept { return where & ~IN_TABLE; }

    friend bool operator==(const LineRecord&, const LineRecord&) = default;
};

}  // namespace pleko
