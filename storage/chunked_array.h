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
// Invariants (checkInvariants): no empty chunk, every chunk holds at most CHUNK elements, the start of
// chunk j is the sum of the sizes before it, the sizes add up to size().
//
// Memory: one CHUNK-sized allocation per chunk; after loading, chunks are full. Not thread-safe (reads
// move the lookup hint).
#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "storage/gap_array.h"

namespace pleko {

template <class T, size_t CHUNK = 2048>
class ChunkedArray {
    static_assert(CHUNK >= 4, "chunks must hold a few elements");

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

    T& operator[](size_t i) noexcept { return const_cast<T&>(std::as_const(*this)[i]); }
    const T& operator[](size_t i) const noexcept {
        if (i - lastFirst_ >= lastCount_) remember(locate(i));
        return chunks_[hint_][i - lastFirst_];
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
    // (the array is then unchanged).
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
            if (offset == 0 && j > 0 && chunks_[j - 1].size() < CHUNK) offset = chunks_[--j].size();
        }
        GapArray<T>& chunk = chunks_[j];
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
    // load). False when memory ran out; the elements appended before that stay.
    bool append(const T* values, size_t count) {
        forgetLast();
        while (count > 0) {
            if (chunks_.empty() || chunks_.back().size() == CHUNK) {
                std::vector<GapArray<T>> made(1);
                if (!newChunk(made[0]) || !spliceIn(chunks_.size(), made)) return false;
            }
            const size_t j = chunks_.size() - 1;
            const size_t n = std::min(count, CHUNK - chunks_[j].size());
            chunks_[j].append(values, n);  // capacity is CHUNK: never allocates
            size_ += n;
            shiftAfter(j, static_cast<ptrdiff_t>(n));
            values += n;
            count -= n;
        }
        return true;
    }

    // Removes count elements starting at pos (pos + count <= size()).
    void erase(size_t pos, size_t count) noexcept {
        forgetLast();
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
    }

    // Makes sure the next single insertion cannot fail. False when memory ran out.
    bool reserve(size_t capacity) {
        if (capacity <= size_) return true;
        if (!spare_.reserve(CHUNK)) return false;
        try {
            chunks_.reserve(chunks_.size() + (capacity - size_) / CHUNK + 2);
            starts_.reserve(chunks_.capacity());
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // Chunks are full after loading; nothing to give back beyond the spare chunk.
    void shrinkToFit() noexcept { spare_.clear(); }

    void clear() noexcept {
        forgetLast();
        chunks_.clear();
        chunks_.shrink_to_fit();
        starts_.clear();
        starts_.shrink_to_fit();
        spare_.clear();
        size_ = 0;
        hint_ = 0;
        pendingAfter_ = NONE;
        pendingDelta_ = 0;
    }

    bool checkInvariants() const noexcept {
        if (starts_.size() != chunks_.size()) return false;
        size_t sum = 0;
        for (size_t j = 0; j < chunks_.size(); ++j) {
            const GapArray<T>& c = chunks_[j];
            if (c.empty() || c.size() > CHUNK || !c.checkInvariants() || start(j) != sum) return false;
            sum += c.size();
        }
        return sum == size_;
    }

    void swap(ChunkedArray& other) noexcept {
        chunks_.swap(other.chunks_);
        starts_.swap(other.starts_);
        spare_.swap(other.spare_);
        std::swap(size_, other.size_);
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

    bool newChunk(GapArray<T>& out) {
        if (spare_.capacity() >= CHUNK) {
            out.swap(spare_);
            return true;
        }
        return out.reserve(CHUNK);
    }

    // Appends count copies of value as new full chunks after chunk index at (0 = at the front).
    bool appendChunks(size_t at, size_t count, const T& value) {
        std::vector<GapArray<T>> made((count + CHUNK - 1) / CHUNK);
        for (size_t k = 0; k < made.size(); ++k) {
            if (!newChunk(made[k])) return false;
            made[k].insert(0, std::min(CHUNK, count - k * CHUNK), value);
        }
        return spliceIn(at, made);
    }

    // Inserts the chunks before index at, keeping the tables in step. False (unchanged) on no memory.
    bool spliceIn(size_t at, std::vector<GapArray<T>>& made) {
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
        std::vector<GapArray<T>> made((rest + CHUNK - 1) / CHUNK + (tail > 0 ? 1 : 0));
        for (GapArray<T>& c : made) {
            if (!newChunk(c)) return false;
        }
        for (size_t k = 0; k * CHUNK < rest; ++k) made[k].insert(0, std::min(CHUNK, rest - k * CHUNK), value);
        GapArray<T>& chunk = chunks_[j];
        if (tail > 0) {
            GapArray<T>& t = made.back();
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
        if (spare_.capacity() < CHUNK) {
            chunks_[j].erase(0, chunks_[j].size());
            spare_.swap(chunks_[j]);
        }
        chunks_.erase(chunks_.begin() + static_cast<ptrdiff_t>(j));
        starts_.erase(starts_.begin() + static_cast<ptrdiff_t>(j));
        restartFrom(j);
    }

    // Keeps chunks from thinning out: a chunk under a quarter full takes in its next neighbour when both
    // fit in half a chunk.
    void mergeWithNext(size_t j) noexcept {
        if (j + 1 >= chunks_.size()) return;
        GapArray<T>& a = chunks_[j];
        GapArray<T>& b = chunks_[j + 1];
        if (a.size() >= CHUNK / 4 || a.size() + b.size() > CHUNK / 2) return;
        settle();
        b.forEach(0, b.size(), [&a](const T& e) { a.pushBack(e); });
        b.erase(0, b.size());
        removeChunk(j + 1);
    }

    std::vector<GapArray<T>> chunks_;
    std::vector<size_t> starts_;  // chunk start indices, before the pending shift
    GapArray<T> spare_;           // one empty CHUNK-sized chunk kept for the next split
    size_t size_ = 0;
    mutable size_t hint_ = 0;      // the chunk last looked up
    mutable size_t lastFirst_ = 0;  // the hint chunk's first index and element count, while unchanged
    mutable size_t lastCount_ = 0;  // (0: look the chunk up again)
    size_t pendingAfter_ = NONE;  // chunks after this one are pendingDelta_ further than starts_ says
    ptrdiff_t pendingDelta_ = 0;
};

}  // namespace pleko
