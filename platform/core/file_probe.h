#pragma once
// FileProbe: what the program asks of a file without opening it: its attributes (size, modification
// time, inode, device, kind) and whether it may be written or read. The checks for a file changed by
// another program and for a read-only file go through it, so tests can make a file look changed,
// deleted or unwritable (the tests run as root, who may write almost anything).
#include <QString>
#include <cstdint>

namespace plat {

struct FileStatus {
    bool exists = false;
    bool isFolder = false;
    bool isRegular = false;  // a plain file (not a folder, FIFO, device or socket)
    int64_t size = 0;
    int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
    uint64_t inode = 0;
    uint64_t device = 0;
    int error = 0;           // errno of a failed look-up (ENOENT when the file is missing)
};

class FileProbe {
public:
    virtual ~FileProbe() = default;
    // The attributes of path (stat: a symlink is followed).
    virtual FileStatus status(const QString& path);
    // 0 when the process may write path, else the errno that says why not (EACCES for the
    // permissions, EPERM for an immutable file, EROFS for a read-only mount, ENOENT...).
    virtual int writeAccess(const QString& path);
    // The same for reading.
    virtual int readAccess(const QString& path);
    // Bytes this process may still write on the file system holding folder; -1 when unknown.
    virtual int64_t availableBytes(const QString& folder);
};

// The probe in force (the real one unless a test installed another).
FileProbe& fileProbe();
// The real probe, for fakes that change some answers and pass the rest on.
FileProbe& realFileProbe();

// Installs another probe for its lifetime (tests); restores the previous one on destruction.
class ScopedFileProbe {
public:
    explicit ScopedFileProbe(FileProbe& probe);
    ~ScopedFileProbe();
    ScopedFileProbe(const ScopedFileProbe&) = delete;
    ScopedFileProbe& operator=(const ScopedFileProbe&) = delete;

private:
    FileProbe* previous_;
};

}  // namespace plat
