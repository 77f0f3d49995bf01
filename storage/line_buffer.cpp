// LineBuffer: lifecycle, line records, the four text primitives and the edit transaction.
#include "storage/line_buffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "storage/buffer_messages.h"
#include "storage/line_text.h"

namespace pleko {

namespace {

constexpr size_t MAX_LINE_LENGTH = INT32_MAX;

bool hasNewline(const LineRecord& r) { return r.length > 0 && r.text[r.length - 1] == '\n'; }

}  // namespace

LineBuffer::LineBuffer() : undo_(std::make_unique<UndoRing>()) {}

LineBuffer::~LineBuffer() { releaseAll(); }

// ---- lifecycle ----

void LineBuffer::releaseText(LineRecord& record) noexcept {
    if (record.flags & LineRecord::OWNED) line_text::release(record.text);
    record.text = line_text::EMPTY;
    record.length = 0;
    record.flags &= ~LineRecord::OWNED;
}

void LineBuffer::releaseAll() noexcept {
    for (size_t i = 0, n = lines_.size(); i < n; ++i) releaseText(lines_[i]);
    lines_.clear();
    widths_.reset();
    details_.reset();
    std::free(block_);
    block_ = nullptr;
    blockSize_ = 0;
    ++revision_;
}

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
    if (withNewline) lines_.pushBack(LineRecord{line_text::NEWLINE, 1, 0});
    lastChanged_ = {0, lineCount() - 1};
}

void LineBuffer::clear() {
    releaseAll();
    if (!suppressMarkAdjust_) marks_.clear();
    lastChanged_ = {0, -1};
}

// ---- edit transaction ----

void LineBuffer::beginEdit() {
    if (editDepth_++ == 0) changing_ = {INT_MAX, -1};
}

void LineBuffer::endEdit() {
    if (editDepth_ == 0) return;
    if (--editDepth_ > 0) return;
    ChangedLines c = changing_;
    if (c.last > lineCount() - 1) c.last = lineCount() - 1;
    if (c.first > c.last) c = {0, -1};
    lastChanged_ = c;
}

void LineBuffer::noteChanged(int line) noexcept {
    ++revision_;
    changing_.first = std::min(changing_.first, line);
    changing_.last = std::max(changing_.last, line);
    if (widths_) (*widths_)[line] = measureWidth(lineView(line));
}

void LineBuffer::noteInserted(int line) noexcept {
    ++revision_;
    if (changing_.last >= line) ++changing_.last;
    if (changing_.first != INT_MAX && changing_.first > line) ++changing_.first;
    changing_.first = std::min(changing_.first, line);
    changing_.last = std::max(changing_.last, line);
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
    if (widths_) widths_->insert(static_cast<size_t>(line), measureWidth({record.text, record.length}));
    if (details_) details_->insert(static_cast<size_t>(line), LineDetails{});
}

void LineBuffer::removeRecord(int line) {
    lines_.erase(static_cast<size_t>(line), 1);
    if (widths_) widths_->erase(static_cast<size_t>(line), 1);
    if (details_) details_->erase(static_cast<size_t>(line), 1);
}

bool LineBuffer::reserveRecord() {
    size_t n = lines_.size() + 1;
    if (lines_.reserve(n) && (!widths_ || widths_->reserve(n)) && (!details_ || details_->reserve(n))) return true;
    buffer_messages::outOfMemory();
    return false;
}

char* LineBuffer::makeOwned(int line, size_t capacity) {
    LineRecord& r = lines_[static_cast<size_t>(line)];
    if (r.flags & LineRecord::OWNED) {
        char* text = const_cast<char*>(r.text);
        size_t have = line_text::capacityOf(text);
        if (have >= capacity) return text;
        char* p = line_text::reallocate(text, std::max(capacity, have + have / 2));
        if (!p) {
            buffer_messages::outOfMemory();
            return nullptr;
        }
        r.text = p;
        return p;
    }
    char* p = line_text::allocate(std::max<size_t>(capacity + capacity / 8, 16));
    if (!p) {
        buffer_messages::outOfMemory();
        return nullptr;
    }
    if (r.length) std::memcpy(p, r.text, r.length);
    r.text = p;
    r.flags |= LineRecord::OWNED;
    return p;
}

// ---- the four primitives ----

