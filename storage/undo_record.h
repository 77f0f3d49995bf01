#pragma once
// UndoRecord: one entry of a line buffer's undo history, and the record kinds shared by text edits,
// folding and tree edits.
#include <cstdint>
#include <functional>
#include <string>

namespace pleko {

// Record kinds. Insert-type records are undone by deleting their text and redone by inserting it again;
// delete-type records the other way round. Positions are (byte offset, line).
enum UndoKind : int {
    UNDO_INVALID = -1,              // a slot that no longer belongs to any reachable step
    UNDO_MARKER = 0,                // starts a step; holds the carets before/after and two caller values
    UNDO_INSERT_KEEP_CARET = 1,     // text inserted; redo leaves the caret at the start
    UNDO_INSERT = 2,                // text inserted (typing, paste)
    UNDO_DELETE_FORWARD = 3,        // text deleted, caret staying at the start
    UNDO_DELETE_BACKWARD = 4,       // text deleted, caret moving back; undo puts the caret after the text
    UNDO_REPLACE_DELETE_FIRST = 7,  // deletion half of a replacement (behaves as 3)
    UNDO_REPLACE_INSERT_FIRST = 8,  // insertion half of a replacement (behaves as 2)
    UNDO_REPLACE_INSERT_LAST = 9,   // insertion half of a replacement (behaves as 2)
    UNDO_REPLACE_DELETE_LAST = 10,  // deletion half of a replacement (behaves as 3)
    UNDO_FOLD_COLLAPSE = 12,        // region collapsed: x1, y1 = start kind, first line; x2, y2 = end kind, last line
    UNDO_FOLD_EXPAND = 13,          // region expanded: same fields
    UNDO_TREE_DELETE_LINES = 14,    // whole lines deleted by a tree edit (text = the lines)
    UNDO_TREE_15 = 15,              // reserved for tree edits; carried as it is
    UNDO_TREE_EXCHANGE = 16,        // link source exchanged with its link line
    UNDO_TREE_MOVE = 17,            // block of lines moved
    UNDO_STOP_BONUS = 18,           // added to a kind when recording: sets UNDO_FLAG_STOP and is removed
};

// Bit 0 of a non-marker record's flags: the step-size estimate stops at this record.
constexpr int UNDO_FLAG_STOP = 1;

constexpr bool isInsertKind(int kind) {
    return kind == UNDO_INSERT_KEEP_CARET || kind == UNDO_INSERT || kind == UNDO_REPLACE_INSERT_FIRST ||
           kind == UNDO_REPLACE_INSERT_LAST;
}
constexpr bool isDeleteKind(int kind) {
    return kind == UNDO_DELETE_FORWARD || kind == UNDO_DELETE_BACKWARD || kind == UNDO_REPLACE_DELETE_FIRST ||
           kind == UNDO_REPLACE_DELETE_LAST;
}
constexpr bool isFoldKind(int kind) { return kind == UNDO_FOLD_COLLAPSE || kind == UNDO_FOLD_EXPAND; }
constexpr bool isTreeKind(int kind) { return kind >= UNDO_TREE_DELETE_LINES && kind <= UNDO_TREE_MOVE; }
// Kinds the history can replay (the marker aside).
constexpr bool isKnownKind(int kind) {
    return isInsertKind(kind) || isDeleteKind(kind) || isFoldKind(kind) || isTreeKind(kind);
}

struct UndoRecord {
    int kind = UNDO_INVALID;
    int flags = 0;          // UNDO_FLAG_STOP for edits; a marker keeps the caller's value as given
    int x1 = -1, y1 = -1;   // start of the change; for a marker the caret before the step
    int x2 = -1, y2 = -1;   // end of the change; for a marker the caret after the step (x2 < 0: not set)
    int extra1 = -1, extra2 = -1;  // a marker's two caller values (tree pane state before/after)
    std::string text;       // the text inserted or deleted (short texts live inside the string object)
    uint64_t stamp = 0;     // unique over the ring's life
    uint64_t state = 0;     // identity of the buffer's text after this record (a marker keeps the previous)

    bool isMarker() const { return kind == UNDO_MARKER; }
    bool hasStopBit() const { return kind > UNDO_MARKER && (flags & UNDO_FLAG_STOP) != 0; }
    // A text of one or two bytes packed as one value: the byte, or lead byte * 256 + trail byte; 0 otherwise.
    int chars() const {
        if (text.size() == 1) return static_cast<unsigned char>(text[0]);
        if (text.size() == 2) return static_cast<unsigned char>(text[0]) * 256 + static_cast<unsigned char>(text[1]);
        return 0;
    }
};

// Progress of a long undo or redo: (work done, work total). May be empty.
using UndoProgress = std::function<void(int64_t done, int64_t total)>;

}  // namespace pleko
