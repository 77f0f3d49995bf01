/*
 * Packs the link-line rewrites of one renumbering into a single undo record and replays it. Each
 * rewrite becomes five 32-bit integers in native byte order (line, first and last before, first
 * and last after), laid end to end in the record's text. recordLinkRewrites builds that text.
 * replayLinkRewrites reads it back with entryAt, checks the buffer with holds, then rewrites the
 * lines through writeLinkNumbers and keeps a LinkLineIndex's stored numbers in step.
 */
#include "document/links/link_renumber_record.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "document/item_recogniser.h"
#include "document/subtree/subtree_lines.h"

namespace pleko {

namespace {

constexpr size_t FIELDS = 5;
constexpr size_t ENTRY = FIELDS * sizeof(int32_t);

// memcpy rather than a pointer cast, since the record text promises no alignment for int32_t.
LinkRewrite entryAt(std::string_view text, size_t i) {
    int32_t v[FIELDS];
    std::memcpy(v, text.data() + i * ENTRY, ENTRY);
    return {v[0], {v[1], v[2]}, {v[3], v[4]}};
}

bool holds(const LineBuffer& buffer, int line, LineRange numbers) {
    LinkNumbers n;
    return parseLinkLine(buffer.lineView(line), n) && n.first == numbers.first && n.last == numbers.last;
}

}  // namespace

void writeLinkNumbers(LineBuffer& buffer, int line, LineRange numbers) {
    // "%d %d " formatted in place: this runs once for every moved link line of a renumbering.
    char text[2 * 12 + 2];
    // An int takes at most 11 characters ("-2147483648"), so each 12-character window and the two
    // spaces fit the 26-byte array.
    char* end = std::to_chars(text, text + 12, numbers.first).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 12, numbers.last).ptr;
    *end++ = ' ';
    rewriteLine(buffer, line, std::string_view(text, static_cast<size_t>(end - text)), false);
}

void recordLinkRewrites(LineBuffer& buffer, const std::vector<LinkRewrite>& rewrites) {
    if (rewrites.empty()) return;
    std::string text(rewrites.size() * ENTRY, '\0');
    for (size_t i = 0; i < rewrites.size(); ++i) {
        const LinkRewrite& r = rewrites[i];
        int32_t v[FIELDS] = {r.line, r.before.first, r.before.last, r.after.first, r.after.last};
        std::memcpy(text.data() + i * ENTRY, v, ENTRY);
    }
    buffer.undoRing().recordText(UNDO_LINK_RENUMBER, 0, rewrites.front().line, text, 0,
                                 static_cast<int>(rewrites.size()));
}

bool replayLinkRewrites(LineBuffer& buffer, const UndoRecord& record, bool undo, LinkLineIndex* index) {
    std::string_view text = record.text;
    // ENTRY is 20 bytes; a text whose length is not a multiple of it cannot be a list of entries,
    // so the record is refused.
    if (text.size() % ENTRY != 0) return false;
    const size_t count = text.size() / ENTRY;
    // Every line is checked before any is written, so a single mismatch leaves the buffer
    // untouched.
    for (size_t i = 0; i < count; ++i) {
        LinkRewrite r = entryAt(text, i);
        if (!holds(buffer, r.line, undo ? r.after : r.before)) return false;
    }
    buffer.beginEdit();
    for (size_t i = 0; i < count; ++i) {
        LinkRewrite r = entryAt(text, i);
        const LineRange numbers = undo ? r.before : r.after;
        writeLinkNumbers(buffer, r.line, numbers);
        // Writing moves no lines, so the index only needs the new numbers for an existing entry.
        if (index) index->setNumbersAt(r.line, numbers);
    }
    buffer.endEdit();
    return true;
}

}  // namespace pleko
