#pragma once
// One keyboard-macro file "km%d.kmd": its name on the first line, then the step lines in their file form
// (textview/macros/macro_steps.h); code page 932, CR LF, empty lines skipped when read.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pleko {

// A file larger than this is not run.
constexpr int64_t MACRO_FILE_LIMIT = 16 * 1024 * 1024;

// "km%d.kmd".
QString macroFileName(int number);
// The number of a name "km<n>.kmd" with n 1 ... 999 written without leading zeros, else 0.
int macroFileNumber(const QString& fileName);

struct MacroFile {
    std::string name;
    std::vector<std::string> steps;
};

// Reads a whole macro file; false when it cannot be read, is not a plain file or is over the limit.
bool readMacroFile(const QString& path, MacroFile& out);
// Reads only the name (the first non-empty line, at most 1,000 bytes of it, bytes below 0x20 shown as
// '?'); empty when unreadable.
std::string readMacroName(const QString& path);
// Writes name and steps through the safe writer. False on failure (the old file is kept) and for an
// empty name (its line would be skipped on reading and the first step taken for the name).
bool writeMacroFile(const QString& path, std::string_view name, const std::vector<std::string>& steps);

}  // namespace pleko
