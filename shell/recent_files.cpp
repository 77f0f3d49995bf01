/*
 * Holds the recent-file list, newest first, and stores it in "file_hstry.dat" in the user folder
 * with one escaped path per line. add moves a path to the front, and addInResumeOrder puts closing
 * documents at the position AppState hands out. The folder list and the numbered menu texts are
 * all derived from the paths held.
 */
#include "shell/recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/core/profile_text.h"
#include "platform/core/text_data_file.h"
#include "platform/core/user_folder.h"

namespace pleko {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes escapeSectionName: "%XX" becomes the byte XX; any other '%' stays as it is.
QString unescape(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // The test i + 2 < size makes sure two characters follow the '%', so a '%' near the end of
        // the line is copied as it stands.
        int hi = i + 2 < line.size() && line[i] == '%' ? hexValue(line[i + 1]) : -1;
        int lo = hi >= 0 ? hexValue(line[i + 2]) : -1;
        if (lo >= 0) {
            // Example: "%2F" gives 2 * 16 + 15 = 47, the byte '/'.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += line[i];
        }
    }
    return QString::fromStdString(out);
}

}  // namespace

QString recentFilesPath() { return plat::userFilePath(QStringLiteral("file_hstry.dat")); }

void RecentFiles::insertAt(int index, const QString& path) {
    // The clamp means an index past the end appends and a negative index inserts at the front.
    paths_.insert(std::clamp(index, 0, size()), path);
}

void RecentFiles::add(const QString& path) {
    const qsizetype found = paths_.indexOf(path);
    // A path already in the list is moved rather than duplicated; otherwise a full list drops its
    // oldest entries so the new one fits.
    if (found >= 0)
        paths_.removeAt(found);
    else if (size() >= MAX_ENTRIES)
        paths_.resize(MAX_ENTRIES - 1);
    insertAt(0, path);
}

void RecentFiles::addInResumeOrder(const QString& path, int openDocumentCount, int childWindows) {
    // With fewer than two entries the call does nothing, so even a new path is not added.
    if (size() < 2) return;
    const qsizetype found = paths_.indexOf(path);
    if (found >= 0)
        paths_.removeAt(found);
    else if (size() >= MAX_ENTRIES)
        paths_.resize(MAX_ENTRIES - 1);
    // A negative count means the window is not closing, so the path goes one place before
    // childWindows.
    insertAt(openDocumentCount >= 0 ? openDocumentCount : childWindows - 1, path);
}

QStringList RecentFiles::folders() const {
    QStringList out;
    for (const QString& p : paths_) {
        const qsizetype slash = p.lastIndexOf(u'/');
        // A path without '/' gives no folder and is skipped.
        if (slash < 0) continue;
        QString folder = p.left(slash + 1);
        // A folder keeps its first position, that of its most recent file; later repeats are
        // dropped.
        if (!out.contains(folder)) out.append(folder);
    }
    return out;
}

QStringList RecentFiles::resumePaths(bool resume, int count) const {
    QStringList out;
    if (!resume) return out;
    // Empty entries are skipped but still use up one of the count positions.
    const int n = std::min(count, size());
    for (int i = 0; i < n; ++i)
        if (!paths_[i].isEmpty()) out.append(paths_[i]);
    return out;
}

void RecentFiles::load(const QString& path) {
    paths_.clear();
    std::vector<std::string> lines;
    // If the file cannot be read, the list stays empty.
    if (!plat::readDataLines(path, lines)) return;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        paths_.append(unescape(line));
        // Lines past MAX_ENTRIES are ignored.
        if (size() == MAX_ENTRIES) break;
    }
}

bool RecentFiles::save(const QString& path) const {
    // An empty list writes nothing and reports success, so any existing file stays as it was.
    if (paths_.isEmpty()) return true;
    std::vector<std::string> lines;
    lines.reserve(paths_.size());
    for (const QString& p : paths_) lines.push_back(plat::escapeSectionName(p));
    const QString folder = QFileInfo(path).absolutePath();
    // The folder is created first when it is missing; a failure either there or in the write gives
    // false.
    return (QFileInfo::exists(folder) || QDir().mkpath(folder)) && plat::writeDataLines(path, lines);
}

QStringList RecentFiles::saveErrorMessages(const QString& path) {
    return {QStringLiteral("FILE Create ERROR : CMainFrame::rd_wrt_hstry"), QStringLiteral("X= %1").arg(path)};
}

QStringList RecentFiles::fileMenuTexts() const {
    QStringList out;
    // Numbered from 1 in list order, for example "1 /home/a.txt".
    for (int i = 0; i < size(); ++i) out.append(QStringLiteral("%1 %2").arg(i + 1).arg(paths_[i]));
    return out;
}

QStringList RecentFiles::folderMenuTexts() const {
    QStringList out;
    const QStringList f = folders();
    for (int i = 0; i < f.size(); ++i) out.append(QStringLiteral("%1 %2").arg(i + 1).arg(f[i]));
    return out;
}

}  // namespace pleko