bool LineBuffer::insertBytes(int line, int offset, std::string_view bytes) {
    if (bytes.empty()) return true;
    size_t length = lines_[static_cast<size_t>(line)].length;
    size_t need = length + bytes.size();
    if (need > MAX_LINE_LENGTH) {
        buffer_messages::outOfMemory();
        return false;
    }
    char* t = makeOwned(line, need);
    if (!t) return false;
    size_t at = static_cast<size_t>(offset);
    std::memmove(t + at + bytes.size(), t + at, length - at);
    std::memcpy(t + at, bytes.data(), bytes.size());
    lines_[static_cast<size_t>(line)].length = static_cast<uint32_t>(need);
    noteChanged(line);
    return true;
}

bool LineBuffer::eraseBytes(int line, int offset, int count) {
    if (count <= 0) return true;
    LineRecord& r = lines_[static_cast<size_t>(line)];
    size_t at = static_cast<size_t>(offset), n = static_cast<size_t>(count);
    if (r.flags & LineRecord::OWNED) {
        char* t = const_cast<char*>(r.text);
        std::memmove(t + at, t + at + n, r.length - at - n);
        r.length -= static_cast<uint32_t>(n);
    } else if (at == 0) {
        // A prefix of a shared text: the rest is still contiguous.
        r.text += n;
        r.length -= static_cast<uint32_t>(n);
        if (r.length == 0) r.text = line_text::EMPTY;
    } else if (at + n == r.length) {
        r.length -= static_cast<uint32_t>(n);
    } else {
        char* t = makeOwned(line, r.length);
        if (!t) return false;
        LineRecord& o = lines_[static_cast<size_t>(line)];
        std::memmove(t + at, t + at + n, o.length - at - n);
        o.length -= static_cast<uint32_t>(n);
    }
    noteChanged(line);
    return true;
}

bool LineBuffer::splitLine(int line, int offset, bool newFirst) {
    if (!reserveRecord()) return false;
    LineRecord old = lines_[static_cast<size_t>(line)];
    size_t at = static_cast<size_t>(offset);
    size_t tailLength = old.length - at;
    LineRecord head{}, tail{};
    bool owned = old.flags & LineRecord::OWNED;

    // The tail: at offset 0 it is the old text itself; shared texts keep pointing into their block; an
    // owned text's tail gets a copy.
    if (at == 0) {
        tail = old;
        tail.flags &= LineRecord::OWNED;
    } else if (tailLength == 0) {
        tail = {line_text::EMPTY, 0, 0};
    } else if (tailLength == 1 && old.text[at] == '\n') {
        tail = {line_text::NEWLINE, 1, 0};
    } else if (!owned) {
        tail = {old.text + at, static_cast<uint32_t>(tailLength), 0};
    } else {
        char* p = line_text::allocate(tailLength);
        if (!p) {
            buffer_messages::outOfMemory();
            return false;
        }
        std::memcpy(p, old.text + at, tailLength);
        tail = {p, static_cast<uint32_t>(tailLength), LineRecord::OWNED};
    }

    // The head: the first offset bytes and a newline.
    if (at == 0) {
        head = {line_text::NEWLINE, 1, 0};
    } else if (at + 1 == old.length && old.text[at] == '\n') {
        head = old;  // split before the newline: the text stays as it is
        head.flags &= LineRecord::OWNED;
    } else if (owned && line_text::capacityOf(old.text) > at) {
        char* t = const_cast<char*>(old.text);
        t[at] = '\n';
        head = {t, static_cast<uint32_t>(at + 1), LineRecord::OWNED};
    } else {
        char* p = line_text::allocate(at + 1 + 16);
        if (!p) {
            if (tail.flags & LineRecord::OWNED) line_text::release(tail.text);
            buffer_messages::outOfMemory();
            return false;
        }
        std::memcpy(p, old.text, at);
        p[at] = '\n';
        if (owned) line_text::release(old.text);
        head = {p, static_cast<uint32_t>(at + 1), LineRecord::OWNED};
    }

    uint32_t mark = old.flags & LineRecord::MARKED;
    if (newFirst) {
        tail.flags |= mark;
        lines_[static_cast<size_t>(line)] = tail;
        insertRecord(line, head);
        noteInserted(line);
    } else {
        head.flags |= mark;
        lines_[static_cast<size_t>(line)] = head;
        insertRecord(line + 1, tail);
        noteInserted(line + 1);
    }
    noteChanged(line);
    noteChanged(line + 1);
    return true;
}

