#pragma once
// ChunkedArray<T>: an ordered array of trivially copyable elements kept in chunks of at most CHUNK
// elements, each chunk a small gap array. Inserting or erasing anywhere moves at most one chunk's
// elements, so an edit far from the last one costs the same as an edit next to it, however long the
// array is. Runs of edits at one place are O(1) each (the chunk's gap follows them).
//
// Chunk start indices sit in a table with one pending shift ("every chunk after k moves by delta"): an
// edit inside chunk k updates the pending shift instead of the whole table, and the shift is carried over
// only for the chunks between two edit places. Indexing finds the chunk from the last one used (sequential
// walks) or by binary search over the start table; the index range of the last chunk used is kept, so a
// walk in order costs one comparison per element until the next chunk.
//
// A chunk is a GapArray<T>, or a type that can also hold a compact, mostly read-only form
// (LineRecordChunk): bulk appends make compact chunks when the elements allow it, and a change that the
// compact form cannot take first turns the chunk wide. Elements are read by value.
//
// Invariants (checkInvariants): no empty chunk, every chunk holds at most CHUNK elements, the start of
// chunk j is the sum of the sizes before it, the sizes add up to size(), compactChunks_ counts the compact
// chunks.
//
// Memory: one CHUNK-sized allocation per chunk (a compact chunk's is smaller); after loading, chunks are
// full. One empty chunk is kept for the next split (two while a compact chunk exists: a change may widen a
// chunk and split it), so a change after reserve() never fails. Not thread-safe (reads move the lookup
// hint).
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "storage/gap_array.h"

namespace pleko {

template <class T, size_t CHUNK = 2048, class Chunk = GapArray<T>>
class ChunkedArray {
    static_assert(CHUNK >= 4, "chunks must hold a few elements");
    // Chunks that can be compact say so.
    static constexpr bool CAN_BE_COMPACT = requires(const Chunk& c) { c.compact(); };

public:
    ChunkedArray() = default;
    ChunkedArray(const ChunkedArray&) = delete;
    ChunkedArray& operator=(const ChunkedArray&) = delete;
    ChunkedArray(ChunkedArray&& other) noexcept { swap(other); }
    ChunkedArray& operator=(ChunkedArray&& other) noexcept {
        ChunkedArray tmp(std::move(other));
        swap(tmp);
        return *this;
    }

    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    // Chunks held in their compact form.
    size_t compactChunks() const noexcept { return compactChunks_; }

    T operator[](size_t i) const noexcept {
        if (i - lastFirst_ >= lastCount_) remember(locate(i));
        return chunks_[hint_][i - lastFirst_];
    }

    // Replaces element i. False when its chunk had to turn wide and memory ran out (unchanged); never
    // after reserve().
    bool set(size_t i, const T& value) noexcept {
        const size_t j = locate(i);
        const size_t k = i - start(j);
        if constexpr (CAN_BE_COMPACT) {
            if (chunks_[j].compact() && !chunks_[j].setCompact(k, value) && !widen(j)) return false;
            if (!chunks_[j].compact()) chunks_[j].setWide(k, value);
        } else {
            chunks_[j][k] = value;
        }
        return true;
    }

    // Calls f(element) for the elements first..last-1 in order.
    template <class F>
    void forEach(size_t first, size_t last, F&& f) const {
        if (first >= last) return;
        size_t j = locate(first);
        size_t offset = first - start(j);
        size_t left = last - first;
        for (; left > 0; ++j, offset = 0) {
            size_t n = std::min(left, chunks_[j].size() - offset);
            chunks_[j].forEach(offset, offset + n, f);
            left -= n;
        }
    }

    // Inserts count copies of value before position pos (0..size()). False when memory ran out
    // (the array is then unchanged, though a chunk may have turned wide).
    bool insert(size_t pos, size_t count, const T& value) {
        if (count == 0) return true;
        forgetLast();
        if (chunks_.empty()) return appendChunks(0, count, value);
        size_t j;
        size_t offset;
        if (pos == size_) {
            j = chunks_.size() - 1;
            offset = chunks_[j].size();
        } else {
            j = locate(pos);
            offset = pos - start(j);
            // At a chunk's front, the end of the chunk before it may have room.
            if (offset == 0 && j > 0 && chunks_[j - 1].size() < CHUNK && !isCompact(j - 1)) offset = chunks_[--j].size();
        }
        // At either end of a compact chunk the new elements get chunks of their own; inside one, it turns
        // wide. Either way one insertion needs at most two new chunks.
        if (isCompact(j) && (offset == 0 || offset == chunks_[j].size()))
            return appendChunks(offset == 0 ? j : j + 1, count, value);
        if (!widen(j)) return false;
        Chunk& chunk = chunks_[j];
        if (chunk.size() + count <= CHUNK) {
            chunk.insert(offset, count, value);  // capacity is CHUNK: never allocates
            size_ += count;
            shiftAfter(j, static_cast<ptrdiff_t>(count));
            hint_ = j;
            return true;
        }
        return splitAndInsert(j, offset, count, value);
    }
    bool insert(size_t pos, const T& value) { return insert(pos, 1, value); }
    bool pushBack(const T& value) { return insert(size_, 1, value); }

