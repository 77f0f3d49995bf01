#pragma once
// The profile file ("Pleko.ini"): typed reads and writes by (section, key), like the classic profile
// functions, over a UTF-8 INI file (format in profile_text.h).
//
// - The file is kept in memory. Before each read or save it is re-read if its size, modification time
//   (ns), inode or device changed, so a save of another instance is seen.
// - Section names are any text (document paths); they are escaped here, callers pass them raw.
// - A write outside a Batch saves at once; inside a Batch it is held and the outermost Batch saves once
//   at its end. Reads always see the writes made so far.
// - Every write not yet saved is remembered; when the file changed on disk before a save, it is re-read
//   and those writes are replayed in order, so with two instances each key is "last writer wins".
// - Saving goes through the safe writer and creates the file's folder if needed; nothing is written by
//   reads, and an unchanged text is not written again.
// - A save re-reads, merges and writes while holding "Pleko.ini.lock" beside the file (QLockFile), so
//   two instances saving at the same moment both keep their keys. It waits for the lock at most
//   PROFILE_LOCK_WAIT_MS; a lock whose process is gone, or older than PROFILE_STALE_LOCK_MS, is stale
//   and taken over.
// Single-threaded.
#include <sys/types.h>

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/profile_text.h"

namespace plat {

inline constexpr int PROFILE_LOCK_WAIT_MS = 5000;
inline constexpr int PROFILE_STALE_LOCK_MS = 30000;

class Profile {
public:
    explicit Profile(QString path);
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Missing section or key -> def; a present but empty value -> "".
    QString getString(const QString& section, const QString& key, const QString& def = QString());
    // The same for a value the program holds in code page 932 (converted from UTF-8 here).
    std::string getStringCp932(const QString& section, const QString& key, std::string_view def = {});
    // Missing or empty -> def; otherwise blanks, an optional sign and the digits up to the first non-digit
    // (none -> 0), wrapping to 32 bits: " 12 " 12, "-1" -1, "+5" 5, "12abc" 12, "abc" 0.
    int getInt(const QString& section, const QString& key, int def);

    // Writes a value ("%d" for ints). False when the key cannot be held by the file or a save failed
    // (the write is then kept and saved with the next save).
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeStringCp932(const QString& section, const QString& key, std::string_view cp932);
    bool writeInt(const QString& section, const QString& key, int value);

    // Saves the writes not yet saved (if the text changed). True when nothing needed saving.
    bool save();

    // Holds saves until the outermost Batch ends, then saves once.
    class Batch {
    public:
        explicit Batch(Profile& profile) : profile_(profile) { ++profile_.batchDepth_; }
        ~Batch() {
            if (--profile_.batchDepth_ == 0) profile_.save();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Profile& profile_;
    };

    const QString& path() const { return path_; }
    // Every value in force, "section\tkey\tvalue\n" in file order (sections as stored, escaped).
    std::string dump();

private:
    struct Stamp {
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        long long mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct PendingWrite {
        std::string section, key, valueText;
    };

    Stamp stampNow() const;
    void ensureFresh();
    std::optional<std::string_view> lookup(const QString& section, const QString& key);
    bool write(const QString& section, const QString& key, std::string_view value);

    QString path_;
    ProfileText text_;
    bool loaded_ = false;
    Stamp loadedStamp_;
    std::vector<PendingWrite> pending_;
    bool dirty_ = false;       // text_ differs from the file on disk
    bool unreadable_ = false;  // the file exists but could not be read: never overwrite it
    int batchDepth_ = 0;
};

}  // namespace plat
