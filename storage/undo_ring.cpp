#include "storage/undo_ring.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/core/message_box.h"

namespace pleko {

namespace {

void showMessage(const char* text) { plat::messageBoxCp932(text); }

// Above this many slots, clear() gives the memory back instead of keeping it for the next text.
constexpr size_t KEEP_SLOTS_ON_CLEAR = 4096;

}  // namespace

UndoRing::UndoRing() = default;
UndoRing::~UndoRing() = default;

uint64_t UndoRing::currentState() const { return head_ > low_ ? slot(head_ - 1).state : baseState_; }

const UndoRecord* UndoRing::recordAt(int64_t p) const {
    if (p < low_ || p >= end_) return nullptr;
    return &slot(p);
}

int64_t UndoRing::setPosition(int64_t p) {
    if (p >= low_ && p <= end_) head_ = p;
    return head_;
}

bool UndoRing::currentMarkerValid() const {
    return currentMarker_ >= low_ && currentMarker_ < end_ && slot(currentMarker_).stamp == currentMarkerStamp_;
}

int64_t UndoRing::setGroup(int x, int y, int mode, int flags, int yEnd, int extra1, int extra2) {
    const int64_t before = head_;
    if (replaying_) return before;
    switch (mode) {
    case 0:
    case 1: {
        if (stepOpen_) break;
        UndoRecord marker;
        marker.kind = UNDO_MARKER;
        marker.flags = flags;
        marker.x1 = x;
        marker.y1 = y;
        marker.x2 = -1;
        marker.y2 = yEnd;
        marker.extra1 = extra1;
        marker.extra2 = extra2;
        skipping_ = false;  // a new step starts: recording resumes even after a broken step
        if (const UndoRecord* stored = store(std::move(marker))) {
            currentMarker_ = head_ - 1;
            currentMarkerStamp_ = stored->stamp;
        }
        if (mode == 1) stepOpen_ = true;
        break;
    }
    case 2:
        if (currentMarkerValid()) {
            UndoRecord& m = slot(currentMarker_);
            m.x1 = x;
            m.y1 = y;
            if (extra1 >= 0) m.extra1 = extra1;
        }
        stepOpen_ = false;
        break;
    case 3:
        if (currentMarkerValid()) {
            UndoRecord& m = slot(currentMarker_);
            m.x2 = x;
            m.y2 = y;
            if (extra2 >= 0) m.extra2 = extra2;
        }
        stepOpen_ = false;
        break;
    default:
        break;
    }
    return before;
}

bool UndoRing::closeOrWithdrawStep(int x, int y, int extra2) {
    if (replaying_) return false;
    if (!currentMarkerValid() || currentMarker_ != end_ - 1 || head_ != end_) {
        setGroup(x, y, 3, -1, -1, -1, extra2);
        return false;
    }
    dropFrom(currentMarker_);
    head_ = end_;
    currentMarker_ = -1;
    stepOpen_ = false;
    return true;
}

bool UndoRing::recordText(int kind, int x1, int y1, std::string_view text, int x2, int y2) {
    if (text.empty()) return true;
    return storeEdit(kind, x1, y1, text, x2, y2);
}

bool UndoRing::recordChar(int kind, int x, int y, unsigned char byte1, unsigned char byte2) {
    const char bytes[2] = {static_cast<char>(byte1), static_cast<char>(byte2)};
    return storeEdit(kind, x, y, std::string_view(bytes, byte2 != 0 ? 2 : 1), -1, -1);
}

bool UndoRing::recordPositions(int kind, int x1, int y1, int x2, int y2) {
    return storeEdit(kind, x1, y1, std::string_view(), x2, y2);
}

bool UndoRing::storeEdit(int kind, int x1, int y1, std::string_view text, int x2, int y2) {
    if (replaying_) return false;
    if (skipping_) return false;
    int flags = 0;
    if (kind >= UNDO_STOP_BONUS) {
        kind -= UNDO_STOP_BONUS;
        flags = UNDO_FLAG_STOP;
    }
    // A record the history cannot replay would make every older step land on the wrong text.
    const bool textKind = isInsertKind(kind) || isDeleteKind(kind);
    if (!isKnownKind(kind) || (textKind && text.empty())) {
        breakHistory();
        return false;
    }
    UndoRecord record;
    try {
        record.text.assign(text.data(), text.size());
    } catch (const std::bad_alloc&) {
        showMessage("undo buffer create error (undo_set_strng)");
        breakHistory();
        return false;
    }
    record.kind = kind;
    record.flags = flags;
    record.x1 = x1;
    record.y1 = y1;
    record.x2 = x2;
    record.y2 = y2;
    return store(std::move(record)) != nullptr;
}

// Empties the history and skips the rest of the step being built (an open step stays open, so its later
// actions are skipped too rather than recorded as a step of their own).
void UndoRing::breakHistory() {
    const bool open = stepOpen_;
    clear();
    stepOpen_ = open;
    skipping_ = true;
}

// Drops the records from `from` to the end (the redo branch a new record replaces).
void UndoRing::dropFrom(int64_t from) {
    for (int64_t p = from; p < end_; ++p) {
        UndoRecord& r = slot(p);
        r.kind = UNDO_INVALID;
        std::string().swap(r.text);
    }
    if (end_ > from) end_ = from;
}

// The ring is full: the oldest step gives up its records so the slot at the position can be reused.
// Returns false when no later marker exists, i.e. the step being built fills the whole ring.
bool UndoRing::dropOldestStep() {
    int64_t m = low_ + 1;
    while (m < head_ && !slot(m).isMarker()) ++m;
    if (m >= head_) return false;
    baseState_ = slot(m - 1).state;
    for (int64_t p = low_; p < m; ++p) {
        UndoRecord& r = slot(p);
        r.kind = UNDO_INVALID;
        std::string().swap(r.text);
    }
    low_ = m;
    return true;
}

const UndoRecord* UndoRing::store(UndoRecord record) {
    if (replaying_) return nullptr;
    if (record.kind != UNDO_MARKER && skipping_) return nullptr;
    if (record.kind != UNDO_MARKER && !isKnownKind(record.kind)) {
        breakHistory();
        return nullptr;
    }
    dropFrom(head_);
    if (head_ - low_ >= CAPACITY && !dropOldestStep()) {
        const bool marker = record.isMarker();
        breakHistory();
        if (!marker) return nullptr;
        skipping_ = false;  // the marker starts a fresh step in the emptied history
    }
    record.stamp = ++stampCounter_;
    record.state = record.isMarker() ? currentState() : record.stamp;
    const size_t index = static_cast<size_t>(head_ % CAPACITY);
    try {
        if (index >= ring_.size()) {
            if (ring_.capacity() == ring_.size()) {
                ring_.reserve(std::min<size_t>(CAPACITY, std::max<size_t>(64, ring_.size() * 2)));
            }
            ring_.resize(index + 1);
        }
    } catch (const std::bad_alloc&) {
        showMessage("undo buffer create error (undo_set_strng)");
        breakHistory();
        return nullptr;
    }
    ring_[index] = std::move(record);
    ++head_;
    end_ = head_;
    return &ring_[index];
}

UndoRing::StepResult UndoRing::undoStep(const Apply& apply, const UndoProgress& progress) {
    StepResult result;
    lastApplied_ = 0;
    if (head_ <= low_ || replaying_) {
        result.more = head_ > low_;
        return result;
    }
    int64_t total = 0;
    if (progress) {
        for (int64_t p = head_ - 1; p >= low_ && !slot(p).isMarker(); --p) ++total;
    }
    replaying_ = true;
    result.moved = true;
    int64_t p = head_ - 1;
    for (;;) {
        const UndoRecord& r = slot(p);
        if (r.isMarker()) {
            head_ = p;
            result.hasMarker = true;
            result.marker = r;
            result.marker.text.clear();
            break;
        }
        if (apply && !apply(r)) {
            replaying_ = false;
            result.failed = true;
            clear();
            lastApplied_ = result.applied;
            return result;
        }
        ++result.applied;
        head_ = p;
        if (progress) progress(result.applied, total);
        if (p == low_) break;
        --p;
    }
    replaying_ = false;
    lastApplied_ = result.applied;
    result.more = head_ > low_;
    return result;
}

UndoRing::StepResult UndoRing::redoStep(const Apply& apply, const UndoProgress& progress) {
    StepResult result;
    lastApplied_ = 0;
    if (head_ >= end_ || replaying_) return result;
    int64_t p = head_;
    if (slot(p).isMarker()) {
        result.hasMarker = true;
        result.marker = slot(p);
        result.marker.text.clear();
        ++p;
    }
    int64_t total = 0;
    if (progress) {
        for (int64_t q = p; q < end_ && !slot(q).isMarker(); ++q) ++total;
    }
    replaying_ = true;
    result.moved = true;
    for (; p < end_ && !slot(p).isMarker(); ++p) {
        if (apply && !apply(slot(p))) {
            replaying_ = false;
            result.failed = true;
            clear();
            lastApplied_ = result.applied;
            return result;
        }
        ++result.applied;
        head_ = p + 1;
        if (progress) progress(result.applied, total);
    }
    head_ = p;
    replaying_ = false;
    lastApplied_ = result.applied;
    result.more = head_ < end_;
    return result;
}

int64_t UndoRing::stepSize(bool undo) const {
    int64_t sum = 0;
    auto counts = [&](const UndoRecord& r) {
        if (r.isMarker() || r.hasStopBit()) return false;
        if (r.text.size() > 2 && (undo ? isDeleteKind(r.kind) : isInsertKind(r.kind))) {
            sum += static_cast<int64_t>(r.text.size());
        }
        return true;
    };
    if (undo) {
        for (int64_t p = head_ - 1; p >= low_ && counts(slot(p)); --p) {
        }
    } else {
        int64_t p = head_;
        if (p < end_ && slot(p).isMarker()) ++p;
        for (; p < end_ && counts(slot(p)); ++p) {
        }
    }
    return sum;
}

void UndoRing::releaseSlots() {
    if (ring_.capacity() > KEEP_SLOTS_ON_CLEAR) {
        std::vector<UndoRecord>().swap(ring_);
    } else {
        ring_.clear();
    }
}

// A broken step stays skipped across clear(): the line buffer clears the history again after a record
// that was not stored, and the rest of that step must still not be recorded.
void UndoRing::clear() {
    releaseSlots();
    head_ = low_ = end_ = 0;
    currentMarker_ = -1;
    currentMarkerStamp_ = 0;
    stepOpen_ = false;
    lastApplied_ = 0;
    baseState_ = ++stampCounter_;  // a new identity: the emptied history never matches a saved state
}

}  // namespace pleko