    // Appends count elements copied from values, filling the last chunk and then whole new ones (a bulk
    // load; compact chunks where the elements allow). False when memory ran out; the elements appended
    // before that stay.
    bool append(const T* values, size_t count) {
        forgetLast();
        while (count > 0) {
            if ((chunks_.empty() || chunks_.back().size() == CHUNK) && !appendChunk()) return false;
            const size_t j = chunks_.size() - 1;
            const size_t n = std::min(count, CHUNK - chunks_[j].size());
            bool done = false;
            if constexpr (CAN_BE_COMPACT) done = chunks_[j].appendCompact(values, n);
            if (!done) {
                if (!widen(j)) return false;
                chunks_[j].append(values, n);  // capacity is CHUNK: never allocates
            }
            size_ += n;
            shiftAfter(j, static_cast<ptrdiff_t>(n));
            values += n;
            count -= n;
        }
        return true;
    }

    // Removes count elements starting at pos (pos + count <= size()). False when the range lies inside
    // one compact chunk, touching neither of its ends, and memory to turn it wide ran out (unchanged);
    // never after reserve().
    bool erase(size_t pos, size_t count) noexcept {
        forgetLast();
        if (count == 0) return true;
        if constexpr (CAN_BE_COMPACT) {
            const size_t j = locate(pos);
            const size_t offset = pos - start(j);
            if (offset > 0 && offset + count < chunks_[j].size() && !widen(j)) return false;
        }
        while (count > 0) {
            size_t j = locate(pos);
            size_t offset = pos - start(j);
            size_t n = std::min(count, chunks_[j].size() - offset);
            chunks_[j].erase(offset, n);
            size_ -= n;
            count -= n;
            shiftAfter(j, -static_cast<ptrdiff_t>(n));
            if (chunks_[j].empty()) {
                removeChunk(j);
            } else {
                mergeWithNext(j);
            }
        }
        if (hint_ >= chunks_.size()) hint_ = 0;
        return true;
    }

