// Reading and writing keyboard-macro files.
#include "textview/macros/macro_file.h"

#include <QFile>

#include "platform/core/file_probe.h"
#include "platform/core/file_system_ops.h"
#include "platform/core/text_data_file.h"
#include "textview/macros/macro_steps.h"

namespace pleko {

namespace {

// readMacroName looks for the name only in the file's first 4096 bytes; a name is kept to at most
// 1000 bytes.
constexpr qint64 NAME_READ_LIMIT = 4096;
constexpr size_t NAME_LIMIT = 1000;

// A name shows no byte below 0x20 (a CR or LF would end its file line early): each becomes '?', so a
// name that was not empty never becomes empty (an empty first line would be skipped on reading).
std::string cleanName(std::string_view name) {
    std::string out;
    // Compared as unsigned so bytes from 0x80 up stay as they are; only control bytes become '?'.
    for (char c : name) out += static_cast<unsigned char>(c) >= 0x20 ? c : '?';
    if (out.size() > NAME_LIMIT) out.resize(NAME_LIMIT);
    return out;
}

}  // namespace

// Example: 7 gives "km7.kmd".
QString macroFileName(int number) { return QStringLiteral("km%1.kmd").arg(number); }

int macroFileNumber(const QString& fileName) {
    if (!fileName.startsWith(QLatin1String("km")) || !fileName.endsWith(QLatin1String(".kmd"))) return 0;
    // Takes out the "km" prefix and the ".kmd" suffix: "km12.kmd" (8 characters) gives mid(2, 2) =
    // "12".
    const QString digits = fileName.mid(2, fileName.size() - 6);
    // Only 1 to 3 digits with no leading zero count, so each number from 1 to 999 matches one
    // name; "km0.kmd", "km012.kmd" and "km.kmd" all give 0.
    if (digits.isEmpty() || digits.size() > 3 || digits.front() == QLatin1Char('0')) return 0;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    return digits.toInt();
}

bool readMacroFile(const QString& path, MacroFile& out) {
    // out is reset first, so a failed read leaves it empty.
    out = {};
    const plat::FileStatus st = plat::fileProbe().status(path);
    if (!st.exists || !st.isRegular || st.size > MACRO_FILE_LIMIT) return false;
    std::string bytes;
    // The size is checked again after reading, since the file may have grown after the probe.
    if (!plat::readWholeFile(path, bytes) || static_cast<int64_t>(bytes.size()) > MACRO_FILE_LIMIT) return false;
    std::vector<std::string> lines;
    bool named = false;
    plat::forEachDataLine(bytes, [&](std::string_view line) {
        // Empty lines are skipped; the first non-empty line is the name and the rest are step
        // lines.
        if (line.empty()) return;
        if (!named) {
            out.name = cleanName(line);
            named = true;
        } else {
            lines.emplace_back(line);
        }
    });
    out.steps = stepLinesOfFile(lines);
    // Succeeds even when the file held no name or no steps.
    return true;
}

std::string readMacroName(const QString& path) {
    const plat::FileStatus st = plat::fileProbe().status(path);
    if (!st.isRegular) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Only the head is read; the steps are not needed for the name.
    const QByteArray head = f.read(NAME_READ_LIMIT);
    std::string name;
    bool found = false;
    plat::forEachDataLine(std::string_view(head.constData(), static_cast<size_t>(head.size())),
                          [&](std::string_view line) {
                              if (found || line.empty()) return;
                              name = cleanName(line);
                              found = true;
                          });
    return name;
}

bool writeMacroFile(const QString& path, std::string_view name, const std::vector<std::string>& steps) {
    // An empty name is refused; cleanName keeps a non-empty name non-empty.
    if (name.empty()) return false;
    return plat::writeDataLines(path, macroFileLines(cleanName(name), steps));
}

}  // namespace pleko
