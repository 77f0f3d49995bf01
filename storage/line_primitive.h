#pragma once
// The primitive changes of a LineBuffer as data: what an observer sees, what a record of them holds and
// what replayPrimitive applies. Every change of a buffer's lines is one of these, so a buffer that
// starts equal to another and receives the same sequence ends with the same lines, byte for byte.
#include <cstdint>
#include <string>
#include <string_view>

namespace pleko {

class LineBuffer;

enum class LinePrimitiveKind : uint8_t {
    InsertBytes = 1,  // bytes at (offset, line); no line break, except one newline ending a last line
    EraseBytes = 2,   // count bytes at (offset, line), inside the content or the last line's newline
    SplitLine = 3,    // line split at offset; newFirst: the head is the new record
    JoinLines = 4,    // line and line + 1 joined; keepSecond: line + 1's record survives
    SeedLine = 5,     // the first (empty) line of a buffer without lines appears
    DropLine = 6,     // the only line goes
    Reset = 7,        // every line dropped; then one line holding a newline when withNewline
    Load = 8,         // the lines replaced by those of bytes read as a file (see LineBuffer::readBytes)
};

struct LinePrimitive {
    LinePrimitiveKind kind = LinePrimitiveKind::Reset;
    int line = 0;
    int offset = 0;
    int count = 0;
    bool flag = false;  // newFirst, keepSecond or withNewline
    std::string bytes;  // inserted bytes, or the loaded lines one after another
    friend bool operator==(const LinePrimitive&, const LinePrimitive&) = default;
};

// Sees every change of the lines of the buffer it is set on, after the change is made. Calls come inside
// the buffer's edit transaction: an observer must not read or change that buffer except in loaded(), which
// comes after a load is complete. Views are valid only during the call.
class LineBufferObserver {
public:
    virtual ~LineBufferObserver() = default;
    virtual void insertedBytes(int line, int offset, std::string_view bytes) = 0;
    virtual void erasedBytes(int line, int offset, int count) = 0;
    virtual void splitLine(int line, int offset, bool newFirst) = 0;
    virtual void joinedLines(int line, bool keepSecond) = 0;
    virtual void seededLine() = 0;
    virtual void droppedLine() = 0;
    // reset(), clear() and a load that failed (which leaves no line).
    virtual void wasReset(bool withNewline) = 0;
    // A file or bytes were read; the buffer holds the loaded lines.
    virtual void loaded(const LineBuffer& buffer) = 0;
};

// Applies one primitive to buffer (inside its own edit transaction, without undo). The primitive is
// checked against the buffer first: one that does not fit (a line or offset out of range, a line break
// where none may be) changes nothing and answers false, so a damaged record never breaks the buffer's
// invariants. False also when memory ran out.
bool replayPrimitive(LineBuffer& buffer, const LinePrimitive& primitive);

// The bytes a Load primitive carries for the buffer's current lines: every line as it stands, one after
// another. Reading them back gives the same lines.
std::string loadedBytesOf(const LineBuffer& buffer);

}  // namespace pleko
