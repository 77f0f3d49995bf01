#pragma once
// The system calls behind reading and saving files, behind one interface so tests can make any step
// fail (a folder that refuses new files, an unreadable file, a short write, a failed fsync) even when
// they run as root, where permissions would not stop anything.
#include <sys/types.h>

#include <QString>
#include <string>
#include <string_view>

namespace plat {

// Return values and errno follow POSIX; fallocate follows fallocate(2), not posix_fallocate's return.
class FileSystemOps {
public:
    virtual ~FileSystemOps() = default;
    // Creates and opens a new file from a mkstemp template (ending in "XXXXXX"), filling in the name.
    virtual int createTemp(std::string& pathTemplate);
    // Opens an existing file for reading.
    virtual int openForRead(const std::string& path);
    // Opens an existing file for writing in place, without truncating it.
    virtual int openForUpdate(const std::string& path);
    virtual ssize_t read(int fd, void* data, size_t size);
    virtual ssize_t write(int fd, const void* data, size_t size);
    // Reserves the blocks of bytes 0..size (posix_fallocate), growing the file to size when shorter.
    virtual int fallocate(int fd, off_t size);
    virtual int ftruncate(int fd, off_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t uid, gid_t gid);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
};

// The ops in force (the real ones unless a test installed others).
FileSystemOps& fileSystemOps();
// The real ops, for fakes that only break some calls and pass the rest on.
FileSystemOps& realFileSystemOps();

// Installs other ops for its lifetime (tests); restores the previous ones on destruction.
class ScopedFileSystemOps {
public:
    explicit ScopedFileSystemOps(FileSystemOps& ops);
    ~ScopedFileSystemOps();
    ScopedFileSystemOps(const ScopedFileSystemOps&) = delete;
    ScopedFileSystemOps& operator=(const ScopedFileSystemOps&) = delete;

private:
    FileSystemOps* previous_;
};

// Writes all of data to fd through the ops in force, going on after short writes and EINTR. False on
// the first failed write (errno set).
bool writeAll(int fd, std::string_view data);

// Reads a whole file into out. False (out cleared) when it cannot be opened or read (a folder too).
bool readWholeFile(const QString& path, std::string& out);
bool readWholeFile(const std::string& nativePath, std::string& out);

// Whether path opens for reading, and for writing too when asked. Nothing is changed.
bool canOpenFile(const QString& path, bool forWriting);

}  // namespace plat
