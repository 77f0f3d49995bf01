#include "platform/core/file_probe.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>

namespace plat {

namespace {

FileProbe* installed = nullptr;

int accessError(const QString& path, int mode) {
    // The effective ids decide, as they do for an open; the kernel also refuses writes to an immutable
    // file (EPERM) and to a read-only mount (EROFS) here, even for root.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0) return 0;
    return errno;
}

}  // namespace

FileStatus FileProbe::status(const QString& path) {
    FileStatus s;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) {
        s.error = path.isEmpty() ? ENOENT : errno;
        return s;
    }
    s.exists = true;
    s.isFolder = S_ISDIR(st.st_mode);
    s.isRegular = S_ISREG(st.st_mode);
    s.size = static_cast<int64_t>(st.st_size);
    s.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.device = static_cast<uint64_t>(st.st_dev);
    return s;
}

int FileProbe::writeAccess(const QString& path) { return accessError(path, W_OK); }

int FileProbe::readAccess(const QString& path) { return accessError(path, R_OK); }

int64_t FileProbe::availableBytes(const QString& folder) {
    struct statvfs vfs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &vfs) != 0) return -1;
    // Root may also use the blocks kept back for it.
    const auto blocks = ::geteuid() == 0 ? vfs.f_bfree : vfs.f_bavail;
    return static_cast<int64_t>(blocks) * static_cast<int64_t>(vfs.f_frsize);
}

FileProbe& realFileProbe() {
    static FileProbe real;
    return real;
}

FileProbe& fileProbe() { return installed ? *installed : realFileProbe(); }

ScopedFileProbe::ScopedFileProbe(FileProbe& probe) : previous_(installed) { installed = &probe; }

ScopedFileProbe::~ScopedFileProbe() { installed = previous_; }

}  // namespace plat
