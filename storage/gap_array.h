#pragma once
// GapArray<T>: a gap buffer of trivially copyable elements. The free slots sit at the gap, which moves
// to where the last insertion or erasure happened, so a run of edits at one place costs O(1) each and a
// jump elsewhere costs one memmove of the elements in between. Storage comes from realloc, so growing a
// large array can remap pages instead of copying them (no transient doubling of memory).
//
// Invariants: gapStart_ <= capacity_, gapStart_ + gapLength_ <= capacity_, size() = capacity_ - gapLength_.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

namespace pleko {

template <class T>
class GapArray {
    static_assert(std::is_trivially_copyable_v<T>, "GapArray moves elements with memmove");

public:
    GapArray() = default;
    ~GapArray() { std::free(data_); }
    GapArray(const GapArray&) = delete;
    GapArray& operator=(const GapArray&) = delete;
    GapArray(GapArray&& other) noexcept { swap(other); }
    GapArray& operator=(GapArray&& other) noexcept {
        GapArray tmp(std::move(other));
        swap(tmp);
        return *this;
    }

    size_t size() const noexcept { return capacity_ - gapLength_; }
    bool empty() const noexcept { return size() == 0; }
    size_t capacity() const noexcept { return capacity_; }

    T& operator[](size_t i) noexcept { return data_[i < gapStart_ ? i : i + gapLength_]; }
    const T& operator[](size_t i) const noexcept { return data_[i < gapStart_ ? i : i + gapLength_]; }

    // Calls f(element) for the elements first..last-1 in order, walking the storage directly.
    template <class F>
    void forEach(size_t first, size_t last, F&& f) const {
        for (size_t i = first, end = std::min(last, gapStart_); i < end; ++i) f(data_[i]);
        for (size_t i = std::max(first, gapStart_), end = last; i < end; ++i) f(data_[i + gapLength_]);
    }

    // Inserts count copies of value before position pos (0..size()). False when memory ran out (unchanged).
    bool insert(size_t pos, size_t count, const T& value) {
        if (count > gapLength_ && !grow(size() + count)) return false;
        moveGap(pos);
        for (size_t i = 0; i < count; ++i) data_[gapStart_ + i] = value;
        gapStart_ += count;
        gapLength_ -= count;
        return true;
    }
    bool insert(size_t pos, const T& value) { return insert(pos, 1, value); }
    bool pushBack(const T& value) { return insert(size(), 1, value); }

    // Appends count elements copied from values. False when memory ran out (unchanged).
    bool append(const T* values, size_t count) {
        if (count > gapLength_ && !grow(size() + count)) return false;
        moveGap(size());
        std::memcpy(data_ + gapStart_, values, count * sizeof(T));
        gapStart_ += count;
        gapLength_ -= count;
        return true;
    }

    // Removes count elements starting at pos (pos + count <= size()).
    void erase(size_t pos, size_t count) noexcept {
        if (count == 0) return;
        moveGap(pos);
        gapLength_ += count;
    }

    // Makes room for at least capacity elements. False when memory ran out.
    bool reserve(size_t capacity) { return capacity <= capacity_ || grow(capacity); }

    // Gives back the free slots beyond a small reserve (after a bulk load).
    void shrinkToFit() noexcept {
        moveGap(size());
        size_t keep = size() + size() / 16 + 16;
        if (keep >= capacity_) return;
        if (T* p = static_cast<T*>(std::realloc(data_, keep * sizeof(T)))) {
            data_ = p;
            gapLength_ -= capacity_ - keep;
            capacity_ = keep;
        }
    }

    void clear() noexcept {
        std::free(data_);
        data_ = nullptr;
        capacity_ = gapStart_ = gapLength_ = 0;
    }

    bool checkInvariants() const noexcept {
        return gapStart_ <= capacity_ && gapStart_ + gapLength_ <= capacity_ && (capacity_ == 0 || data_);
    }

    void swap(GapArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        std::swap(gapStart_, other.gapStart_);
        std::swap(gapLength_, other.gapLength_);
    }

private:
    void moveGap(size_t pos) noexcept {
        if (pos < gapStart_) {
            std::memmove(data_ + pos + gapLength_, data_ + pos, (gapStart_ - pos) * sizeof(T));
        } else if (pos > gapStart_) {
            std::memmove(data_ + gapStart_, data_ + gapStart_ + gapLength_, (pos - gapStart_) * sizeof(T));
        }
        gapStart_ = pos;
    }

    // Grows to at least need elements: by half the size (doubling while small), the gap widening in place.
    bool grow(size_t need) {
        size_t n = size();
        size_t wanted = n + (n < 4096 ? n : n / 2);
        if (wanted < 64) wanted = 64;
        if (wanted < need) wanted = need;
        T* p = static_cast<T*>(std::realloc(data_, wanted * sizeof(T)));
        if (!p) return false;
        data_ = p;
        size_t tail = capacity_ - gapStart_ - gapLength_;
        std::memmove(data_ + wanted - tail, data_ + capacity_ - tail, tail * sizeof(T));
        gapLength_ += wanted - capacity_;
        capacity_ = wanted;
        return true;
    }

    T* data_ = nullptr;
    size_t capacity_ = 0;
    size_t gapStart_ = 0;
    size_t gapLength_ = 0;
};

}  // namespace pleko
