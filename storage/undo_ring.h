#pragma once
// UndoRing: the text undo history of one line buffer (a ring of 50,000 records grouped into steps by
// marker records). This is the boundary the line buffer records through; the ring itself is filled in
// by undo_ring.cpp.
#include <cstdint>
#include <string_view>

namespace pleko {

class LineBuffer;

class UndoRing {
public:
    static constexpr int CAPACITY = 50000;

    UndoRing();
    ~UndoRing();
    UndoRing(const UndoRing&) = delete;
    UndoRing& operator=(const UndoRing&) = delete;

    // Stores one record of the given kind for text inserted or deleted between (x1, y1) and (x2, y2).
    // Returns false when the record could not be stored (the caller's edit already happened).
    bool recordText(int kind, int x1, int y1, std::string_view text, int x2, int y2);

    // Empties the history.
    void clear();
};

}  // namespace pleko
