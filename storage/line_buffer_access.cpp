// LineBuffer: reading lines and characters, widths, column and character stepping.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/core/cp932.h"
#include "storage/line_buffer.h"

namespace pleko {

namespace {

bool endsInNewline(std::string_view v) { return !v.empty() && v.back() == '\n'; }

std::string_view contentOf(std::string_view v) { return endsInNewline(v) ? v.substr(0, v.size() - 1) : v; }

}  // namespace

// Returns the stored bytes of the line, its final newline included. A line number out of range
// gives an empty view, which looks the same as an empty last line.
std::string_view LineBuffer::lineView(int line) const noexcept {
    if (line < 0 || line >= lineCount()) return {};
    const LineRecord r = lines_[static_cast<size_t>(line)];
    return {textOf(r), r.length()};
}

std::string_view LineBuffer::lineContent(int line) const noexcept { return contentOf(lineView(line)); }

std::string LineBuffer::lineText(int line) const { return std::string(lineContent(line)); }

// The length counts the stored newline, so a line "ab" followed by a newline gives 3. A line
// number out of range gives -1.
int LineBuffer::lineLength(int line) const noexcept {
    if (line < 0 || line >= lineCount()) return -1;
    return static_cast<int>(lines_[static_cast<size_t>(line)].length());
}

// The position is remembered before the range check, so a read that fails still moves lastRead_.
// Byte 0 reads as END_OF_TEXT, tab and LF pass through, and other control bytes and 127 read as
// '@'. Bytes of 128 and up come back unchanged, one byte of a double-byte character at a time.
int LineBuffer::charAt(int offset, int line, bool remember) {
    if (remember) lastRead_ = {offset, line};
    std::string_view v = lineView(line);
    if (line < 0 || line >= lineCount() || offset < 0 || static_cast<size_t>(offset) >= v.size()) return END_OF_TEXT;
    uint8_t b = static_cast<uint8_t>(v[static_cast<size_t>(offset)]);
    if (b == 0) return END_OF_TEXT;
    if (b == 9 || b == 10) return b;
    if (b < 32 || b == 127) return '@';
    return b;
}

// Both bytes must lie inside the content, so a lead byte in the last content position fails. A
// failure returns "@@" and leaves lastRead_ as it was.
bool LineBuffer::dbcsPairAt(int offset, int line, std::array<char, 3>& out) {
    std::string_view c = lineContent(line);
    if (line >= 0 && line < lineCount() && offset >= 0 && static_cast<size_t>(offset) + 1 < c.size() &&
        plat::isLeadByte(static_cast<uint8_t>(c[static_cast<size_t>(offset)]))) {
        out = {c[static_cast<size_t>(offset)], c[static_cast<size_t>(offset) + 1], 0};
        lastRead_ = {offset, line};
        return true;
    }
    out = {'@', '@', 0};
    return false;
}

// from and to both 0 mean the whole stored line, its newline included. Otherwise the range is
// [from, to), and to may reach the newline.
std::string LineBuffer::substring(int line, int from, int to) const {
    if (line < 0 || line >= lineCount()) return {};
    std::string_view v = lineView(line);
    if (from == 0 && to == 0) return std::string(v);
    if (from < 0 || from > to || static_cast<size_t>(to) > v.size()) return {};
    return std::string(v.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

// Out-of-range bounds are clamped, not rejected, so the part can include the stored LF before the
// added CR LF. For "abc" with its newline, from 1 to 10 gives "bc" and the LF. A negative to, or a
// negative from, gives nothing.
std::optional<std::string> LineBuffer::linePart(int from, int to, int line, bool withCrLf) const {
    if (line < 0 || line >= lineCount()) return std::nullopt;
    std::string_view v = lineView(line);
    std::string out;
    if (from >= 0) {
        size_t a = std::min(static_cast<size_t>(from), v.size());
        size_t b = to < 0 ? a : std::min(static_cast<size_t>(to), v.size());
        if (b > a) out.assign(v.substr(a, b - a));
    }
    if (out.empty() && !withCrLf) return std::nullopt;
    if (withCrLf) out += "\r\n";
    return out;
}

// Counts bytes, including the newline of each line before y2. For "ab", "cde" and "f", with
// newlines after the first two, the range from (1,0) to (1,2) is 3-1 + 4 + 1 = 7.
int64_t LineBuffer::rangeLength(int x1, int y1, int x2, int y2) const {
    if (y1 > y2 || (y1 == y2 && x1 > x2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < 0 || y2 >= lineCount()) return 0;
    if (y1 == y2) return x2 - x1;
    int64_t total = static_cast<int64_t>(lineLength(y1)) - x1;
    for (int y = y1 + 1; y < y2; ++y) total += lineLength(y);
    return total + x2;
}

// reader_ persists between calls, and a call with both arguments at 0 or above restarts it there.
// The result is 1 or 2 for the bytes of one character, 0 when the newline is read and the reader
// moves to the start of the next line, and -1 at the end.
int LineBuffer::readNextChar(std::array<char, 2>& out, int offset, int line) {
    if (offset >= 0 && line >= 0) reader_ = {offset, line};
    std::string_view v = lineView(reader_.line);
    std::string_view c = contentOf(v);
    if (reader_.line < 0 || reader_.line >= lineCount() || reader_.offset < 0) {
        out = {static_cast<char>(END_OF_TEXT), 0};
        return -1;
    }
    size_t x = static_cast<size_t>(reader_.offset);
    if (x < c.size()) {
        int n = plat::charLength(c, x);
        out = {c[x], n == 2 ? c[x + 1] : '\0'};
        reader_.offset += n;
        return n;
    }
    if (x == c.size() && endsInNewline(v)) {
        out = {'\n', 0};
        reader_ = {0, reader_.line + 1};
        return 0;
    }
    out = {static_cast<char>(END_OF_TEXT), 0};
    return -1;
}

// Returns 10 or END_OF_TEXT rather than a bool, so callers compare the result with 10.
int LineBuffer::endsWithNewline(int line) const noexcept { return endsInNewline(lineView(line)) ? 10 : END_OF_TEXT; }

// Reads the byte before the last stored byte: for a line "ab" with its newline, that is 'b'.
int LineBuffer::lastByte(int line) const noexcept {
    std::string_view v = lineView(line);
    if (v.size() < 2) return -1;
    return static_cast<uint8_t>(v[v.size() - 2]);
}

// Rescans every line on each call.
bool LineBuffer::isEmpty() { return maxWidth(true) == 0 && lineCount() < 2; }

// ---- widths ----

int LineBuffer::width(int line) {
    if (line < 0 || line >= lineCount()) return -1;
    // The table is built for every line on first use. If its reserve fails, only this line is
    // measured and nothing is cached, so the next call tries again.
    if (!widths_) {
        auto table = std::make_unique<GapArray<int32_t>>();
        if (!table->reserve(lines_.size())) return measureWidth(lineView(line));
        for (int i = 0, n = lineCount(); i < n; ++i) table->pushBack(measureWidth(lineView(i)));
        widths_ = std::move(table);
    }
    return (*widths_)[static_cast<size_t>(line)];
}

void LineBuffer::setTabWidth(int columns) {
    // widest_ is left as it stands here; maxWidth(true) rescans.
    if (columns < 1 || columns == tabWidth_) return;
    tabWidth_ = columns;
    if (widths_)
        for (int i = 0, n = lineCount(); i < n; ++i) (*widths_)[static_cast<size_t>(i)] = measureWidth(lineView(i));
}

int LineBuffer::maxWidth(bool recompute) {
    // widest_ holds a width plus one, so any counted line makes it at least 2. Below 2 it is taken
    // as not yet known, and the scan repeats on every call while every line has zero width.
    if (recompute || widest_ < 2) {
        widest_ = 0;
        maxWidthIn(0, lineCount() - 1);
    }
    return widest_;
}

int LineBuffer::maxWidthIn(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, lineCount() - 1);
    for (int i = first; i <= last; ++i) {
        int w = widths_ ? (*widths_)[static_cast<size_t>(i)] : measureWidth(lineView(i));
        // Only raises widest_: a line of width 5 makes it at least 6. A width of 0 or INT_MAX is
        // skipped.
        if (w > 0 && w < INT_MAX && w + 1 > widest_) widest_ = w + 1;
    }
    return widest_;
}

int LineBuffer::columnToOffset(int line, int startOffset, int column) const {
    if (line < 0 || line >= lineCount()) return -1;
    std::string_view c = lineContent(line);
    size_t pos = std::min(static_cast<size_t>(std::max(startOffset, 0)), c.size());
    int64_t col = 0;
    while (pos < c.size()) {
        int n = plat::charLength(c, pos);
        // Columns count from startOffset. A tab runs to the next multiple of tabWidth_, and any
        // other character is as wide as its byte length. With tabWidth_ 4 and "a", tab, "b",
        // column 2 lies in the tab, which covers columns 1 to 3, so the result is offset 1.
        int64_t w = c[pos] == '\t' ? tabWidth_ * (col / tabWidth_ + 1) - col : n;
        if (column < col + w) return static_cast<int>(pos);
        col += w;
        pos += static_cast<size_t>(n);
    }
    return static_cast<int>(c.size());
}

// Steps whole characters. Going forward needs an offset inside the content and stops at the
// content end. Going back clamps the offset to the content first. From 0 in "a", a double-byte
// character, then "b", two steps forward give 0, then 1, then 3.
int LineBuffer::offsetStep(int offset, int line, int count) const {
    if (line < 0 || line >= lineCount()) return -1;
    if (count == 0) return offset;
    std::string_view c = lineContent(line);
    if (count > 0) {
        if (offset < 0 || static_cast<size_t>(offset) >= c.size()) return -1;
        size_t pos = static_cast<size_t>(offset);
        for (int i = 0; i < count && pos < c.size(); ++i) pos += static_cast<size_t>(plat::charLength(c, pos));
        return static_cast<int>(pos);
    }
    if (offset <= 0) return -1;
    size_t pos = std::min(static_cast<size_t>(offset), c.size());
    for (int i = 0; i > count && pos > 0; --i) pos = plat::charStartBefore(c, pos);
    return static_cast<int>(pos);
}

}  // namespace pleko
