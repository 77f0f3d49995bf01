// LineBuffer: lifecycle, line records, the four text primitives and the edit transaction.
#include "storage/line_buffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "storage/buffer_messages.h"
#include "storage/line_text.h"

namespace pleko {

namespace {

// Records keep lengths in 32 bits and callers pass offsets as int, so insertBytes and joinWithNext
// refuse any result longer than this and show the out-of-memory message.
constexpr size_t MAX_LINE_LENGTH = INT32_MAX;

// Records of the texts that own nothing.
constexpr LineRecord EMPTY_RECORD{0, 0};
// Any number of lines may name the shared newline slot at once; checkInvariants lets only this
// slot be shared and only with length 1.
constexpr LineRecord NEWLINE_RECORD{LineRecord::IN_TABLE | TextSlots::NEWLINE_SLOT, 1};

}  // namespace

LineBuffer::LineBuffer() : undo_(std::make_unique<UndoRing>()) {}

LineBuffer::~LineBuffer() { releaseAll(); }

// ---- lifecycle ----

void LineBuffer::releaseText(LineRecord& record) noexcept {
    // After release the record is empty (location and length cleared) but keeps its MARKED bit.
    if (record.inTable()) slots_.release(record.slot());
    record.where = 0;
    record.bits &= LineRecord::MARKED;
}

LineRecord LineBuffer::blockRecord(const char* text, size_t length) noexcept {
    // A text that ends within blockOffsetLimit_ is addressed by its offset into the block. Past
    // the limit, the pointer goes into a table slot added with false, which is the flag owned
    // texts get as true.
    size_t offset = static_cast<size_t>(text - block_);
    if (offset + length <= blockOffsetLimit_) return LineRecord{static_cast<uint32_t>(offset), static_cast<uint32_t>(length)};
    return LineRecord{LineRecord::IN_TABLE | slots_.add(text, false), static_cast<uint32_t>(length)};
}

void LineBuffer::setOwnedText(LineRecord& r, char* text) noexcept {
    // The shared newline slot is never overwritten, since other lines name it. Such a record, or
    // one addressed by offset, gets a new slot instead.
    if (r.inTable() && r.slot() != TextSlots::NEWLINE_SLOT) {
        slots_.set(r.slot(), text, true);
    } else {
        r.where = LineRecord::IN_TABLE | slots_.add(text, true);
    }
}

void LineBuffer::releaseAll() noexcept {
    // Drops every record, text slot, the width and detail tables and the loaded block; the
    // revision bump tells revision readers that everything changed.
    lines_.clear();
    slots_.clear();
    widths_.reset();
    details_.reset();
    std::free(block_);
    block_ = nullptr;
    blockSize_ = 0;
    ++revision_;
}

// With withNewline the buffer holds one line naming the shared newline and lastChanged_ becomes
// {0, 0}. Without it the buffer has no lines and lastChanged_ becomes {0, -1}.
void LineBuffer::reset(bool withNewline) {
    releaseAll();
    undo_->clear();
    widest_ = 0;
    cLang_ = 0;
    lineEndStyle_ = LineEndStyle::NotLoaded;
    lastInsertedLine_ = 0;
    lastEdit_ = {};
    lastRead_ = {};
    reader_ = {};
    horizontalDisplay_ = 0;
    if (withNewline) lines_.pushBack(NEWLINE_RECORD);
    lastChanged_ = {0, lineCount() - 1};
    if (observer_) observer_->wasReset(withNewline);
}

void LineBuffer::clear() {
    releaseAll();
    // Unlike reset, this leaves the undo ring, widest_, lineEndStyle_ and the reader state as they
    // were; marks survive while suppressMarkAdjust_ is set.
    if (!suppressMarkAdjust_) marks_.clear();
    lastChanged_ = {0, -1};
    if (observer_) observer_->wasReset(false);
}

// ---- edit transaction ----

void LineBuffer::beginEdit() {
    // Only the outermost beginEdit empties the range ({INT_MAX, -1}); nested calls add to it.
    if (editDepth_++ == 0) changing_ = {INT_MAX, -1};
}

void LineBuffer::endEdit() {
    // An endEdit without a matching beginEdit is ignored.
    if (editDepth_ == 0) return;
    if (--editDepth_ > 0) return;
    ChangedLines c = changing_;
    // Lines removed during the edit can leave last past the end. For example {3, 7} in a buffer
    // now 5 lines long becomes {3, 4}, and an empty range becomes {0, -1}.
    if (c.last > lineCount() - 1) c.last = lineCount() - 1;
    if (c.first > c.last) c = {0, -1};
    lastChanged_ = c;
}

void LineBuffer::noteChanged(int line) noexcept {
    ++revision_;
    changing_.first = std::min(changing_.first, line);
    changing_.last = std::max(changing_.last, line);
    // When the width table exists, each changed line is measured again here.
    if (widths_) (*widths_)[line] = measureWidth(lineView(line));
}

void LineBuffer::noteInserted(int line) noexcept {
    ++revision_;
    // Lines from the inserted one on move down by one, and the range moves with them before it
    // takes in the new line. For example {2, 5} with an insertion at 4 becomes {2, 6}, and an
    // insertion at 1 becomes {1, 6}.
    if (changing_.last >= line) ++changing_.last;
    if (changing_.first != INT_MAX && changing_.first > line) ++changing_.first;
    changing_.first = std::min(changing_.first, line);
    changing_.last = std::max(changing_.last, line);
    // Marks on the inserted line or below it move down with their lines.
    if (!suppressMarkAdjust_) {
        for (int& m : marks_)
            if (m >= line) ++m;
    }
}

void LineBuffer::noteRemoved(int line) noexcept {
    ++revision_;
    if (changing_.last > line) --changing_.last;
    if (changing_.first != INT_MAX && changing_.first > line) --changing_.first;
    changing_.first = std::min(changing_.first, line);
    if (!suppressMarkAdjust_) {
        // Walking backwards keeps erasing from skipping the next mark. A mark on the removed line
        // is dropped; marks below it move up.
        for (size_t i = marks_.size(); i-- > 0;) {
            if (marks_[i] == line) {
                marks_.erase(marks_.begin() + static_cast<ptrdiff_t>(i));
            } else if (marks_[i] > line) {
                --marks_[i];
            }
        }
    }
}

// ---- records ----

void LineBuffer::insertRecord(int line, LineRecord record) {
    // Callers reserve first (reserveRecord), so these inserts cannot fail.
    lines_.insert(static_cast<size_t>(line), record);
    // The new record is measured now, so the width table matches before noteChanged is called.
    if (widths_) widths_->insert(static_cast<size_t>(line), measureWidth({textOf(record), record.length()}));
    if (details_) details_->insert(static_cast<size_t>(line), LineDetails{});
}

void LineBuffer::removeRecord(int line) {
    lines_.erase(static_cast<size_t>(line), 1);  // reserved: cannot fail
    if (widths_) widths_->erase(static_cast<size_t>(line), 1);
    if (details_) details_->erase(static_cast<size_t>(line), 1);
}

bool LineBuffer::reserveRecord() {
    // Reserves room for one more record in every table, so the following insertRecord and its
    // width and detail inserts cannot fail.
    size_t n = lines_.size() + 1;
    if (lines_.reserve(n) && (!widths_ || widths_->reserve(n)) && (!details_ || details_->reserve(n))) return true;
    buffer_messages::outOfMemory();
    return false;
}

bool LineBuffer::reserveChange() {
    // A reserve for the current size only secures spare chunks, which is what a later set or erase
    // on the line array needs.
    if (lines_.reserve(lines_.size())) return true;
    buffer_messages::outOfMemory();
    return false;
}

void LineBuffer::setRecord(int line, LineRecord record) noexcept {
    lines_.set(static_cast<size_t>(line), record);  // reserved: cannot fail
}

// Returns a writable text for the line with room for capacity bytes, keeping its current bytes and
// length (the caller sets the new length). An owned text grows by at least half: 100 bytes of room
// with 110 needed becomes 150.
char* LineBuffer::makeOwned(int line, size_t capacity) {
    LineRecord r = lines_[static_cast<size_t>(line)];
    if (ownsText(r)) {
        char* text = const_cast<char*>(slots_.text(r.slot()));
        size_t have = line_text::capacityOf(text);
        if (have >= capacity) return text;
        char* p = line_text::reallocate(text, std::max(capacity, have + have / 2));
        if (!p) {
            buffer_messages::outOfMemory();
            return nullptr;
        }
        slots_.moved(r.slot(), p);
        return p;
    }
    // A shared text is copied into a new owned one with an eighth extra, at least 16 bytes:
    // capacity 40 gives 45. The slot is reserved first so setOwnedText cannot fail after the copy.
    char* p = slots_.reserve(1) ? line_text::allocate(std::max<size_t>(capacity + capacity / 8, 16)) : nullptr;
    if (!p) {
        buffer_messages::outOfMemory();
        return nullptr;
    }
    if (r.length()) std::memcpy(p, textOf(r), r.length());
    setOwnedText(r, p);
    setRecord(line, r);
    return p;
}

// ---- the four primitives ----

bool LineBuffer::insertBytes(int line, int offset, std::string_view bytes) {
    // An empty insertion changes nothing and notifies nobody.
    if (bytes.empty()) return true;
    size_t length = lines_[static_cast<size_t>(line)].length();
    size_t need = length + bytes.size();
    if (need > MAX_LINE_LENGTH) {
        buffer_messages::outOfMemory();
        return false;
    }
    // Reserving before the text is touched means the setRecord after the copy cannot fail halfway.
    if (!reserveChange()) return false;
    char* t = makeOwned(line, need);
    if (!t) return false;
    size_t at = static_cast<size_t>(offset);
    // Opens a gap at offset by moving the tail right, then copies the new bytes in; offset must
    // not exceed the line's length.
    std::memmove(t + at + bytes.size(), t + at, length - at);
    std::memcpy(t + at, bytes.data(), bytes.size());
    LineRecord r = lines_[static_cast<size_t>(line)];
    r.setLength(need);
    setRecord(line, r);
    noteChanged(line);
    if (observer_) observer_->insertedBytes(line, offset, bytes);
    return true;
}

bool LineBuffer::eraseBytes(int line, int offset, int count) {
    if (count <= 0) return true;
    if (!reserveChange()) return false;
    LineRecord r = lines_[static_cast<size_t>(line)];
    size_t at = static_cast<size_t>(offset), n = static_cast<size_t>(count);
    size_t length = r.length();
    // An owned text shifts in place. A shared text avoids copying where it can: a prefix moves the
    // start, a suffix shortens the length, and only a middle range needs an owned copy.
    if (ownsText(r)) {
        char* t = const_cast<char*>(slots_.text(r.slot()));
        std::memmove(t + at, t + at + n, length - at - n);
        r.setLength(length - n);
    } else if (at == 0) {
        // A prefix of a shared text: the rest is still contiguous.
        if (length == n) {
            releaseText(r);
        } else if (r.inTable()) {
            slots_.set(r.slot(), slots_.text(r.slot()) + n, false);  // a loaded line beyond the offset limit
            r.setLength(length - n);
        } else {
            // For example a line at block offset 100 with length 10 loses 3 bytes at 0 and becomes
            // offset 103, length 7.
            r.where += static_cast<uint32_t>(n);
            r.setLength(length - n);
        }
    } else if (at + n == length) {
        r.setLength(length - n);
    } else {
        char* t = makeOwned(line, length);
        if (!t) return false;
        std::memmove(t + at, t + at + n, length - at - n);
        r = lines_[static_cast<size_t>(line)];
        r.setLength(length - n);
    }
    setRecord(line, r);
    noteChanged(line);
    if (observer_) observer_->erasedBytes(line, offset, count);
    return true;
}

bool LineBuffer::splitLine(int line, int offset, bool newFirst) {
    // At most two new texts: the tail's and the head's.
    if (!reserveRecord()) return false;
    // At most two slots are added below: the owned tail's copy and a new slot for the head.
    if (!slots_.reserve(2)) {
        buffer_messages::outOfMemory();
        return false;
    }
    const LineRecord old = lines_[static_cast<size_t>(line)];
    const char* text = textOf(old);
    const size_t length = old.length();
    const size_t at = static_cast<size_t>(offset);
    const size_t tailLength = length - at;
    const bool owned = ownsText(old);
    LineRecord head{}, tail{};

    // The tail: at offset 0 it is the old text itself; shared texts keep pointing into their block; an
    // owned text's tail gets a copy.
    if (at == 0) {
        // Splitting at 0 gives the whole old text to the tail and makes the head a bare newline.
        tail = {old.where, static_cast<uint32_t>(length)};
    } else if (tailLength == 0) {
        tail = EMPTY_RECORD;
    } else if (tailLength == 1 && text[at] == '\n') {
        tail = NEWLINE_RECORD;
    } else if (!owned) {
        tail = blockRecord(text + at, tailLength);
    } else {
        char* p = line_text::allocate(tailLength);
        if (!p) {
            buffer_messages::outOfMemory();
            return false;
        }
        std::memcpy(p, text + at, tailLength);
        tail = {LineRecord::IN_TABLE | slots_.add(p, true), static_cast<uint32_t>(tailLength)};
    }

    // The head: the first offset bytes and a newline.
    if (at == 0) {
        head = NEWLINE_RECORD;
    } else if (at + 1 == length && text[at] == '\n') {
        // The tail here is the shared newline record, so the head keeps the old text with its own
        // newline.
        head = {old.where, static_cast<uint32_t>(length)};  // split before the newline: the text stays
    } else if (owned && line_text::capacityOf(text) > at) {
        // Writing the newline in place is only possible because the tail was copied out first;
        // doing the head before the tail would lose the byte at offset.
        const_cast<char*>(text)[at] = '\n';
        head = {old.where, static_cast<uint32_t>(at + 1)};
    } else {
        char* p = line_text::allocate(at + 1 + 16);
        if (!p) {
            // The tail made above is released so a failed split leaves no slot that no line holds.
            releaseText(tail);
            buffer_messages::outOfMemory();
            return false;
        }
        std::memcpy(p, text, at);
        p[at] = '\n';
        head = {old.where, static_cast<uint32_t>(at + 1)};
        setOwnedText(head, p);  // takes over the old record's slot (freeing an owned text) or a new one
    }

    // The mark stays with the part treated as the old line: the tail when newFirst (the head is
    // inserted before it), otherwise the head.
    const uint32_t mark = old.bits & LineRecord::MARKED;
    if (newFirst) {
        tail.bits |= mark;
        setRecord(line, tail);
        insertRecord(line, head);
        noteInserted(line);
    } else {
        head.bits |= mark;
        setRecord(line, head);
        insertRecord(line + 1, tail);
        noteInserted(line + 1);
    }
    // Both lines are noted so that their widths are measured again with their final texts.
    noteChanged(line);
    noteChanged(line + 1);
    if (observer_) observer_->splitLine(line, offset, newFirst);
    return true;
}

bool LineBuffer::joinWithNext(int line, bool keepSecond) {
    if (!reserveChange()) return false;
    size_t i = static_cast<size_t>(line);
    const LineRecord a = lines_[i], b = lines_[i + 1];
    const size_t headLength = a.length() - 1;  // a is not the last line, so it ends with its newline
    LineRecord joined{};
    // When the first line is only a newline, the joined line simply takes the second record.
    if (headLength == 0) {
        LineRecord gone = a;
        releaseText(gone);
        joined = b;
    } else if (b.length() == 0) {
        joined = a;
        joined.setLength(headLength);
    } else {
        size_t need = headLength + b.length();
        if (need > MAX_LINE_LENGTH) {
            buffer_messages::outOfMemory();
            return false;
        }
        char* p = makeOwned(line, need);
        if (!p) return false;
        // The second line's bytes overwrite the first line's newline at headLength.
        std::memcpy(p + headLength, textOf(b), b.length());
        joined = lines_[i];
        joined.setLength(need);
    }
    // The second text is released unless the joined record is that text itself.
    if (headLength != 0) {
        LineRecord gone = b;
        releaseText(gone);
    }
    const LineRecord& survivor = keepSecond ? b : a;
    // The bits are rebuilt from the new length plus the mark of the line chosen by keepSecond;
    // that line's details also stay.
    joined.bits = joined.length() | (survivor.bits & LineRecord::MARKED);
    if (keepSecond && details_) (*details_)[i] = (*details_)[i + 1];
    setRecord(line, joined);
    removeRecord(line + 1);
    // With keepSecond the first line counts as removed, so its mark is dropped and the second's
    // mark moves up to line.
    noteRemoved(keepSecond ? line : line + 1);
    noteChanged(line);
    if (observer_) observer_->joinedLines(line, keepSecond);
    return true;
}

bool LineBuffer::seedFirstLine() {
    if (!reserveRecord()) return false;
    // The first line starts with no bytes.
    insertRecord(0, EMPTY_RECORD);
    noteInserted(0);
    if (observer_) observer_->seededLine();
    return true;
}

void LineBuffer::dropOnlyLine() {
    LineRecord gone = lines_[0];
    releaseText(gone);
    removeRecord(0);  // the only record: its chunk goes whole
    noteRemoved(0);
    if (observer_) observer_->droppedLine();
}

// ---- widths ----

int LineBuffer::measureWidth(std::string_view line) const noexcept {
    size_t n = line.size();
    // The trailing newline takes no column. Without tabs the width is the byte count.
    if (n && line[n - 1] == '\n') --n;
    const char* p = line.data();
    if (n == 0 || !std::memchr(p, '\t', n)) return static_cast<int>(std::min<size_t>(n, INT_MAX));
    int64_t col = 0;
    // A tab moves to the next multiple of tabWidth_. With width 4, "ab\tc" gives columns 1, 2, 4,
    // 5, so the width is 5.
    for (size_t i = 0; i < n; ++i) col = p[i] == '\t' ? tabWidth_ * (col / tabWidth_ + 1) : col + 1;
    return static_cast<int>(std::min<int64_t>(col, INT_MAX));
}

// ---- checks ----

bool LineBuffer::checkInvariants(std::string* why) const {
    // On failure why receives the first broken rule found.
    auto fail = [why](std::string message) {
        if (why) *why = std::move(message);
        return false;
    };
    if (!lines_.checkInvariants()) return fail("line array bookkeeping broken");
    if (!slots_.checkInvariants()) return fail("text table bookkeeping broken");
    int n = lineCount();
    std::vector<bool> slotUsed(slots_.size(), false);
    size_t slotsUsed = 1;  // the shared newline's
    for (int i = 0; i < n; ++i) {
        const LineRecord r = lines_[static_cast<size_t>(i)];
        std::string at = "line " + std::to_string(i) + ": ";
        const size_t length = r.length();
        if (r.inTable()) {
            const uint32_t slot = r.slot();
            if (slot >= slots_.size() || slots_.isFree(slot)) return fail(at + "names a free text slot");
            if (slot != TextSlots::NEWLINE_SLOT) {
                if (slotUsed[slot]) return fail(at + "shares its text slot");
                slotUsed[slot] = true;
                ++slotsUsed;
            } else if (length > 1) {
                return fail(at + "longer than the shared newline");
            }
        } else if (length > 0 && (!block_ || r.where + length > blockSize_ || r.where + length > blockOffsetLimit_)) {
            return fail(at + "outside the loaded block");
        }
        const char* text = textOf(r);
        if (!text) return fail(at + "no text");
        if (length > MAX_LINE_LENGTH) return fail(at + "too long");
        if (ownsText(r) && line_text::capacityOf(text) < length) return fail(at + "length beyond its storage");
        const bool newline = length > 0 && text[length - 1] == '\n';
        // Every line but the last ends with its newline.
        if (i < n - 1 && !newline) return fail(at + "does not end with a newline");
        size_t content = newline ? length - 1 : length;
        if (content && std::memchr(text, '\n', content)) return fail(at + "newline inside the line");
        if (length && std::memchr(text, '\r', length)) return fail(at + "carriage return inside the line");
    }
    // Each slot in use must be named by exactly one line, except the newline slot, which is
    // counted once above.
    if (slotsUsed != slots_.inUse()) return fail("a text slot is held by no line");
    if (widths_) {
        if (widths_->size() != lines_.size()) return fail("width table out of step");
        for (int i = 0; i < n; ++i)
            if ((*widths_)[static_cast<size_t>(i)] != measureWidth(lineView(i)))
                return fail("line " + std::to_string(i) + ": stale width");
    }
    if (details_ && details_->size() != lines_.size()) return fail("line details out of step");
    std::vector<int> sorted = marks_;
    std::sort(sorted.begin(), sorted.end());
    // Marks must be unique after sorting; a line may be marked at most once.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return fail("a line is marked twice");
    if (editDepth_ < 0) return fail("edit transactions unbalanced");
    return true;
}

}  // namespace pleko
