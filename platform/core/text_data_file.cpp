/*
 * Converts between file bytes and lines under the header's rules, and reads or writes whole files
 * of them. Joining ends every line with CR LF, so splitting the result gives the same lines back
 * for any lines without LF: [""] becomes "\r\n" and splits back to [""]. Writing goes through the
 * safe writer.
 */
#include "platform/core/text_data_file.h"

#include "platform/core/safe_writer.h"

namespace plat {

std::vector<std::string> splitDataLines(std::string_view bytes) {
    std::vector<std::string> lines;
    forEachDataLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string joinDataLines(const std::vector<std::string>& lines) {
    size_t total = 0;
    // Two bytes per line for CR LF, so the output is allocated once.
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
        // Cleared on failure so the caller never sees lines left over from an earlier read.
        lines.clear();
        return false;
    }
    lines = splitDataLines(bytes);
    return true;
}

bool writeDataLines(const QString& path, const std::vector<std::string>& lines) {
    // On failure the safe writer leaves the old file in place.
    return writeFileSafely(path, joinDataLines(lines));
}

}  // namespace plat
