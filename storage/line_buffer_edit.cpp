// LineBuffer: the composed editing operations. Each is one edit transaction built from the four
// primitives and stores at most one undo record.
#include <algorithm>
#include <cstring>

#include "platform/core/cp932.h"
#include "storage/buffer_messages.h"
#include "storage/line_buffer.h"

namespace pleko {

namespace {

// Opens a transaction for the lifetime of the object.
class EditScope {
public:
    // The constructor calls beginEdit and the destructor calls endEdit, so every early return
    // still closes the transaction.
    explicit EditScope(LineBuffer& b) : b_(b) { b_.beginEdit(); }
    ~EditScope() { b_.endEdit(); }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    LineBuffer& b_;
};

bool hasLineBreak(std::string_view s) {
    return std::memchr(s.data(), '\n', s.size()) || std::memchr(s.data(), '\r', s.size());
}

// The text as the buffer stores it: CR LF and a lone CR become LF.
std::string normalizedBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // A CR followed by LF gives a single LF: "a", CR, LF, "b", CR, "c" becomes "a", LF,
            // "b", LF, "c".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Inputs larger than this many bytes report progress through progress_.
constexpr int64_t PROGRESS_THRESHOLD = 10000;

}  // namespace

// A negative kind means the edit keeps no undo record.
void LineBuffer::recordUndo(int kind, TextPosition from, std::string_view text, TextPosition to) {
    if (kind < 0) return;
    // A history that misses a step would undo the wrong bytes later, so it is dropped instead.
    if (!undo_->recordText(kind, from.offset, from.line, text, to.offset, to.line)) undo_->clear();
}

// ---- whole lines ----

int LineBuffer::appendLineRaw(std::string_view text) {
    // text: one line, with or without its final newline; it becomes the new last line as given.
    std::string_view body = text;
    bool newline = !body.empty() && body.back() == '\n';
    if (newline) body.remove_suffix(1);
    if (lineCount() == 0) {
        if (!seedFirstLine()) return -1;
    } else {
        int last = lineCount() - 1;
        bool hadNewline = endsWithNewline(last) == 10;
        // Splitting the last line at its content end leaves an empty new last line. If the old
        // line had a newline, the tail takes it, and that newline is erased so that the new line
        // holds exactly the given text.
        if (!splitLine(last, static_cast<int>(lineContent(last).size()), false)) return -1;
        if (hadNewline) eraseBytes(last + 1, 0, 1);  // the tail kept the old last newline
    }
    int line = lineCount() - 1;
    if (!insertBytes(line, 0, body) || (newline && !insertBytes(line, static_cast<int>(body.size()), "\n"))) return -1;
    return static_cast<int>(text.size());
}

int LineBuffer::insertLine(int before, std::string_view text, bool append, int undoKind) {
    int n = lineCount();
    // With append set, before is ignored. text may end in one newline but contain no other CR or
    // LF.
    if (append) before = n;
    if (before < 0 || before > n) return -1;
    std::string_view body = text;
    if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
    if (hasLineBreak(body)) return -1;

    EditScope scope(*this);
    if (before == n) {
        // Becomes the last line; a last line without newline gets one first.
        bool addsNewline = n > 0 && endsWithNewline(n - 1) != 10;
        // For a last line "ab" without a newline, inserting "cd" records "\ncd" from (2, n-1) to
        // (2, n), so undoing it removes the added newline too.
        TextPosition from = addsNewline ? TextPosition{static_cast<int>(lineLength(n - 1)), n - 1} : TextPosition{0, n};
        if (appendLineRaw(text) < 0) return -1;
        std::string recorded = addsNewline ? "\n" + std::string(text) : std::string(text);
        // When text ended in a newline, the record ends at the start of the line after the new
        // one.
        TextPosition to = text.size() > body.size() ? TextPosition{0, n + 1} : TextPosition{static_cast<int>(body.size()), n};
        recordUndo(undoKind, from, recorded, to);
        return static_cast<int>(recorded.size());
    }
    // A line in the middle always carries its newline.
    if (!splitLine(before, 0, true)) return -1;
    if (!insertBytes(before, 0, body)) {
        // Rejoining undoes the split, so a failed insert leaves the line count as it was.
        joinWithNext(before, true);
        return -1;
    }
    std::string recorded = std::string(body) + '\n';
    recordUndo(undoKind, {0, before}, recorded, {0, before + 1});
    return static_cast<int>(recorded.size());
}

// No range check is made here; callers pass a valid line inside an open edit.
void LineBuffer::deleteLineRaw(int line) {
    int n = lineCount();
    int contentLength = static_cast<int>(lineContent(line).size());
    if (n == 1) {
        dropOnlyLine();
    } else if (line == n - 1) {
        // The last line goes; the line before it loses its newline.
        eraseBytes(line, 0, lineLength(line));
        joinWithNext(line - 1, false);
    } else {
        // Clearing the content leaves only the newline; the join then pulls the next line up into
        // this position.
        eraseBytes(line, 0, contentLength);
        joinWithNext(line, true);
    }
}

void LineBuffer::deleteLine(int line) {
    int n = lineCount();
    // A buffer that is a single empty line has nothing to delete.
    if (line < 0 || line >= n || (n == 1 && lineLength(0) == 0)) return;
    EditScope scope(*this);
    deleteLineRaw(line);
}

void LineBuffer::deleteLinesRaw(int first, int last) {
    int n = lineCount();
    if (first == last) {
        deleteLineRaw(first);
        return;
    }
    bool toEnd = last == n - 1;
    int middle = toEnd ? last - first : last - first + 1;  // lines removed from the middle
    for (int i = 0; i < middle; ++i) {
        eraseBytes(first, 0, static_cast<int>(lineContent(first).size()));
        joinWithNext(first, true);
    }
    if (!toEnd) return;
    if (first == 0) {
        // One new empty line stays: none of the deleted lines' marks or fields carry over to it.
        eraseBytes(0, 0, lineLength(0));
        if (!suppressMarkAdjust_) std::erase(marks_, 0);
        LineRecord r = lines_[0];
        r.bits &= ~LineRecord::MARKED;
        setRecord(0, r);  // only the mark: never turns a chunk wide
        if (details_) (*details_)[0] = LineDetails{};
    } else {
        eraseBytes(first, 0, lineLength(first));
        joinWithNext(first - 1, false);
    }
}

void LineBuffer::deleteLines(int first, int last) {
    if (first < 0 || first > last || last >= lineCount()) return;
    if (first == last) {
        deleteLine(first);
        return;
    }
    EditScope scope(*this);
    deleteLinesRaw(first, last);
}

void LineBuffer::joinLines(int line, int next) {
    if (line < 0 || next <= line || next >= lineCount()) return;
    EditScope scope(*this);
    if (next == line + 1) {
        joinWithNext(line, false);
        return;
    }
    std::string moved = lineText(next);
    deleteLineRaw(next);
    insertBytes(line, static_cast<int>(lineContent(line).size()), moved);
}

// ---- within a line ----

int LineBuffer::insertString(int line, std::string_view text, int offset) {
    if (line < 0) return -1;
    // A line at or past the end is appended as a new line, and the result is then the text length
    // rather than an end offset.
    if (line >= lineCount()) return insertLine(lineCount(), text, true) < 0 ? -1 : static_cast<int>(text.size());
    if (hasLineBreak(text)) return -1;
    int contentLength = static_cast<int>(lineContent(line).size());
    // -1 means the end of the content.
    if (offset == -1) offset = contentLength;
    if (offset < 0 || offset > contentLength) return -1;
    EditScope scope(*this);
    if (!insertBytes(line, offset, text)) return -1;
    return offset + static_cast<int>(text.size());
}

int LineBuffer::deleteString(int offset, int line, int count) {
    if (line < 0 || line >= lineCount() || offset < 0 || count < -1) return -1;
    int length = lineLength(line);
    // From offset 0, a count of -1, or a count of the full length on any line but the last,
    // removes the whole line and returns its stored length.
    if (offset == 0 && (count == -1 || (count == length && line != lineCount() - 1))) {
        if (lineCount() == 1 && length == 0) return 0;
        EditScope scope(*this);
        deleteLineRaw(line);
        return length;
    }
    int contentLength = static_cast<int>(lineContent(line).size());
    if (offset > contentLength) return -1;
    // Here -1 stops at the newline and keeps it.
    if (count == -1) count = contentLength - offset;
    // For "abc" with its newline (length 4), offset 1 and count 3 give an end of 4, past the
    // content of 3: "bc" is erased and the newline goes too, and the result is 3.
    int end = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(offset) + count, length));
    EditScope scope(*this);
    eraseBytes(line, offset, std::min(end, contentLength) - offset);
    if (end > contentLength) {
        // The newline goes too: the next line joins this one.
        if (line < lineCount() - 1) {
            joinWithNext(line, false);
        } else {
            eraseBytes(line, offset, 1);  // the content from offset on is gone: the newline now sits there
        }
    }
    return end - offset;
}

