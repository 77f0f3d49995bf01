#pragma once
// TextPosition: a place in a line buffer, (byte offset within the line, line index), both from 0.
// An offset of -1 in a result means the operation failed.

namespace pleko {

struct TextPosition {
    int offset = 0;
    int line = 0;

    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// Printable form for test failures: "(offset, line)".
template <class Stream>
Stream& operator<<(Stream& out, const TextPosition& p) {
    out << '(' << p.offset << ", " << p.line << ')';
    return out;
}

}  // namespace pleko
