#pragma once
// LineRecordChunk: one chunk of a line buffer's records (ChunkedArray<LineRecord, N, LineRecordChunk>),
// held in one of two forms.
//
// - Wide: a gap array of 8-byte records; any change is allowed.
// - Compact: lines that follow one another in the loaded block, as a load leaves them, in 4 bytes a line.
//   Entry k holds line k's offset (30 bits), its mark and whether one byte lies between its end and the
//   next line's start (the LF of a CR LF, which the load leaves in the block); one more entry holds the end
//   of the last line. A line's length is then the next entry's offset minus its own, minus that byte. So
//   a loaded line costs 4 bytes instead of 8, and reading a record costs two adjacent loads.
//
// A compact chunk is read-only but for its marks and for losing lines at either end: appending lines that
// continue it, setting a record that differs only in its mark and erasing a prefix or a suffix keep it
// compact; anything else first needs the wide form (widen, with storage the chunked array provides), so
// an edit pays the conversion of one chunk once. Lines whose offset or end does not fit 30 bits (files over
// 1 GB) and lines of the text table stay wide.
//
// Invariants (checkInvariants): a compact chunk holds at most its capacity, no wide storage, no line of
// negative length, and nothing but an offset in the end entry; the last line never has the byte between.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "storage/gap_array.h"
#include "storage/line_record.h"

namespace pleko {

class LineRecordChunk {
public:
    // Offsets and ends of compact lines stay below this.
    static constexpr uint32_t COMPACT_LIMIT = uint32_t{1} << 30;

    LineRecordChunk() = default;
    ~LineRecordChunk() { std::free(compact_); }
    LineRecordChunk(const LineRecordChunk&) = delete;
    LineRecordChunk& operator=(const LineRecordChunk&) = delete;
    LineRecordChunk(LineRecordChunk&& other) noexcept { swap(other); }
    LineRecordChunk& operator=(LineRecordChunk&& other) noexcept {
        LineRecordChunk tmp(std::move(other));
        swap(tmp);
        return *this;
    }

    bool compact() const noexcept { return compact_ != nullptr; }
    size_t size() const noexcept { return compact_ ? count_ : wide_.size(); }
    bool empty() const noexcept { return size() == 0; }
    // Records the wide form holds without growing (0 while compact).
    size_t capacity() const noexcept { return wide_.capacity(); }

    LineRecord operator[](size_t k) const noexcept {
        if (!compact_) return wide_[k];
        return decode(compact_[k], compact_[k + 1]);
    }
    // Replaces record k; wide form only.
    void setWide(size_t k, const LineRecord& value) noexcept { wide_[k] = value; }

    template <class F>
    void forEach(size_t first, size_t last, F&& f) const {
        if (!compact_) return wide_.forEach(first, last, f);
        for (size_t k = first; k < last; ++k) f(decode(compact_[k], compact_[k + 1]));
    }

    // ---- the wide form's changes ----
    bool insert(size_t pos, size_t count, const LineRecord& value) { return wide_.insert(pos, count, value); }
    bool pushBack(const LineRecord& value) { return wide_.pushBack(value); }
    bool append(const LineRecord* values, size_t count) { return wide_.append(values, count); }
    bool reserve(size_t capacity) { return wide_.reserve(capacity); }

    // Removes count records at pos; while compact, only a prefix or a suffix (or everything).
    void erase(size_t pos, size_t count) noexcept {
        if (!compact_) return wide_.erase(pos, count);
        if (count == 0) return;
        if (pos == 0) {
            std::memmove(compact_, compact_ + count, (count_ - count + 1) * sizeof(uint32_t));
        } else {
            // The new last line ends where the first erased one started, less the byte between.
            uint32_t end = compact_[pos] & OFFSET;
            if (compact_[pos - 1] & SKIP) {
                compact_[pos - 1] &= ~SKIP;
                --end;
            }
            compact_[pos] = end;
        }
        count_ -= static_cast<uint32_t>(count);
    }

    void clear() noexcept {
        std::free(compact_);
        compact_ = nullptr;
        count_ = capacity_ = 0;
        wide_.clear();
    }

