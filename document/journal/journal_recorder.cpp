/*
 * Builds journal records in memory from the changes of two observed LineBuffers. Each
 * BufferObserver encodes the primitive it is told about into the recorder's open_ string, tagged
 * with its buffer's record type, unless its own pauseDepth is above zero. endGroup() appends the
 * State record and moves the whole open group into closed_. takeClosedGroups() hands closed_ over
 * and empties it. detach() clears a buffer's observer only while it is still this recorder's, so a
 * buffer that someone else observes since is left alone.
 */
#include "document/journal/journal_recorder.h"

namespace pleko::journal {

// Detaching here stops the buffers from keeping pointers to observers that die with the recorder.
JournalRecorder::~JournalRecorder() { detach(); }

void JournalRecorder::attach(LineBuffer& document, LineBuffer& edit) {
    // Releases the previously attached buffers before the new ones point at these observers.
    detach();
    document_ = &document;
    edit_ = &edit;
    document.setObserver(&documentObserver_);
    edit.setObserver(&editObserver_);
}

void JournalRecorder::detach() {
    if (document_ && document_->observer() == &documentObserver_) document_->setObserver(nullptr);
    if (edit_ && edit_->observer() == &editObserver_) edit_->setObserver(nullptr);
    document_ = edit_ = nullptr;
}

// Binds a reference to one observer's counter: EditPrimitive selects the edit observer, and any
// other type selects the document observer. A Pause must therefore not outlive its recorder.
JournalRecorder::Pause::Pause(JournalRecorder& recorder, RecordType buffer)
    : depth_(buffer == RecordType::EditPrimitive ? recorder.editObserver_.pauseDepth
                                                 : recorder.documentObserver_.pauseDepth) {
    ++depth_;
}

JournalRecorder::Pause::~Pause() { --depth_; }

void JournalRecorder::recordEditLoad(const EditLoad& load) {
    appendEditLoad(open_, load);
    lastEditLoad_ = load;
}

void JournalRecorder::recordLinkRenumber(std::string_view packedRewrites) {
    if (!packedRewrites.empty()) appendLinkRenumber(open_, packedRewrites);
}

// The State record is appended even to an empty open group.
void JournalRecorder::endGroup(const GroupState& state) {
    appendState(open_, state);
    closed_ += open_;
    open_.clear();
}

// Leaves closed_ empty, so each closed group is handed out once.
std::string JournalRecorder::takeClosedGroups() { return std::exchange(closed_, std::string()); }

// lastEditLoad_ is kept, unlike the group bytes.
void JournalRecorder::discard() {
    open_.clear();
    closed_.clear();
}

// ---- the buffers' primitives ----

void JournalRecorder::BufferObserver::add(LinePrimitive p) {
    if (pauseDepth == 0) appendPrimitive(owner_.open_, type_, p);
}

void JournalRecorder::BufferObserver::insertedBytes(int line, int offset, std::string_view bytes) {
    if (pauseDepth == 0) {
        // Encoded straight from the view: typing pays for no temporary string.
        LinePrimitive p{LinePrimitiveKind::InsertBytes, line, offset, 0, false, {}};
        appendPrimitive(owner_.open_, type_, p, bytes);
    }
}

void JournalRecorder::BufferObserver::erasedBytes(int line, int offset, int count) {
    add({LinePrimitiveKind::EraseBytes, line, offset, count, false, {}});
}

void JournalRecorder::BufferObserver::splitLine(int line, int offset, bool newFirst) {
    add({LinePrimitiveKind::SplitLine, line, offset, 0, newFirst, {}});
}

void JournalRecorder::BufferObserver::joinedLines(int line, bool keepSecond) {
    add({LinePrimitiveKind::JoinLines, line, 0, 0, keepSecond, {}});
}

void JournalRecorder::BufferObserver::seededLine() { add({LinePrimitiveKind::SeedLine, 0, 0, 0, false, {}}); }

void JournalRecorder::BufferObserver::droppedLine() { add({LinePrimitiveKind::DropLine, 0, 0, 0, false, {}}); }

void JournalRecorder::BufferObserver::wasReset(bool withNewline) {
    add({LinePrimitiveKind::Reset, 0, 0, 0, withNewline, {}});
}

void JournalRecorder::BufferObserver::loaded(const LineBuffer& buffer) {
    // The pause is tested before add() so that loadedBytesOf(buffer) is not computed at all while
    // paused.
    if (pauseDepth == 0) add({LinePrimitiveKind::Load, 0, 0, 0, false, loadedBytesOf(buffer)});
}

}  // namespace pleko::journal
