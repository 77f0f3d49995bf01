/*
 * Classifies lines as node info lines or link lines, writes both, and groups a text into items. In
 * scanItems each node info line between the first and last line closes the open item and sets the
 * next one's depth. Depths that jump too far are clamped and recorded as problems. The item after
 * the last info line is closed after the loop.
 */
#include "document/item_recogniser.h"

#include <cstdarg>
#include <cstdio>

namespace pleko {

namespace {

constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Reads the digits at s[pos..]; saturates at INT_MAX. Returns the position after them.
size_t readNumber(std::string_view s, size_t pos, int& value) noexcept {
    int64_t v = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        // Digits stop being added once v reaches INT_MAX, so v stays below about ten times INT_MAX
        // and cannot overflow; the clamp below then gives INT_MAX.
        if (v < INT_MAX) v = v * 10 + (s[pos] - '0');
        ++pos;
    }
    value = v > INT_MAX ? INT_MAX : static_cast<int>(v);
    return pos;
}

}  // namespace

int nodeInfoDepth(std::string_view line) noexcept {
    line = lineBody(line);
    // A node info line must end in a tab. An empty digit run before it, as in a lone tab, reads as
    // depth 0.
    if (line.empty() || line.back() != '\t') return -1;
    line.remove_suffix(1);
    int64_t depth = 0;
    for (char c : line) {
        if (!isDigit(c)) return -1;
        if (depth < MAX_DEPTH) depth = depth * 10 + (c - '0');
    }
    return depth > MAX_DEPTH ? MAX_DEPTH : static_cast<int>(depth);
}

bool parseLinkLine(std::string_view line, LinkNumbers& out, LinkForm form) noexcept {
    line = lineBody(line);
    size_t pos = 0;
    bool relative = false;
    if (!line.empty() && line[0] == '+') {
        if (form != LinkForm::AllowRelative) return false;
        relative = true;
        pos = 1;
    }
    int a = 0;
    int b = 0;
    size_t end = readNumber(line, pos, a);
    // The first number needs at least one digit and a following space. The second must end the
    // line with exactly one space, so "12 15 " parses while "12 15" and "12 15  " do not.
    if (end == pos || end >= line.size() || line[end] != ' ') return false;
    pos = end + 1;
    end = readNumber(line, pos, b);
    if (end == pos || end + 1 != line.size() || line[end] != ' ') return false;
    out.first = a;
    out.last = b;
    out.relative = relative;
    return true;
}

std::string nodeInfoLineText(int depth) {
    if (depth <= 0) return "\t\n";
    return std::to_string(depth) + "\t\n";
}

std::string linkLineText(int first, int last, bool relative) {
    std::string s;
    if (relative) s += '+';
    s += std::to_string(first);
    s += ' ';
    s += std::to_string(last);
    s += " \n";
    return s;
}

std::string_view trimmedBody(std::string_view line) noexcept {
    std::string_view body = lineBody(line);
    size_t n = body.size();
    while (n > 0 && (body[n - 1] == ' ' || body[n - 1] == '\t')) --n;
    return body.substr(0, n);
}

std::string_view itemTitle(std::string_view firstLine) noexcept {
    std::string_view body = lineBody(firstLine);
    if (body.empty()) return "Untitled";
    return body;
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char small[256];
    va_list copy;
    va_copy(copy, args);
    // The size probe uses a copy of the argument list, because a va_list consumed by vsnprintf
    // cannot be reused. args is kept for the second pass when the text does not fit in 256 bytes.
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string out;
    if (n < 0) {
        va_end(args);
        return out;
    }
    if (static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else {
        out.resize(static_cast<size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    }
    va_end(args);
    return out;
}

void ItemScan::addProblem(std::string text) {
    ++problemCount;
    // Every problem is counted, but only the first MAX_KEPT_PROBLEMS texts are kept.
    if (static_cast<int>(problems.size()) < MAX_KEPT_PROBLEMS) problems.push_back(std::move(text));
}

ItemScan scanItems(int lineCount, const LineReader& line) {
    ItemScan scan;
    scan.lineCount = lineCount;
    if (lineCount <= 0) return scan;
    const int lastLine = lineCount - 1;

    // Closes the item [first, last] at depth; returns false when the range is empty.
    auto close = [&](int first, int last, int depth) {
        RecognisedItem item;
        item.first = first;
        item.last = last;
        item.depth = depth;
        // The buffer's empty last line closes the text; it belongs to an item only as its sole line.
        if (last == lastLine && last > first && line(last).empty()) --last;
        item.last = last;
        LinkNumbers numbers;
        if (last == first && parseLinkLine(line(first), numbers)) {
            item.link = true;
            item.last = first;
            ++scan.linkCount;
        }
        scan.items.push_back(item);
    };

    int first = 0;
    int depth = 0;
    for (int i = 1; i < lastLine; ++i) {
        int written = nodeInfoDepth(line(i));
        if (written < 0) continue;
        if (written > scan.maxWrittenDepth) scan.maxWrittenDepth = written;
        if (i - 1 < first) {
            // Two node info lines in a row: nothing lies between them.
            scan.addProblem(formatText("data Error ***** n = %d, n1 = %d, n2 = %d", i, first, i - 1));
        } else {
            close(first, i - 1, depth);
        }
        const RecognisedItem& before = scan.items.back();
        // Example: after an item of depth 2, a written 5 is clamped to 3. After a link item of
        // depth 2 the limit is 2.
        int allowed = before.link ? before.depth : before.depth + 1;
        int next = written;
        if (written > allowed) {
            scan.addProblem(formatText("node info line Error ! (MakeTree) node_nw = %d, node = %d, n = %d",
                                       written + 1, before.depth + 1, i));
            next = allowed;
        }
        first = i + 1;
        depth = next;
    }
    close(first, lastLine, depth);
    return scan;
}

}  // namespace pleko
