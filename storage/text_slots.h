#pragma once
// TextSlots: the texts of a line buffer's lines that a record cannot name by their offset in the loaded
// block: owned (edited) line texts, the shared "\n", and loaded lines that lie beyond the offsets a
// record holds. A line record names its slot by index, so the record stays 8 bytes.
//
// Slot 0 always holds the shared "\n" and is never freed. Freed slots are chained through their
// nextFree field and reused first. An owned text was made by line_text::allocate and is freed with its
// slot. reserve() makes the following add() calls unable to fail; release() never fails.
//
// Invariants (checkInvariants): slot 0 is the shared newline, not owned; the free chain visits only
// free slots (text == nullptr), each once, and counts freeCount_ of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "storage/line_text.h"

namespace pleko {

class TextSlots {
public:
    static constexpr uint32_t NEWLINE_SLOT = 0;
    // Slot numbers stay below this (a record keeps one bit of its 32 for "in the table").
    static constexpr uint32_t MAX_SLOTS = uint32_t{1} << 31;

    TextSlots() { slots_.push_back(Slot{line_text::NEWLINE, NONE, false}); }
    ~TextSlots() { clear(); }
    TextSlots(const TextSlots&) = delete;
    TextSlots& operator=(const TextSlots&) = delete;

    const char* text(uint32_t i) const noexcept { return slots_[i].text; }
    bool owned(uint32_t i) const noexcept { return slots_[i].owned; }

    // Makes sure the next n add() calls cannot fail. False when memory (or slot numbers) ran out.
    bool reserve(size_t n) noexcept {
        if (n <= freeCount_) return true;
        size_t need = slots_.size() + (n - freeCount_);
        if (need > MAX_SLOTS) return false;
        if (need <= slots_.capacity()) return true;
        try {
            slots_.reserve(std::max(need, slots_.capacity() * 2));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // A slot holding text (owned: freed with the slot). Call reserve() first.
    uint32_t add(const char* text, bool owned) noexcept {
        if (freeHead_ != NONE) {
            uint32_t i = freeHead_;
            freeHead_ = slots_[i].nextFree;
            --freeCount_;
            slots_[i] = Slot{text, NONE, owned};
            return i;
        }
        slots_.push_back(Slot{text, NONE, owned});  // reserved: no allocation
        return static_cast<uint32_t>(slots_.size() - 1);
    }

    // Puts another text in slot i (not slot 0); the old one is freed when owned and not the new one.
    void set(uint32_t i, const char* text, bool owned) noexcept {
        Slot& s = slots_[i];
        if (s.owned && s.text != text) line_text::release(s.text);
        s.text = text;
        s.owned = owned;
    }

    // Slot i's owned text was reallocated (moved) to text: nothing to free.
    void moved(uint32_t i, const char* text) noexcept { slots_[i].text = text; }

    // Frees slot i and its owned text. Slot 0 stays as it is.
    void release(uint32_t i) noexcept {
        if (i == NEWLINE_SLOT) return;
        Slot& s = slots_[i];
        if (s.owned) line_text::release(s.text);
        s = Slot{nullptr, freeHead_, false};
        freeHead_ = i;
        ++freeCount_;
    }

    // Frees every slot but slot 0 and gives back the table's memory.
    void clear() noexcept {
        for (size_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].owned) line_text::release(slots_[i].text);
        slots_.resize(1);
        try {
            slots_.shrink_to_fit();
        } catch (const std::bad_alloc&) {
        }
        freeHead_ = NONE;
        freeCount_ = 0;
    }

    // Slots holding a text, slot 0 included.
    size_t inUse() const noexcept { return slots_.size() - freeCount_; }
    size_t size() const noexcept { return slots_.size(); }
    bool isFree(uint32_t i) const noexcept { return slots_[i].text == nullptr; }

    bool checkInvariants() const noexcept {
        if (slots_.empty() || slots_[0].text != line_text::NEWLINE || slots_[0].owned) return false;
        size_t free = 0;
        for (uint32_t i = freeHead_; i != NONE; i = slots_[i].nextFree) {
            if (i == NEWLINE_SLOT || i >= slots_.size() || slots_[i].text != nullptr || ++free > freeCount_) return false;
        }
        size_t empty = 0;
        for (const Slot& s : slots_) empty += s.text == nullptr;
        return free == freeCount_ && empty == freeCount_;
    }

private:
    static constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();
    struct Slot {
        const char* text;   // nullptr when free
        uint32_t nextFree;  // the next free slot (NONE at the end of the chain)
        bool owned;
    };
    std::vector<Slot> slots_;
    uint32_t freeHead_ = NONE;
    size_t freeCount_ = 0;
};

}  // namespace pleko
