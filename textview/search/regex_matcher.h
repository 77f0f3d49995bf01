#pragma once
// The regular-expression search over a line buffer. Each line's tested part (downward from the start
// column, upward before it, other lines whole; empty lines never) is decoded once and matched there, so
// ^ and $ match at the ends of that part. Word search accepts a match when a word starts at it and none
// goes on after it (words are ASCII letters, digits and '_'); downward from inside a word the rest of
// that word is passed over first. Upward, the last accepted match of a line narrows to its latest
// start at which the pattern still matches (in word search, the last word start at or before it).
#include <QString>
#include <string>

#include "platform/core/regex.h"
#include "storage/line_buffer.h"
#include "textview/search/search_query.h"

namespace pleko::search {

enum class SearchEnd { Done, Stopped, TooComplex, InvalidPattern };

// What a regular-expression hit matched, and its replacement expanded from the hit's own groups.
struct RegexHitText {
    std::string matched;
    std::string replacement;
};

// Searches with a compiled pattern; replacement (when given) is expanded into text->replacement.
SearchHit searchRegex(const LineBuffer& buffer, const plat::RegExp& re, bool wordSearch, SearchStart start,
                      Direction direction, const LineScope& scope, SearchEnd* end = nullptr,
                      const std::string* replacement = nullptr, RegexHitText* text = nullptr);

// The query's pattern compiled (case folding as the query says); the last one is kept, so a walk over
// many items compiles it once.
const plat::RegExp& compiledRegex(const SearchQuery& query);

// A typed pattern as CP932 bytes for the regular-expression search: each character the code page has is
// written as its code there (so typed U+301C finds 0x8160 as the text decodes it), any other as
// \x{XXXX}, which matches that character literally (and so nothing in CP932 text), never as '?'.
std::string regexPatternFromText(const QString& typed);

// Why the query's pattern is invalid (the engine's words, UTF-8); empty for a valid pattern.
std::string regexError(const SearchQuery& query);

}  // namespace pleko::search
