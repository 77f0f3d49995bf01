#pragma once
// The one item recogniser: which lines of a document text are node info lines and link lines, and how
// the lines group into items. The tree build, the headless --check and --items, and every document
// operation that classifies a line use these functions, so they always agree.
//
// Document text (one line per entry; a line may or may not carry its trailing newline here):
//   node info line  optional ASCII digits then one tab ("\t" = depth 0, "3\t" = depth 3): separates the
//                   item before it from the item after it and gives the depth of the item after it;
//   link line       exactly digits SPACE digits SPACE ("12 15 "): the single line of a link item, naming
//                   the first and last line of its link source. Inside transfer blocks a leading '+'
//                   marks the relative form ("+3 4 ").
// Anything else is item text; "Hello world " is text, never a link line.
//
// Cost: every classifier is O(line length) with no allocation.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pleko {

// Depths beyond this are read as this value, so a depth never wraps or turns negative and depth + 1
// still fits an int.
inline constexpr int MAX_DEPTH = INT_MAX - 1;

// The bytes of a line without its trailing newline, if it has one.
constexpr std::string_view lineBody(std::string_view line) noexcept {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return line;
}

// The depth written in a node info line (saturated at MAX_DEPTH), or -1 when the line is not one.
int nodeInfoDepth(std::string_view line) noexcept;
inline bool isNodeInfoLine(std::string_view line) noexcept { return nodeInfoDepth(line) >= 0; }

// The two numbers of a link line. Values too large for an int read as INT_MAX (never a valid line).
struct LinkNumbers {
    int first = -1;
    int last = -1;
    bool relative = false;  // the '+' form of transfer blocks
};

enum class LinkForm {
    Absolute,       // document text: only "digits SPACE digits SPACE"
    AllowRelative,  // transfer blocks: also "+digits SPACE digits SPACE"
};

// Reads a link line; false (numbers untouched) when the line is not one in the given form.
bool parseLinkLine(std::string_view line, LinkNumbers& out, LinkForm form = LinkForm::Absolute) noexcept;
inline bool isLinkLine(std::string_view line, LinkForm form = LinkForm::Absolute) noexcept {
    LinkNumbers unused;
    return parseLinkLine(line, unused, form);
}

// "\t\n" for depth 0, else "%d\t\n".
std::string nodeInfoLineText(int depth);
// "%d %d \n" (with a leading '+' when relative).
std::string linkLineText(int first, int last, bool relative = false);

// The line's bytes without its newline and without the spaces and tabs before it.
std::string_view trimmedBody(std::string_view line) noexcept;

// What a walk over a document text found.
struct RecognisedItem {
    int first = 0;          // first line
    int last = 0;           // last line; equal to first for a link item
    int depth = 0;          // 0-based depth in the tree (see ItemScan)
    bool link = false;      // a link item
};

// The walk's result. Items are in document order. Rules:
// - Line 0 always starts item 0 (depth 0); the buffer's last line always belongs to the item before it,
//   even when it looks like a node info line, so the text after the last line end is never lost.
// - Every other node info line closes the item before it and opens the next one.
// - A depth more than one level deeper than the item before (or any deeper item after a link item) is reported
//   and the item is placed as deep as allowed, so every item still gets a record.
// - Two node info lines in a row enclose no line: reported, no item is made for the empty range.
// - The buffer's empty last line (after a final line end) belongs to no item unless it is an item's only
//   line, so item ranges match what storing an item keeps.
// - An item is a link item when its only line is a link line; a longer item whose first line looks
//   like a link line is ordinary text.
struct ItemScan {
    std::vector<RecognisedItem> items;
    int lineCount = 0;
    int maxWrittenDepth = 0;        // the deepest depth written in a node info line (saturated)
    int linkCount = 0;              // link items
    std::vector<std::string> problems;  // the messages the tree build shows, in order (at most MAX_KEPT)
    int problemCount = 0;           // all of them, also those not kept
    static constexpr int MAX_KEPT_PROBLEMS = 100;

    void addProblem(std::string text);
};

// Reads line i (0 <= i < lineCount) with or without its newline.
using LineReader = std::function<std::string_view(int)>;

// Walks lines 0..lineCount-1. An empty buffer (no line) has no item. Cost: O(lines) with one
// classification per line.
ItemScan scanItems(int lineCount, const LineReader& line);

// The title an item shows: its first line, or "Untitled" when that is empty. A link item's title is its
// link line as stored.
std::string_view itemTitle(std::string_view firstLine) noexcept;

// Printf-style formatting of the program's messages.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace pleko
