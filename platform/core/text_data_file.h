#pragma once
// The small text data files (macros, histories, input-assist dictionaries): lines of CP932 bytes, each
// written with CR LF. Reading splits on LF and drops one CR right before it; byte 0x1A is ordinary data,
// not an end mark. A last line without LF is still a line; nothing follows a final LF.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

std::vector<std::string> splitDataLines(std::string_view bytes);
std::string joinDataLines(const std::vector<std::string>& lines);

// False when the file cannot be opened (lines cleared).
bool readDataLines(const QString& path, std::vector<std::string>& lines);
// Writes through the safe writer. False on any failure (the old file is kept).
bool writeDataLines(const QString& path, const std::vector<std::string>& lines);

}  // namespace plat
