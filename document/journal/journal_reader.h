#pragma once
// Reading a recovery journal: the cheap scan that start-up needs (header, last complete group's state)
// and the replay of base and log into a document buffer and an edit buffer.
//
// Only whole groups count: the records after the last State record that is intact (its frame complete
// and its CRC right), and every record after the first damaged one, are ignored. A group whose records
// are intact but do not fit the text (a primitive out of range) makes the journal unreadable: the
// buffers would hold half a group. Any bytes give one of the statuses below; nothing throws.
#include <memory>
#include <optional>
#include <string_view>

#include "document/journal/journal_format.h"
#include "storage/line_buffer.h"

namespace pleko::journal {

enum class ReadStatus {
    Ok,           // the header and every complete group were read (or replayed)
    Unreadable,   // no magic or header, a header of the wrong shape, or a group that does not fit
    NewerFormat,  // written by a later version of the format
    BaseChanged,  // replay only: the base's size or hash differs from the header's
};

struct Summary {
    ReadStatus status = ReadStatus::Unreadable;
    Header header;
    int groups = 0;                    // complete groups
    std::optional<GroupState> state;   // the last complete group's state
    size_t completeBytes = 0;          // log bytes up to the end of the last complete group (or the header)
    bool ignoredTail = false;          // bytes after completeBytes were present and ignored
};

struct Replay {
    Summary summary;
    std::unique_ptr<LineBuffer> document;  // base with the complete groups applied
    std::unique_ptr<LineBuffer> edit;      // the edit buffer after its latest load and its changes
    std::optional<EditLoad> editLoad;      // the latest load (none: the edit buffer was never loaded)
};

// Header and groups without applying anything (each record's frame and CRC checked).
Summary scanJournal(std::string_view log);
// The document and edit buffer the log's complete groups leave, starting from base.
Replay replayJournal(std::string_view log, std::string_view base);

}  // namespace pleko::journal
