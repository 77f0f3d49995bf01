// Recovery journal reader: any bytes give a state or a refusal, never a crash, and a replayed state keeps
// the line buffers' invariants. The first byte chooses how the rest is read: even, as a whole log (so
// damaged frames are met); odd, as records to frame with a right CRC after a right header (so what the
// records say is met): each record one type byte, one length byte and that many payload bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/journal/journal_format.h"
#include "document/journal/journal_reader.h"

namespace {

void check(bool ok, const char* what, const std::string& why = {}) {
    if (ok) return;
    std::fprintf(stderr, "journal fuzz: %s %s\n", what, why.c_str());
    std::abort();
}

constexpr std::string_view BASE = "title\n\tbody\n1 2 \nlast";

std::string framedLog(std::string_view input) {
    using namespace pleko::journal;
    Header h;
    h.baseSize = BASE.size();
    h.baseHash = contentHash(BASE);
    std::string log;
    appendHeader(log, h);
    size_t at = 0;
    while (at + 2 <= input.size()) {
        const char type = input[at];
        const size_t length = std::min<size_t>(static_cast<unsigned char>(input[at + 1]), input.size() - at - 2);
        std::string record(1, type);
        for (int i = 0; i < 4; ++i) record += static_cast<char>(i == 0 ? length : 0);
        record.append(input.substr(at + 2, length));
        const uint32_t crc = crc32(record);
        for (int i = 0; i < 4; ++i) record += static_cast<char>((crc >> (8 * i)) & 0xFF);
        log += record;
        at += 2 + length;
    }
    return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pleko::journal;
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string log = (data[0] & 1) ? framedLog(input) : std::string(input);
    const Summary summary = scanJournal(log);
    check(summary.completeBytes <= log.size(), "complete bytes past the end");
    Replay replay = replayJournal(log, BASE);
    if (replay.summary.status != ReadStatus::Ok) return 0;
    check(replay.summary.groups == summary.groups, "replay and scan count different groups");
    std::string why;
    check(replay.document && replay.document->checkInvariants(&why), "document buffer broken", why);
    check(replay.edit && replay.edit->checkInvariants(&why), "edit buffer broken", why);
    return 0;
}
