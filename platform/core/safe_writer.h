#pragma once
// Saving files the safe way: the bytes go to a temporary file in the target's folder, which is flushed,
// fsync'ed and renamed over the target, so a crash or a failed write never leaves a truncated file.
// The target's permission bits (and owner, where allowed) are kept; a symlink's target is written, the
// link stays. On any failure the temporary file is removed, the old file is left byte-identical and
// false is returned. Only when the folder refuses new files (a writable file in a read-only folder)
// is the file rewritten in place (in_place_write.h), as the only way left to save it.
//
// Every system call goes through FileSystemOps, so tests can make any step fail.
#include <sys/types.h>

#include <QString>
#include <string>
#include <string_view>

#include "platform/core/file_system_ops.h"

namespace plat {

// Streaming form. open() prepares the temporary file, write() appends, commit() makes it the target.
// Dropping an uncommitted writer rolls back. Not copyable.
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False when no temporary file (nor in-place fallback) could be set up.
    bool open(const QString& path);
    // False once any write failed; later writes are ignored and commit() fails.
    bool write(std::string_view data);
    // Flushes, fsyncs and renames into place. True only when every step reported success.
    bool commit();
    // Drops the temporary file; the target is untouched.
    void rollback();

    bool isOpen() const { return state_ == State::Temp || state_ == State::InPlace; }

private:
    enum class State { Closed, Temp, InPlace };

    State state_ = State::Closed;
    int fd_ = -1;
    bool failed_ = false;
    bool hadTarget_ = false;
    mode_t mode_ = 0;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    std::string target_;   // native path of the file finally written (symlinks resolved)
    std::string temp_;     // native path of the temporary file
    std::string pending_;  // in-place mode: bytes held until commit, so a failed write cannot truncate
};

// One-shot form: writes bytes to path safely. True on success.
bool writeFileSafely(const QString& path, std::string_view bytes);

// Whether name is one the writer gives the temporaries of the file targetName (both bare file names):
// "." + targetName + ".pleko-" + six letters or digits.
bool isTemporaryNameFor(std::string_view name, std::string_view targetName);

// Removes the temporary files a killed save of path left beside it: regular files named as the writer
// names its temporaries for that file (isTemporaryNameFor), nothing else. Call it
// after a successful save; a save of the same file running in another process at that moment fails
// (its temporary is gone) rather than being mistaken for a finished one. Returns how many went.
int removeLeftTemporaries(const QString& path);

}  // namespace plat
