#pragma once
// EmphasisRule: one record of an emphasis set. In the application's store a set is a header (length 0,
// text = the set's name) followed by its rules; a set's first rule may be its comment record (kind 1:
// the comment marker text and the comment colour). A view's working list holds one set's rules without
// the header.
#include <cstdint>
#include <string>

namespace pleko {

constexpr uint8_t EMPHASIS_BOLD = 1;
constexpr uint8_t EMPHASIS_UNDERLINE = 2;
constexpr uint8_t EMPHASIS_REVERSE = 4;

// The comment record a set gets when C-language colouring is ticked.
constexpr const char* DEFAULT_COMMENT_MARKERS = "// ,  /*  */";
constexpr uint32_t DEFAULT_EMPHASIS_COMMENT_COLOR = 0x16E62E;

struct EmphasisRule {
    // The matcher's state: bytes of text matched so far; -1 a whole word waits for a separator; -2 the
    // previous byte was a separator (a word may start).
    int progress = 0;
    int priority = 1;      // 1 (highest) ... 10
    int word = 0;          // 1: whole words only; 0: anywhere
    int style = 0;         // EMPHASIS_BOLD | EMPHASIS_UNDERLINE | EMPHASIS_REVERSE
    int kind = 0;          // 1: comment record
    std::string text;      // the string to find (code page 932); a header's set name
    uint32_t color = 0;    // 0xBBGGRR
    bool header = false;   // a set header (its length field is 0 in the file)

    bool isComment() const noexcept { return kind == 1; }
    // The length field: the string's bytes, 0 for a header. A rule with an empty string would read back
    // as a header, so none is ever stored.
    int length() const noexcept { return header ? 0 : static_cast<int>(text.size()); }
    friend bool operator==(const EmphasisRule&, const EmphasisRule&) = default;

    static EmphasisRule setHeader(std::string name);
    static EmphasisRule commentRecord();
};

inline EmphasisRule EmphasisRule::setHeader(std::string name) {
    EmphasisRule r;
    r.priority = 0;
    r.text = std::move(name);
    r.header = true;
    return r;
}

inline EmphasisRule EmphasisRule::commentRecord() {
    EmphasisRule r;
    r.priority = 1;
    r.kind = 1;
    r.text = DEFAULT_COMMENT_MARKERS;
    r.color = DEFAULT_EMPHASIS_COMMENT_COLOR;
    return r;
}

}  // namespace pleko
