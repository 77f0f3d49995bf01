/*
 * Reads a file's attributes through plat::fileProbe into a FileIdentity, and DiskFileWatch
 * compares the identity now with the one known since the last read or write. change only compares,
 * while takeUnreportedChange also keeps what it returned, so the same differing identity is
 * reported once.
 */
#include "document/files/file_identity.h"

#include "platform/core/file_probe.h"

namespace pleko {

FileIdentity fileIdentityOf(const QString& path) {
    const plat::FileStatus s = plat::fileProbe().status(path);
    if (!s.exists) return {};
    return {true, s.size, s.modifiedNs, s.inode, s.device};
}

void DiskFileWatch::remember(const QString& path) {
    path_ = path;
    known_ = fileIdentityOf(path);
    hasReported_ = false;
}

void DiskFileWatch::forget() {
    path_.clear();
    known_ = {};
    hasReported_ = false;
}

bool DiskFileWatch::watches(const QString& path) const { return !path_.isEmpty() && path == path_; }

DiskChange DiskFileWatch::change() const {
    if (path_.isEmpty()) return DiskChange::None;
    const FileIdentity now = fileIdentityOf(path_);
    if (now == known_) return DiskChange::None;
    return now.exists ? DiskChange::Changed : DiskChange::Deleted;
}

DiskChange DiskFileWatch::takeUnreportedChange() {
    if (path_.isEmpty()) return DiskChange::None;
    const FileIdentity now = fileIdentityOf(path_);
    // Back as known: the reported state is cleared, so any later difference is reported again.
    if (now == known_) {
        hasReported_ = false;
        return DiskChange::None;
    }
    if (hasReported_ && now == reported_) return DiskChange::None;
    reported_ = now;
    hasReported_ = true;
    return now.exists ? DiskChange::Changed : DiskChange::Deleted;
}

}  // namespace pleko
