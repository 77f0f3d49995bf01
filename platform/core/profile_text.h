#pragma once
// The text of a profile (INI) file held in memory: parsing, lookups and in-place edits that keep every
// other line (comments, order, unknown lines) byte for byte. No file access here; see Profile.
//
// Format: lines split on LF, one CR before the LF dropped; written back with CR LF. A section line starts
// (after blanks) with '[' and its name runs to the last ']' on the line, trimmed of blanks. A key line is
// "key=value": key before the first '=', value after it, both trimmed of blanks (space, tab); one pair of
// surrounding quotes (' or ") is removed from the value on read. Lines starting with ';' are comments.
// The first section of a name and the first key of a name in that section win; names compare ignoring
// ASCII case only. A UTF-8 byte-order mark at the start is kept.
//
// Cost: parse is linear in the file size; a lookup is a hash lookup (a section's key index is built on
// its first use, linear in the section); serialize is linear.
#include <QString>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

// Section names are stored escaped so any text (paths with "]", "=", line breaks, end blanks) round-trips:
// '%' "%25", '[' "%5B", ']' "%5D", '=' "%3D", CR "%0D", LF "%0A", and blanks or tabs at either end
// "%20" / "%09". Returns UTF-8.
std::string escapeSectionName(const QString& name);

// The text a value is written as, such that reading it back gives the value itself: line breaks become
// blanks (a raw one would split the line), and a value with blanks at an end or inside a pair of quotes
// is wrapped in double quotes.
std::string valueTextFor(std::string_view value);

// A key the file format can hold: not empty, no '=', CR or LF, no blanks at the ends, not starting with
// '[' or ';'.
bool isValidProfileKey(std::string_view key);

class ProfileText {
public:
    ProfileText() = default;
    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    // Replaces the whole content with the given file bytes.
    void parse(std::string bytes);

    // The value of key in the first section named section (escaped, UTF-8), quotes removed; nullopt when
    // the section or key is missing. The view stays valid until the next parse or set.
    std::optional<std::string_view> find(std::string_view section, std::string_view key);

    // Sets key to valueText (written as given). An existing key's line is rewritten in place; a new key
    // goes right after the last key of its section; a new section goes at the end, after a blank line.
    // Returns true when the text changed.
    bool set(std::string_view section, std::string_view key, std::string_view valueText);

    // The file bytes, every line ended with CR LF.
    std::string serialize() const;

    // Every value in force, one "section\tkey\tvalue\n" line each, in file order (for tests and fuzzing).
    std::string dump() const;

private:
    struct Section {
        std::string_view name;  // as written, trimmed
        std::vector<std::string_view> lines;
        bool indexed = false;
        std::unordered_map<std::string, size_t> keys;  // lowered key -> line index (first wins)
        std::ptrdiff_t lastKey = -1;
    };

    Section* findSection(std::string_view section);
    void indexKeys(Section& s);
    std::string_view own(std::string text);

    std::string original_;
    std::deque<std::string> owned_;  // lines written since the parse; a deque keeps views valid
    bool bom_ = false;
    std::vector<std::string_view> preamble_;  // lines before the first section
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> sectionIndex_;  // lowered name -> first section
};

}  // namespace plat
