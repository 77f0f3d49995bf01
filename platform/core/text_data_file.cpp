#include "platform/core/text_data_file.h"

#include <cstring>

#include "platform/core/safe_writer.h"

namespace plat {

std::vector<std::string> splitDataLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const void* hit = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
        size_t end = hit ? static_cast<size_t>(static_cast<const char*>(hit) - bytes.data()) : bytes.size();
        size_t textEnd = (hit && end > pos && bytes[end - 1] == '\r') ? end - 1 : end;
        lines.emplace_back(bytes.substr(pos, textEnd - pos));
        pos = end + 1;
    }
    return lines;
}

std::string joinDataLines(const std::vector<std::string>& lines) {
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

bool readDataLines(const QString& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        lines.clear();
        return false;
    }
    lines = splitDataLines(bytes);
    return true;
}

bool writeDataLines(const QString& path, const std::vector<std::string>& lines) {
    return writeFileSafely(path, joinDataLines(lines));
}

}  // namespace plat
