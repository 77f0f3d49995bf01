#pragma once
// Storage of one edited line's bytes: a malloc'ed block with its capacity in a small header in front, so
// a LineRecord stays pointer + length + flags. Lines of a loaded file are not allocated this way; they
// point into the file's block until they are edited.
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace pleko::line_text {

struct Header {
    size_t capacity;
};

// The texts of lines that own nothing: an empty line with a newline, and an empty last line.
inline constexpr char NEWLINE[] = "\n";
inline constexpr char EMPTY[] = "";

// A block for at least capacity bytes; nullptr when memory ran out.
inline char* allocate(size_t capacity) {
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
    if (!h) return nullptr;
    h->capacity = capacity;
    return reinterpret_cast<char*>(h + 1);
}

inline size_t capacityOf(const char* text) { return (reinterpret_cast<const Header*>(text) - 1)->capacity; }

// Grows a block keeping its bytes; nullptr (old block intact) when memory ran out.
inline char* reallocate(char* text, size_t capacity) {
    auto* h = static_cast<Header*>(std::realloc(reinterpret_cast<Header*>(text) - 1, sizeof(Header) + capacity));
    if (!h) return nullptr;
    h->capacity = capacity;
    return reinterpret_cast<char*>(h + 1);
}

inline void release(const char* text) { std::free(const_cast<Header*>(reinterpret_cast<const Header*>(text) - 1)); }

}  // namespace pleko::line_text