    // Makes sure the next change of one element cannot fail: setting or erasing one, or inserting one
    // while size() < capacity. False when memory ran out.
    bool reserve(size_t capacity) {
        size_t have = 0;
        for (const Chunk& s : spares_) have += s.capacity() >= CHUNK;
        const size_t wanted = compactChunks_ > 0 ? 2 : capacity > size_ ? 1 : 0;
        for (Chunk& s : spares_) {
            if (have >= wanted) break;
            if (s.capacity() >= CHUNK) continue;
            if (!s.reserve(CHUNK)) return false;
            ++have;
        }
        if (capacity <= size_) return true;
        try {
            chunks_.reserve(chunks_.size() + (capacity - size_) / CHUNK + 2);
            starts_.reserve(chunks_.capacity());
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // Chunks are full after loading; nothing to give back beyond the spare chunks.
    void shrinkToFit() noexcept {
        for (Chunk& s : spares_) s.clear();
    }

    void clear() noexcept {
        forgetLast();
        chunks_.clear();
        chunks_.shrink_to_fit();
        starts_.clear();
        starts_.shrink_to_fit();
        shrinkToFit();
        size_ = 0;
        compactChunks_ = 0;
        hint_ = 0;
        pendingAfter_ = NONE;
        pendingDelta_ = 0;
    }

    bool checkInvariants() const noexcept {
        if (starts_.size() != chunks_.size()) return false;
        size_t sum = 0;
        size_t compact = 0;
        for (size_t j = 0; j < chunks_.size(); ++j) {
            const Chunk& c = chunks_[j];
            if (c.empty() || c.size() > CHUNK || !c.checkInvariants() || start(j) != sum) return false;
            sum += c.size();
            compact += isCompact(j);
        }
        return sum == size_ && compact == compactChunks_;
    }

    void swap(ChunkedArray& other) noexcept {
        chunks_.swap(other.chunks_);
        starts_.swap(other.starts_);
        for (size_t k = 0; k < spares_.size(); ++k) spares_[k].swap(other.spares_[k]);
        std::swap(size_, other.size_);
        std::swap(compactChunks_, other.compactChunks_);
        std::swap(hint_, other.hint_);
        std::swap(pendingAfter_, other.pendingAfter_);
        std::swap(pendingDelta_, other.pendingDelta_);
        forgetLast();
        other.forgetLast();
    }

private:
    // The index range of chunk j is remembered for the next lookups; any change forgets it.
    void remember(size_t j) const noexcept {
        lastFirst_ = start(j);
        lastCount_ = chunks_[j].size();
    }
    void forgetLast() const noexcept { lastCount_ = 0; }

    static constexpr size_t NONE = std::numeric_limits<size_t>::max();

    size_t start(size_t j) const noexcept {
        return pendingAfter_ != NONE && j > pendingAfter_ ? starts_[j] + static_cast<size_t>(pendingDelta_)
                                                           : starts_[j];
    }

    // The chunk holding element i (i < size()).
    size_t locate(size_t i) const noexcept {
        size_t h = hint_;
        if (h < chunks_.size()) {
            size_t s = start(h);
            if (i >= s) {
                if (i < s + chunks_[h].size()) return h;
                if (h + 1 < chunks_.size() && i < s + chunks_[h].size() + chunks_[h + 1].size()) {
                    hint_ = h + 1;
                    forgetLast();
                    return hint_;
                }
            }
        }
        size_t lo = 0;
        size_t hi = chunks_.size();  // the answer is in [lo, hi)
        while (hi - lo > 1) {
            size_t mid = lo + (hi - lo) / 2;
            if (start(mid) <= i) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        hint_ = lo;
        forgetLast();
        return hint_;
    }

    // Every chunk after k moves by delta. Carries the pending shift over only the chunks between the
    // old and the new edit place.
    void shiftAfter(size_t k, ptrdiff_t delta) noexcept {
        if (pendingAfter_ == NONE) {
            pendingAfter_ = k;
            pendingDelta_ = delta;
            return;
        }
        if (k > pendingAfter_) {
            for (size_t j = pendingAfter_ + 1; j <= k && j < starts_.size(); ++j) {
                starts_[j] += static_cast<size_t>(pendingDelta_);
            }
            pendingAfter_ = k;
        } else {
            for (size_t j = k + 1; j <= pendingAfter_ && j < starts_.size(); ++j) {
                starts_[j] += static_cast<size_t>(delta);
            }
        }
        pendingDelta_ += delta;
    }

    // Writes the pending shift into the table (before chunks are added or removed).
    void settle() noexcept {
        if (pendingAfter_ == NONE) return;
        for (size_t j = pendingAfter_ + 1; j < starts_.size(); ++j) starts_[j] += static_cast<size_t>(pendingDelta_);
        pendingAfter_ = NONE;
        pendingDelta_ = 0;
    }

    void restartFrom(size_t j) noexcept {
        for (; j < chunks_.size(); ++j) starts_[j] = j == 0 ? 0 : starts_[j - 1] + chunks_[j - 1].size();
    }

    bool isCompact(size_t j) const noexcept {
        if constexpr (CAN_BE_COMPACT) {
            return chunks_[j].compact();
        } else {
            return false;
        }
    }

    // An empty wide chunk with room for CHUNK elements (out is empty): a spare, or a new one.
    bool newChunk(Chunk& out) {
        for (Chunk& s : spares_) {
            if (s.capacity() >= CHUNK) {
                out.swap(s);
                return true;
            }
        }
        return out.reserve(CHUNK);
    }

    // Adds the chunk a bulk append starts at the end: compact where chunks can be. False when memory ran
    // out (unchanged).
    bool appendChunk() {
        std::vector<Chunk> made(1);
        if constexpr (CAN_BE_COMPACT) {
            if (!made[0].startCompact(CHUNK) || !spliceIn(chunks_.size(), made)) return false;
            ++compactChunks_;
            return true;
        } else {
            return newChunk(made[0]) && spliceIn(chunks_.size(), made);
        }
    }

    // Gives chunk j its wide form. False when memory ran out (unchanged).
    bool widen(size_t j) noexcept {
        if constexpr (CAN_BE_COMPACT) {
            if (!chunks_[j].compact()) return true;
            Chunk storage;
            if (!newChunk(storage)) return false;
            chunks_[j].widen(storage);
            --compactChunks_;
        }
        return true;
    }

    // Keeps an empty wide chunk as a spare when a spare place is free.
    void returnSpare(Chunk& c) noexcept {
        for (Chunk& s : spares_) {
            if (s.capacity() < CHUNK) {
                c.erase(0, c.size());
                s.swap(c);
                return;
            }
        }
    }

    // Appends count copies of value as new full chunks after chunk index at (0 = at the front).
    bool appendChunks(size_t at, size_t count, const T& value) {
        std::vector<Chunk> made((count + CHUNK - 1) / CHUNK);
        for (size_t k = 0; k < made.size(); ++k) {
            if (!newChunk(made[k])) return false;
            made[k].insert(0, std::min(CHUNK, count - k * CHUNK), value);
        }
        return spliceIn(at, made);
    }

    // Inserts the chunks before index at, keeping the tables in step. False (unchanged) on no memory.
    bool spliceIn(size_t at, std::vector<Chunk>& made) {
        try {
            chunks_.reserve(chunks_.size() + made.size());
            starts_.reserve(chunks_.size() + made.size());
        } catch (const std::bad_alloc&) {
            return false;
        }
        settle();
        size_t added = 0;
        for (size_t k = 0; k < made.size(); ++k) {
            added += made[k].size();
            chunks_.insert(chunks_.begin() + static_cast<ptrdiff_t>(at + k), std::move(made[k]));
            starts_.insert(starts_.begin() + static_cast<ptrdiff_t>(at + k), 0);
        }
        size_ += added;
        restartFrom(at);
        hint_ = at;
        return true;
    }

    // The chunk j cannot take count more elements: its elements after offset move to a chunk of their
    // own, the new elements fill chunk j and as many full chunks as they need, placed in between.
    bool splitAndInsert(size_t j, size_t offset, size_t count, const T& value) {
        size_t room = CHUNK - offset;
        size_t first = std::min(room, count);
        size_t rest = count - first;
        size_t tail = chunks_[j].size() - offset;
        std::vector<Chunk> made((rest + CHUNK - 1) / CHUNK + (tail > 0 ? 1 : 0));
        for (Chunk& c : made) {
            if (!newChunk(c)) return false;
        }
        for (size_t k = 0; k * CHUNK < rest; ++k) made[k].insert(0, std::min(CHUNK, rest - k * CHUNK), value);
        Chunk& chunk = chunks_[j];
        if (tail > 0) {
            Chunk& t = made.back();
            chunk.forEach(offset, offset + tail, [&t](const T& e) { t.pushBack(e); });
            chunk.erase(offset, tail);
        }
        chunk.insert(offset, first, value);
        size_t grownHere = first - tail;  // chunk j's change in size, modulo 2^64 (the tail may be longer)
        size_ += grownHere;
        if (!spliceIn(j + 1, made)) {
            // Put chunk j back as it was: drop the new elements, return the tail.
            chunk.erase(offset, first);
            if (tail > 0) made.back().forEach(0, tail, [&chunk](const T& e) { chunk.pushBack(e); });
            size_ -= grownHere;
            return false;
        }
        return true;
    }

    void removeChunk(size_t j) noexcept {
        settle();
        if (isCompact(j)) {
            --compactChunks_;
        } else {
            returnSpare(chunks_[j]);
        }
        chunks_.erase(chunks_.begin() + static_cast<ptrdiff_t>(j));
        starts_.erase(starts_.begin() + static_cast<ptrdiff_t>(j));
        restartFrom(j);
    }

    // Keeps chunks from thinning out: a chunk under a quarter full takes in its next neighbour when both
    // fit in half a chunk.
    // A compact chunk takes in nothing (it would have to turn wide).
    void mergeWithNext(size_t j) noexcept {
        if (j + 1 >= chunks_.size() || isCompact(j)) return;
        Chunk& a = chunks_[j];
        Chunk& b = chunks_[j + 1];
        if (a.size() >= CHUNK / 4 || a.size() + b.size() > CHUNK / 2) return;
        settle();
        b.forEach(0, b.size(), [&a](const T& e) { a.pushBack(e); });
        b.erase(0, b.size());
        removeChunk(j + 1);
    }

    std::vector<Chunk> chunks_;
    std::vector<size_t> starts_;     // chunk start indices, before the pending shift
    std::array<Chunk, 2> spares_;    // empty wide CHUNK-sized chunks kept for the next split or widening
    size_t size_ = 0;
    size_t compactChunks_ = 0;
    mutable size_t hint_ = 0;      // the chunk last looked up
    mutable size_t lastFirst_ = 0;  // the hint chunk's first index and element count, while unchanged
    mutable size_t lastCount_ = 0;  // (0: look the chunk up again)
    size_t pendingAfter_ = NONE;  // chunks after this one are pendingDelta_ further than starts_ says
    ptrdiff_t pendingDelta_ = 0;
};

}  // namespace pleko
