#pragma once
// SearchHistory: the entries of one history box (search patterns or replacements), newest first, at
// most 20, compared as exact bytes; and the history files "srch_str.dat" and "rpls_str.dat" in the
// per-user folder (code page 932, one entry per line, CR LF, newest first, at most 30 lines).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pleko::search {

class SearchHistory {
public:
    static constexpr int MAX_ENTRIES = 20;
    static constexpr int MAX_FILE_LINES = 30;
    // A history file is read up to this many bytes; the lines wholly inside count (a larger file is
    // someone else's, and reading it whole at start-up would stall the window).
    static constexpr int64_t MAX_FILE_READ = 1 << 20;

    const std::vector<std::string>& entries() const noexcept { return entries_; }
    bool empty() const noexcept { return entries_.empty(); }

    // Puts text at the top: an equal entry is removed first, the 21st is dropped. Nothing for "".
    void add(std::string_view text);
    // Appends at the bottom, as a file is read in; nothing when the text is empty or the box is full.
    void append(std::string_view text);

    // Appends the non-empty lines of the file (at most MAX_FILE_LINES read); a missing or unreadable
    // file adds nothing.
    void appendFile(const QString& path);
    // Writes the first MAX_FILE_LINES entries through the safe writer, creating the per-user folder when
    // needed. An empty history leaves the file untouched and succeeds. False when the write failed (the
    // old file is kept; the caller shows writeErrorMessages()).
    bool writeFile(const QString& path) const;
    static QStringList writeErrorMessages(const QString& path);

private:
    std::vector<std::string> entries_;
};

// The first non-empty lines of a history file, at most SearchHistory::MAX_FILE_LINES, read from at most
// its first MAX_FILE_READ bytes.
std::vector<std::string> readHistoryLines(const QString& path);

// "srch_str.dat" and "rpls_str.dat" in the per-user folder.
QString searchHistoryPath();
QString replaceHistoryPath();

}  // namespace pleko::search
