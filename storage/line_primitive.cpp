// Replaying recorded primitives on a line buffer, each checked against the lines first.
#include "storage/line_primitive.h"

#include <cstring>

#include "storage/line_buffer.h"

namespace pleko {

namespace {

// The empty check keeps memchr away from the data pointer of an empty view.
bool hasByte(std::string_view s, char c) { return !s.empty() && std::memchr(s.data(), c, s.size()) != nullptr; }

// Whether the primitive fits the buffer's lines as they are.
bool fits(const LineBuffer& b, const LinePrimitive& p) {
    const int n = b.lineCount();
    // An out-of-range line leaves length and content at 0, so the kinds that need no line (Seed,
    // Drop, Reset, Load) are still judged.
    const bool lineOk = p.line >= 0 && p.line < n;
    const int64_t length = lineOk ? b.lineLength(p.line) : 0;
    const int64_t content = lineOk ? static_cast<int64_t>(b.lineContent(p.line).size()) : 0;
    const bool isLast = p.line == n - 1;
    switch (p.kind) {
    case LinePrimitiveKind::InsertBytes: {
        // A CR is never accepted. offset may equal content, which inserts after the last byte of
        // content.
        if (!lineOk || p.offset < 0 || p.offset > content || hasByte(p.bytes, '\r')) return false;
        if (!hasByte(p.bytes, '\n')) return true;
        // Only one newline, ending a last line that has none.
        return p.bytes.find('\n') == p.bytes.size() - 1 && isLast && length == content && p.offset == content;
    }
    case LinePrimitiveKind::EraseBytes: {
        if (!lineOk || p.offset < 0 || p.count < 0) return false;
        const int64_t end = static_cast<int64_t>(p.offset) + p.count;
        // Only the last line may have its newline erased. With "ab\n" as the last line, offset 1
        // and count 2 give end 3 <= length 3 and fit; on any other line the same primitive is
        // refused.
        return end <= content || (isLast && end <= length);
    }
    case LinePrimitiveKind::SplitLine:
        return lineOk && p.offset >= 0 && p.offset <= content;
    case LinePrimitiveKind::JoinLines:
        return p.line >= 0 && p.line + 1 < n;
    case LinePrimitiveKind::SeedLine:
        return n == 0;
    case LinePrimitiveKind::DropLine:
        return n == 1;
    case LinePrimitiveKind::Reset:
    case LinePrimitiveKind::Load:
        return true;
    }
    return false;
}

}  // namespace

bool replayPrimitive(LineBuffer& b, const LinePrimitive& p) {
    // Reset and Load are applied directly, outside the edit bracket. Every other kind runs between
    // beginEdit and endEdit, and endEdit runs even when the change failed.
    if (!fits(b, p)) return false;
    switch (p.kind) {
    case LinePrimitiveKind::Reset:
        b.reset(p.flag);
        return true;
    case LinePrimitiveKind::Load:
        return b.readBytes(p.bytes);
    default:
        break;
    }
    b.beginEdit();
    bool ok = true;
    switch (p.kind) {
    case LinePrimitiveKind::InsertBytes: ok = b.insertBytes(p.line, p.offset, p.bytes); break;
    case LinePrimitiveKind::EraseBytes: ok = b.eraseBytes(p.line, p.offset, p.count); break;
    case LinePrimitiveKind::SplitLine: ok = b.splitLine(p.line, p.offset, p.flag); break;
    case LinePrimitiveKind::JoinLines: ok = b.joinWithNext(p.line, p.flag); break;
    case LinePrimitiveKind::SeedLine: ok = b.seedFirstLine(); break;
    // dropOnlyLine reports nothing, so ok stays true.
    case LinePrimitiveKind::DropLine: b.dropOnlyLine(); break;
    default: break;
    }
    b.endEdit();
    return ok;
}

std::string loadedBytesOf(const LineBuffer& buffer) {
    std::string out;
    size_t size = 0;
    // A first pass sums the line sizes, so the second pass appends into one reserved allocation.
    for (int i = 0; i < buffer.lineCount(); ++i) size += buffer.lineView(i).size();
    out.reserve(size);
    for (int i = 0; i < buffer.lineCount(); ++i) out.append(buffer.lineView(i));
    return out;
}

}  // namespace pleko
