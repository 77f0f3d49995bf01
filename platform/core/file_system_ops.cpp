/*
 * Forwards each file operation straight to its POSIX call, opening descriptors close-on-exec,
 * through one static pointer to the FileSystemOps in force. ScopedFileSystemOps swaps that pointer
 * for its lifetime. writeAll, readWholeFile and canOpenFile make every call through the ops in
 * force, so an installed fake sees each step.
 */
#include "platform/core/file_system_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdlib>

namespace plat {
namespace {

// A function-local static, so the pointer holds the real ops on first use whatever the order of
// static initialisation.
FileSystemOps*& currentOps() {
    static FileSystemOps* ops = &realFileSystemOps();
    return ops;
}

}  // namespace

int FileSystemOps::createTemp(std::string& pathTemplate) { return ::mkostemp(pathTemplate.data(), O_CLOEXEC); }
int FileSystemOps::openForRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
int FileSystemOps::openForUpdate(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); }
ssize_t FileSystemOps::read(int fd, void* data, size_t size) { return ::read(fd, data, size); }
ssize_t FileSystemOps::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileSystemOps::fallocate(int fd, off_t size) {
    // posix_fallocate returns its error rather than setting errno, so it is moved into errno and
    // -1 returned, as the other calls do.
    int err = ::posix_fallocate(fd, 0, size);
    if (err == 0) return 0;
    errno = err;
    return -1;
}
int FileSystemOps::ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int FileSystemOps::fsync(int fd) { return ::fsync(fd); }
int FileSystemOps::close(int fd) { return ::close(fd); }
int FileSystemOps::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileSystemOps::fchown(int fd, uid_t uid, gid_t gid) { return ::fchown(fd, uid, gid); }
int FileSystemOps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int FileSystemOps::unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileSystemOps& realFileSystemOps() {
    static FileSystemOps real;
    return real;
}

FileSystemOps& fileSystemOps() { return *currentOps(); }

// Nested scopes must end in reverse order, since each destructor restores exactly the pointer its
// constructor saw.
ScopedFileSystemOps::ScopedFileSystemOps(FileSystemOps& ops) : previous_(currentOps()) { currentOps() = &ops; }
ScopedFileSystemOps::~ScopedFileSystemOps() { currentOps() = previous_; }

bool writeAll(int fd, std::string_view data) {
    FileSystemOps& ops = fileSystemOps();
    while (!data.empty()) {
        ssize_t n = ops.write(fd, data.data(), data.size());
        // A write interrupted before writing anything is retried; a zero-byte write would
        // otherwise loop forever, so it counts as failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool readWholeFile(const std::string& nativePath, std::string& out) {
    out.clear();
    FileSystemOps& ops = fileSystemOps();
    int fd = ops.openForRead(nativePath);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    // Read to the end rather than to the size seen: the file may grow, and some files report none.
    // Into the reserved room first; past it through a small buffer, so the end costs no reallocation.
    bool ok = true;
    char spill[1 << 16];
    for (;;) {
        const size_t done = out.size();
        const bool inRoom = out.capacity() > done;
        // Grows the size up to the capacity so the read lands directly in the string; the resize
        // below cuts it back to what arrived.
        if (inRoom) out.resize(out.capacity());
        char* into = inRoom ? out.data() + done : spill;
        ssize_t got = ops.read(fd, into, inRoom ? out.size() - done : sizeof spill);
        // errno is saved at once, because the resize or append that follows may change it before
        // it is checked.
        const int err = errno;
        const size_t taken = got > 0 ? static_cast<size_t>(got) : 0;
        if (inRoom) {
            out.resize(done + taken);
        } else {
            out.append(spill, taken);
        }
        if (got < 0 && err == EINTR) continue;
        // Zero means end of file and success; any other error fails and clears out.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
    }
    ops.close(fd);
    if (!ok) out.clear();
    return ok;
}

bool readWholeFile(const QString& path, std::string& out) {
    return readWholeFile(QFile::encodeName(path).toStdString(), out);
}

bool canOpenFile(const QString& path, bool forWriting) {
    FileSystemOps& ops = fileSystemOps();
    const std::string native = QFile::encodeName(path).toStdString();
    // Each open is closed at once, and the write check opens without truncating, so the file stays
    // as it was.
    int fd = ops.openForRead(native);
    if (fd < 0) return false;
    ops.close(fd);
    if (!forWriting) return true;
    fd = ops.openForUpdate(native);
    if (fd < 0) return false;
    ops.close(fd);
    return true;
}

}  // namespace plat
