/*
 * Keeps one history box's entries in memory and moves them to and from a per-user file. File lines
 * come in through readHistoryLines and append, which adds at the bottom until MAX_ENTRIES is
 * reached. add puts a typed entry at the top. writeFile saves the front MAX_FILE_LINES entries
 * through the platform line writer.
 */
#include "textview/search/search_history.h"

#include <QFile>
#include <algorithm>

#include "platform/core/text_data_file.h"
#include "platform/core/user_folder.h"

namespace pleko::search {

void SearchHistory::add(std::string_view text) {
    if (text.empty()) return;
    // Removing the earlier copy first keeps each text at most once, so adding it again moves it to
    // the top.
    auto same = std::find(entries_.begin(), entries_.end(), text);
    if (same != entries_.end()) entries_.erase(same);
    entries_.insert(entries_.begin(), std::string(text));
    // After one insertion at most one entry is over MAX_ENTRIES, and resizing drops the oldest.
    if (entries_.size() > MAX_ENTRIES) entries_.resize(MAX_ENTRIES);
}

void SearchHistory::append(std::string_view text) {
    if (text.empty() || entries_.size() >= MAX_ENTRIES) return;
    entries_.emplace_back(text);
}

void SearchHistory::appendFile(const QString& path) {
    for (const std::string& line : readHistoryLines(path)) append(line);
}

bool SearchHistory::writeFile(const QString& path) const {
    if (entries_.empty()) return true;
    const size_t count = std::min<size_t>(entries_.size(), MAX_FILE_LINES);
    const std::vector<std::string> lines(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
    // The per-user folder is created only for a path inside it; any other path is written as
    // given.
    if (path.startsWith(plat::userDir()) && !plat::ensureUserDir()) return false;
    return plat::writeDataLines(path, lines);
}

QStringList SearchHistory::writeErrorMessages(const QString& path) {
    return {QStringLiteral("FILE Create ERROR : CMainFrame::rd_wrt_hstry"), QStringLiteral("X= %1").arg(path)};
}

std::vector<std::string> readHistoryLines(const QString& path) {
    std::vector<std::string> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    const QByteArray head = file.read(SearchHistory::MAX_FILE_READ);
    std::string_view bytes(head.constData(), static_cast<size_t>(head.size()));
    // A file cut by the read limit loses its partial last line.
    if (!file.atEnd()) {
        // Cutting after the last newline keeps whole lines only; with no newline in the read part
        // nothing is read.
        const size_t lastNewline = bytes.rfind('\n');
        bytes = lastNewline == std::string_view::npos ? std::string_view{} : bytes.substr(0, lastNewline + 1);
    }
    plat::forEachDataLine(bytes, [&](std::string_view line) {
        // Empty lines are skipped, and the count is capped here as well as in append.
        if (!line.empty() && lines.size() < SearchHistory::MAX_FILE_LINES) lines.emplace_back(line);
    });
    return lines;
}

QString searchHistoryPath() { return plat::userFilePath(QStringLiteral("srch_str.dat")); }
QString replaceHistoryPath() { return plat::userFilePath(QStringLiteral("rpls_str.dat")); }

}  // namespace pleko::search
