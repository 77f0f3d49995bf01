#pragma once
// JournalRecorder: turns the changes of a document's two buffers into journal records, in memory.
//
// It observes the document buffer and the edit buffer (LineBuffer::setObserver) and encodes each
// primitive as it is made into the open group. endGroup() closes the group with its State record; only
// closed groups are handed on (takeClosedGroups), so whatever writes them never sees half a user action.
// A load of the edit buffer is recorded as its line range (recordEditLoad) and a link renumbering as one
// compact record (recordLinkRenumber): the primitives those make are not recorded, while a pause is held.
//
// Cost per primitive: one record appended to a string (the bytes inserted plus about 25). Nothing here
// touches a file.
#include <optional>
#include <string>
#include <string_view>

#include "document/journal/journal_format.h"
#include "storage/line_buffer.h"

namespace pleko::journal {

class JournalRecorder {
public:
    JournalRecorder() = default;
    ~JournalRecorder();
    JournalRecorder(const JournalRecorder&) = delete;
    JournalRecorder& operator=(const JournalRecorder&) = delete;

    // Starts observing both buffers (replacing any observer they had); detach() or the destructor ends it.
    void attach(LineBuffer& document, LineBuffer& edit);
    void detach();

    // Holds back the recording of one buffer's primitives for its lifetime; pauses nest.
    class Pause {
    public:
        Pause(JournalRecorder& recorder, RecordType buffer);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        int& depth_;
    };

    void recordEditLoad(const EditLoad& load);
    // The latest edit-buffer load recorded (kept across discard(): a new generation starts with it).
    const std::optional<EditLoad>& lastEditLoad() const noexcept { return lastEditLoad_; }
    void recordLinkRenumber(std::string_view packedRewrites);
    // Closes the open group with its state (also when it holds no change: the state itself is news).
    void endGroup(const GroupState& state);
    // True when the open group holds records.
    bool hasOpenRecords() const noexcept { return !open_.empty(); }
    // The closed groups' bytes since the last call.
    std::string takeClosedGroups();
    // Drops the open group and the closed ones not yet taken (a new generation starts).
    void discard();

private:
    class BufferObserver : public LineBufferObserver {
    public:
        BufferObserver(JournalRecorder& owner, RecordType type) : owner_(owner), type_(type) {}
        void insertedBytes(int line, int offset, std::string_view bytes) override;
        void erasedBytes(int line, int offset, int count) override;
        void splitLine(int line, int offset, bool newFirst) override;
        void joinedLines(int line, bool keepSecond) override;
        void seededLine() override;
        void droppedLine() override;
        void wasReset(bool withNewline) override;
        void loaded(const LineBuffer& buffer) override;
        int pauseDepth = 0;

    private:
        void add(LinePrimitive p);
        JournalRecorder& owner_;
        RecordType type_;
    };

    BufferObserver documentObserver_{*this, RecordType::DocumentPrimitive};
    BufferObserver editObserver_{*this, RecordType::EditPrimitive};
    LineBuffer* document_ = nullptr;
    LineBuffer* edit_ = nullptr;
    std::string open_;
    std::string closed_;
    std::optional<EditLoad> lastEditLoad_;
};

}  // namespace pleko::journal
