// Tree building on any file: opened as the editor opens it (items recognised, tree built, link items
// resolved into copies of their sources, links to an item's own ancestors refused), it must report
// consistently, and what it then saves must open to the same items and save to the same bytes again.
// Input: byte 0, bit 0 names the file ".txt" (converted from plain text) instead of ".plk"; the rest is
// the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/document_check.h"
#include "fuzz/fuzz_support.h"

namespace {

using fuzzing::check;

// The one call into the open path, which the headless --check, --items and --save-copy use.
pleko::DocumentCheck openOutline(const QString& path) { return pleko::checkDocumentFile(path); }

int countLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool plainText = data[0] & 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const QString in = fuzzing::workPath(plainText ? QStringLiteral("in.txt") : QStringLiteral("in.plk"));
    const QString out = fuzzing::workPath(QStringLiteral("out.plk"));
    const QString again = fuzzing::workPath(QStringLiteral("again.plk"));
    fuzzing::putFile(in, bytes);
    fuzzing::NoSync noSync;
    plat::ScopedFileSystemOps quick(noSync);

    pleko::DocumentCheck first = openOutline(in);
    check(first.opened, "a readable file opens");
    check(first.exitCode() == (first.messages.isEmpty() ? 0 : 1), "exit code follows the messages");
    check(first.items >= 0 && first.items <= first.lines, "no more items than lines");
    check(first.unresolvedLinks >= 0 && first.unresolvedLinks <= first.links, "unresolved links are links");
    check(first.maxDepth >= 0, "depth is never negative");
    const std::string listing = pleko::itemListing(first);
    check(countLines(listing) == first.items, "one listing line per item");

    check(pleko::writeCheckedCopy(first, out), "the copy is written");
    const std::string saved = fuzzing::fileBytes(out);
    pleko::DocumentCheck second = openOutline(out);
    check(second.opened, "the copy opens");
    check(pleko::itemListing(second) == listing, "the copy opens to the same items");
    check(second.lines == first.lines && second.links == first.links, "the copy has the same lines and links");
    check(pleko::writeCheckedCopy(second, again), "the copy of the copy is written");
    check(fuzzing::fileBytes(again) == saved, "saving what was opened from a save changes nothing");
    return 0;
}
