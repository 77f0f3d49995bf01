#pragma once
// The small text data files (macros, histories, input-assist dictionaries): lines of CP932 bytes, each
// written with CR LF. Reading splits on LF and drops one CR right before it; byte 0x1A is ordinary data,
// not an end mark. A last line without LF is still a line; nothing follows a final LF.
#include <QString>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Calls f(line) for each line of bytes under these rules; the views point into bytes. Cost: one memchr
// pass.
template <class F>
void forEachDataLine(std::string_view bytes, F&& f) {
    while (!bytes.empty()) {
        const void* nl = std::memchr(bytes.data(), '\n', bytes.size());
        size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - bytes.data()) : bytes.size();
        f(bytes.substr(0, (nl && end > 0 && bytes[end - 1] == '\r') ? end - 1 : end));
        bytes.remove_prefix(nl ? end + 1 : end);
    }
}

std::vector<std::string> splitDataLines(std::string_view bytes);
std::string joinDataLines(const std::vector<std::string>& lines);

// False when the file cannot be opened (lines cleared).
bool readDataLines(const QString& path, std::vector<std::string>& lines);
// Writes through the safe writer. False on any failure (the old file is kept).
bool writeDataLines(const QString& path, const std::vector<std::string>& lines);

}  // namespace plat
