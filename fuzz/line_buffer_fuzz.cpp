// Line buffer: any bytes read, written and read again give the same lines; the invariants hold after
// reading and after inserting the same bytes as text into the middle of what was read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/line_buffer.h"

namespace {

void check(bool ok, const char* what, const std::string& why = {}) {
    if (ok) return;
    std::fprintf(stderr, "line buffer fuzz: %s %s\n", what, why.c_str());
    std::abort();
}

void checkInvariants(const pleko::LineBuffer& b, const char* when) {
    std::string why;
    check(b.checkInvariants(&why), when, why);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pleko::LineBuffer first;
    check(first.readBytes(bytes), "read failed");
    checkInvariants(first, "after reading");
    check(first.lineCount() >= 1, "no line after reading");

    std::string written = first.toBytes();
    pleko::LineBuffer second;
    check(second.readBytes(written), "second read failed");
    check(second.lineCount() == first.lineCount(), "line count changed by a write and read");
    for (int i = 0; i < first.lineCount(); ++i)
        check(first.lineView(i) == second.lineView(i), "line changed by a write and read");
    check(second.toBytes() == written, "second write differs");

    // The same bytes inserted as text, then the middle third deleted again.
    int y = first.lineCount() / 2;
    int x = static_cast<int>(first.lineContent(y).size() / 2);
    pleko::TextPosition end = first.insertText(x, y, bytes);
    checkInvariants(first, "after inserting");
    check(end.offset >= 0, "insert failed");
    first.deleteText(x, y, end.offset, end.line);
    checkInvariants(first, "after deleting");
    check(first.lineCount() == second.lineCount(), "insert then delete changed the line count");
    for (int i = 0; i < first.lineCount(); ++i)
        check(first.lineView(i) == second.lineView(i), "insert then delete changed a line");
    return 0;
}
