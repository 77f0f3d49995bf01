// Profile text: any bytes parse without crashing; after writes, the serialized text parses back to the
// same values, and every write reads back as written.
// Input: byte 0 = number of writes (low 3 bits); the rest split on 0x01 into the file text followed by
// (section, key, value) triples.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/profile_text.h"

namespace {

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int writes = data[0] & 7;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> parts;
    for (size_t pos = 0;;) {
        size_t sep = rest.find('\x01', pos);
        parts.emplace_back(rest.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos));
        if (sep == std::string_view::npos) break;
        pos = sep + 1;
    }

    plat::ProfileText text;
    text.parse(parts[0]);
    std::map<std::pair<std::string, std::string>, std::string> expected;
    for (int w = 0; w < writes && 3 + 3 * static_cast<size_t>(w) < parts.size(); ++w) {
        const std::string& rawSection = parts[1 + 3 * w];
        const std::string& key = parts[2 + 3 * w];
        const std::string& value = parts[3 + 3 * w];
        if (!plat::isValidProfileKey(key)) continue;
        std::string section = plat::escapeSectionName(QString::fromUtf8(rawSection.data(), rawSection.size()));
        text.set(section, key, plat::valueTextFor(value));
        std::string shown = value;
        for (char& c : shown)
            if (c == '\r' || c == '\n') c = ' ';
        expected[{lowered(section), lowered(key)}] = shown;
    }

    const std::string bytes = text.serialize();
    const std::string before = text.dump();
    plat::ProfileText again;
    again.parse(bytes);
    check(again.dump() == before);
    check(again.serialize() == bytes);
    for (const auto& [where, value] : expected) {
        auto found = again.find(where.first, where.second);
        check(found.has_value() && *found == value);
    }
    return 0;
}