bool LineBuffer::joinWithNext(int line, bool keepSecond) {
    size_t i = static_cast<size_t>(line);
    LineRecord a = lines_[i], b = lines_[i + 1];
    size_t headLength = a.length - 1;  // a is not the last line, so it ends with its newline
    LineRecord joined{};
    if (headLength == 0) {
        releaseText(lines_[i]);
        joined = b;
    } else if (b.length == 0) {
        joined = lines_[i];
        joined.length = static_cast<uint32_t>(headLength);
    } else {
        size_t need = headLength + b.length;
        if (need > MAX_LINE_LENGTH) {
            buffer_messages::outOfMemory();
            return false;
        }
        char* p = makeOwned(line, need);
        if (!p) return false;
        std::memcpy(p + headLength, b.text, b.length);
        joined = {p, static_cast<uint32_t>(need), LineRecord::OWNED};
    }
    if (headLength != 0) releaseText(lines_[i + 1]);
    LineRecord survivor = keepSecond ? b : a;
    joined.flags = (joined.flags & LineRecord::OWNED) | (survivor.flags & LineRecord::MARKED);
    if (keepSecond && details_) (*details_)[i] = (*details_)[i + 1];
    lines_[i] = joined;
    removeRecord(line + 1);
    noteRemoved(keepSecond ? line : line + 1);
    noteChanged(line);
    return true;
}

bool LineBuffer::seedFirstLine() {
    if (!reserveRecord()) return false;
    insertRecord(0, LineRecord{line_text::EMPTY, 0, 0});
    noteInserted(0);
    return true;
}

void LineBuffer::dropOnlyLine() {
    releaseText(lines_[0]);
    removeRecord(0);
    noteRemoved(0);
}

// ---- widths ----

int LineBuffer::measureWidth(std::string_view line) const noexcept {
    size_t n = line.size();
    if (n && line[n - 1] == '\n') --n;
    const char* p = line.data();
    if (n == 0 || !std::memchr(p, '\t', n)) return static_cast<int>(std::min<size_t>(n, INT_MAX));
    int64_t col = 0;
    for (size_t i = 0; i < n; ++i) col = p[i] == '\t' ? tabWidth_ * (col / tabWidth_ + 1) : col + 1;
    return static_cast<int>(std::min<int64_t>(col, INT_MAX));
}

// ---- checks ----

bool LineBuffer::checkInvariants(std::string* why) const {
    auto fail = [why](std::string message) {
        if (why) *why = std::move(message);
        return false;
    };
    if (!lines_.checkInvariants()) return fail("line array bookkeeping broken");
    int n = lineCount();
    for (int i = 0; i < n; ++i) {
        const LineRecord& r = lines_[static_cast<size_t>(i)];
        std::string at = "line " + std::to_string(i) + ": ";
        if (!r.text) return fail(at + "no text");
        if (r.length > MAX_LINE_LENGTH) return fail(at + "too long");
        if ((r.flags & LineRecord::OWNED) && line_text::capacityOf(r.text) < r.length)
            return fail(at + "length beyond its storage");
        if (i < n - 1 && !hasNewline(r)) return fail(at + "does not end with a newline");
        size_t content = hasNewline(r) ? r.length - 1 : r.length;
        if (content && std::memchr(r.text, '\n', content)) return fail(at + "newline inside the line");
        if (r.length && std::memchr(r.text, '\r', r.length)) return fail(at + "carriage return inside the line");
    }
    if (widths_) {
        if (widths_->size() != lines_.size()) return fail("width table out of step");
        for (int i = 0; i < n; ++i)
            if ((*widths_)[static_cast<size_t>(i)] != measureWidth(lineView(i)))
                return fail("line " + std::to_string(i) + ": stale width");
    }
    if (details_ && details_->size() != lines_.size()) return fail("line details out of step");
    std::vector<int> sorted = marks_;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return fail("a line is marked twice");
    if (editDepth_ < 0) return fail("edit transactions unbalanced");
    return true;
}

}  // namespace pleko