// ---- ranges ----

void LineBuffer::deleteTextRaw(int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        eraseBytes(y1, x1, x2 - x1);
        return;
    }
    // Head of y1 and tail of y2 become one line, which keeps y2's record (its fields), as the lines
    // y1..y2-1 are the ones deleted.
    eraseBytes(y2, 0, x2);
    eraseBytes(y1, x1, static_cast<int>(lineContent(y1).size()) - x1);
    // Each join removes the line at y1+1, so the same index serves every pass. For y1 "abc" and y2
    // "def", with x1 1 and x2 2, the lines become "a" and "f" and are then joined into "af".
    for (int i = y1 + 1; i < y2; ++i) {
        eraseBytes(y1 + 1, 0, static_cast<int>(lineContent(y1 + 1).size()));
        joinWithNext(y1 + 1, true);
    }
    joinWithNext(y1, true);
}

bool LineBuffer::deleteText(int x1, int y1, int x2, int y2, int undoKind) {
    if (y1 > y2 || (y1 == y2 && x1 > x2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < 0 || y2 >= lineCount() || x1 < 0 || x2 < 0) return false;
    x1 = std::min(x1, static_cast<int>(lineContent(y1).size()));
    x2 = std::min(x2, static_cast<int>(lineContent(y2).size()));
    if (y1 == y2 && x2 < x1) x2 = x1;
    // The text is copied into copied_ before anything is deleted; if the copy fails, nothing is
    // deleted.
    if (undoKind >= 0 && !copyRange(x1, y1, x2, y2)) return false;
    {
        EditScope scope(*this);
        deleteTextRaw(x1, y1, x2, y2);
    }
    lastEdit_ = {x1, y1};
    // The record is stored only after the scope has closed the edit, and an empty range stores
    // none.
    if (undoKind >= 0 && (x1 != x2 || y1 != y2)) recordUndo(undoKind, {x1, y1}, copied_, {x2, y2});
    return true;
}

// count is in bytes. A double-byte character counts 2 and a newline 1, and a character the count
// reaches into goes whole: a count of 1 on a lead byte deletes both bytes. No undo record is kept.
void LineBuffer::deleteChars(int offset, int line, int count) {
    if (line < 0 || line >= lineCount() || offset < 0 || count <= 0) return;
    int x = std::min(offset, static_cast<int>(lineContent(line).size())), y = line;
    int startX = x;
    int64_t left = count;
    while (left > 0) {
        std::string_view c = lineContent(y);
        if (static_cast<size_t>(x) < c.size()) {
            int n = plat::charLength(c, static_cast<size_t>(x));
            x += n;
            left -= n;
        } else if (endsWithNewline(y) == 10 && y + 1 < lineCount()) {
            x = 0;
            ++y;
            --left;
        } else {
            break;
        }
    }
    deleteText(startX, line, x, y, -1);
}

TextPosition LineBuffer::insertTextRaw(int x, int y, std::string_view text, bool& failed) {
    failed = false;
    int64_t total = static_cast<int64_t>(text.size());
    bool report = progress_ && total > PROGRESS_THRESHOLD;
    // A position one past the last line first gets an empty line to insert into.
    if (y == lineCount() && appendLineRaw("") < 0) {
        failed = true;
        return {-1, y};
    }
    x = std::clamp(x, 0, static_cast<int>(lineContent(y).size()));
    const char* data = text.data();
    size_t size = text.size(), segStart = 0;
    // The next LF and CR, each searched again only once passed.
    auto find = [&](char c, size_t from) {
        const void* p = std::memchr(data + from, c, size - from);
        return p ? static_cast<size_t>(static_cast<const char*>(p) - data) : size;
    };
    size_t nextLf = find('\n', 0), nextCr = find('\r', 0);
    while (segStart < size) {
        if (nextLf < segStart) nextLf = find('\n', segStart);
        if (nextCr < segStart) nextCr = find('\r', segStart);
        size_t i = std::min(nextLf, nextCr);
        if (i == size) break;
        if (report) progress_(static_cast<int64_t>(i), total);
        std::string_view segment(data + segStart, i - segStart);
        // Each segment that ends in a break splits the line at x and goes in at x, so the line's
        // old tail follows it on the next line.
        if (!splitLine(y, x, x == 0) || !insertBytes(y, x, segment)) {
            failed = true;
            return {-1, y};
        }
        // widest_ is raised by the byte length, not by a measured width.
        widest_ = std::max(widest_, lineLength(y));
        // CR LF is consumed as one break.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        segStart = i + 1;
        x = 0;
        ++y;
    }
    // The text after the last break is inserted without a split, at the end position returned.
    if (segStart < size) {
        std::string_view segment(data + segStart, size - segStart);
        if (!insertBytes(y, x, segment)) {
            buffer_messages::insertNoMemory();
            failed = true;
            return {-1, y};
        }
        x += static_cast<int>(segment.size());
    }
    if (report) progress_(total, total);
    lastInsertedLine_ = y;
    widest_ = std::max(widest_, lineLength(y));
    return {x, y};
}

TextPosition LineBuffer::insertText(int x, int y, std::string_view text, int undoKind) {
    if (y < 0 || y > lineCount()) return {x, y};
    if (static_cast<int64_t>(text.size()) >= MAX_INSERT_SIZE) {
        buffer_messages::insertTooLarge();
        return {x, y};
    }
    // revision_ tells whether a failed insert changed anything.
    uint64_t before = revision_;
    bool failed = false;
    TextPosition start{x, y}, end;
    // Appending at the line count gives a last line without newline one: the record then starts
    // before that newline and carries it, so undoing it restores the text exactly.
    bool addsNewline = y == lineCount() && y > 0 && endsWithNewline(y - 1) != 10;
    if (addsNewline) {
        start = {static_cast<int>(lineContent(y - 1).size()), y - 1};
    } else {
        start.offset = y < lineCount() ? std::clamp(x, 0, static_cast<int>(lineContent(y).size())) : 0;
    }
    {
        EditScope scope(*this);
        end = insertTextRaw(x, y, text, failed);
    }
    if (undoKind >= 0) {
        if (failed) {
            // A partial insert that was not recorded would leave the history undoing the wrong
            // bytes, so the history is dropped.
            if (revision_ != before) undo_->clear();
        } else if (!text.empty() || addsNewline) {
            bool hasCr = std::memchr(text.data(), '\r', text.size()) != nullptr;
            // The record holds the text as the buffer stores it, with CR LF and CR turned to LF,
            // so its length matches what was inserted. When a newline was added, it is recorded
            // even for empty text.
            std::string stored = hasCr ? normalizedBreaks(text) : std::string(text);
            if (addsNewline) stored.insert(0, 1, '\n');
            recordUndo(undoKind, start, stored, end);
        }
    }
    return end;
}

// ---- range copy ----

bool LineBuffer::copyRange(int x1, int y1, int x2, int y2) {
    if (y1 > y2 || (y1 == y2 && x1 > x2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // An empty range succeeds without touching copied_, which keeps its earlier text.
    if (x1 == x2 && y1 == y2) return true;
    if (y1 < 0 || y2 >= lineCount() || x1 < 0 || x2 < 0) return false;
    int64_t size = rangeLength(x1, y1, x2, y2);
    bool report = progress_ && size > PROGRESS_THRESHOLD;
    std::string out;
    try {
        // The reserve adds one byte per line break to the byte count. Running out of memory here
        // or while appending is reported and gives false.
        out.reserve(static_cast<size_t>(size) + static_cast<size_t>(y2 - y1) + 1);
        if (y1 == y2) {
            out.assign(lineView(y1).substr(static_cast<size_t>(x1), static_cast<size_t>(x2 - x1)));
        } else {
            std::string_view first = lineView(y1);
            // Lines before y2 are copied with their stored LF.
            out.append(first.substr(std::min(static_cast<size_t>(x1), first.size())));
            for (int y = y1 + 1; y < y2; ++y) {
                out.append(lineView(y));
                if (report) progress_(y - y1, y2 - y1);
            }
            std::string_view last = lineView(y2);
            out.append(last.substr(0, std::min(static_cast<size_t>(x2), last.size())));
            if (report) progress_(y2 - y1, y2 - y1);
        }
    } catch (const std::bad_alloc&) {
        buffer_messages::copyNoMemory();
        return false;
    }
    copied_ = std::move(out);
    return true;
}

// Moves the text out and leaves copied_ empty.
std::string LineBuffer::takeCopiedText() { return std::exchange(copied_, std::string()); }

void LineBuffer::releaseCopiedText() {
    copied_.clear();
    // clear alone would keep the capacity; this gives the memory back.
    copied_.shrink_to_fit();
}

}  // namespace pleko