    void swap(LineRecordChunk& other) noexcept {
        wide_.swap(other.wide_);
        std::swap(compact_, other.compact_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
    }

    // ---- the compact form ----
    // Drops everything and becomes an empty compact chunk for up to capacity lines. False when memory ran
    // out (the chunk is then empty and wide).
    bool startCompact(size_t capacity) noexcept {
        clear();
        compact_ = static_cast<uint32_t*>(std::malloc((capacity + 1) * sizeof(uint32_t)));
        if (!compact_) return false;
        compact_[0] = 0;
        capacity_ = static_cast<uint32_t>(capacity);
        return true;
    }

    // Appends the records when every one continues the compact chunk (and they fit); otherwise changes
    // nothing and returns false.
    bool appendCompact(const LineRecord* values, size_t count) noexcept {
        if (!compact_ || count > capacity_ - count_) return false;
        uint32_t end = compact_[count_] & OFFSET;
        bool first = count_ == 0;
        for (size_t i = 0; i < count; ++i) {
            const LineRecord& r = values[i];
            if (!fits(r) || (!first && r.where != end && r.where != end + 1)) return false;
            end = r.where + r.length();
            first = false;
        }
        for (size_t i = 0; i < count; ++i) {
            const LineRecord& r = values[i];
            if (count_ > 0 && r.where != (compact_[count_] & OFFSET)) compact_[count_ - 1] |= SKIP;
            compact_[count_] = r.where | (r.marked() ? MARK : 0);
            compact_[++count_] = r.where + r.length();
        }
        return true;
    }

    // Sets record k in place when it differs from the stored one at most in its mark; otherwise changes
    // nothing and returns false (the wide form is needed).
    bool setCompact(size_t k, const LineRecord& value) noexcept {
        const LineRecord now = (*this)[k];
        if (value.where != now.where || value.length() != now.length() || value.inTable()) return false;
        compact_[k] = value.marked() ? compact_[k] | MARK : compact_[k] & ~MARK;
        return true;
    }

    // Turns a compact chunk wide, taking the wide storage of storage (empty, room for size() records)
    // and leaving storage empty.
    void widen(LineRecordChunk& storage) noexcept {
        if (!compact_) return;
        GapArray<LineRecord>& out = storage.wide_;
        for (size_t k = 0; k < count_; ++k) out.pushBack(decode(compact_[k], compact_[k + 1]));  // never allocates
        wide_.swap(out);
        out.clear();
        std::free(compact_);
        compact_ = nullptr;
        count_ = capacity_ = 0;
    }

    bool checkInvariants() const noexcept {
        if (!compact_) return wide_.checkInvariants();
        if (count_ > capacity_ || wide_.capacity() != 0) return false;
        if ((compact_[count_] & ~OFFSET) != 0 || (count_ > 0 && (compact_[count_ - 1] & SKIP))) return false;
        for (size_t k = 0; k < count_; ++k)
            if ((compact_[k + 1] & OFFSET) < (compact_[k] & OFFSET) + (compact_[k] >> 31)) return false;
        return true;
    }

private:
    static constexpr uint32_t OFFSET = COMPACT_LIMIT - 1;
    static constexpr uint32_t MARK = COMPACT_LIMIT;          // the line's mark
    static constexpr uint32_t SKIP = uint32_t{1} << 31;      // one byte lies between this line and the next

    static bool fits(const LineRecord& r) noexcept {
        return !r.inTable() && r.where <= OFFSET && r.length() <= OFFSET - r.where;
    }

    static LineRecord decode(uint32_t entry, uint32_t next) noexcept {
        const uint32_t where = entry & OFFSET;
        const uint32_t length = (next & OFFSET) - where - (entry >> 31);
        return LineRecord{where, length | (entry & MARK ? LineRecord::MARKED : 0)};
    }

    GapArray<LineRecord> wide_;
    uint32_t* compact_ = nullptr;  // count_ + 1 entries in use, capacity_ + 1 allocated
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
};

}  // namespace pleko
