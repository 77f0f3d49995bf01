#include "platform/core/in_place_write.h"

#include <QFile>
#include <algorithm>

#include "platform/core/file_system_ops.h"
#include "platform/core/user_folder.h"

namespace plat {
namespace {

// Writes bytes over the start of the open file and cuts it to their length (when shorter), then fsyncs.
bool writeOver(FileSystemOps& ops, int fd, std::string_view bytes, size_t lengthBefore) {
    return writeAll(fd, bytes) &&
           (bytes.size() >= lengthBefore || ops.ftruncate(fd, static_cast<off_t>(bytes.size())) == 0) &&
           ops.fsync(fd) == 0;
}

// A durable copy of bytes in the per-user folder; its path, or empty when it could not be made.
std::string keepCopy(FileSystemOps& ops, const std::string& nativePath, std::string_view bytes) {
    if (!ensureUserDir()) return {};
    std::string name = nativePath.substr(nativePath.rfind('/') + 1);
    if (name.size() > 200) name.resize(200);
    std::string copy = QFile::encodeName(userFilePath(QString::fromLatin1(IN_PLACE_COPY_PREFIX))).toStdString() +
                       name + ".XXXXXX";
    int fd = ops.createTemp(copy);
    if (fd < 0) return {};
    bool ok = writeAll(fd, bytes) && ops.fsync(fd) == 0;
    ok = ops.close(fd) == 0 && ok;
    if (ok) return copy;
    ops.unlink(copy);
    return {};
}

}  // namespace

bool rewriteInPlace(const std::string& nativePath, std::string_view bytes) {
    FileSystemOps& ops = fileSystemOps();
    std::string old;
    if (!readWholeFile(nativePath, old)) return false;
    const std::string copy = keepCopy(ops, nativePath, old);
    if (copy.empty()) return false;

    const size_t longest = std::max(old.size(), bytes.size());
    int fd = ops.openForUpdate(nativePath);
    if (fd < 0) {
        ops.unlink(copy);
        return false;
    }
    // The room first: a file that cannot grow to the new size is not touched. (A failed reservation may
    // still have lengthened the file with zeros; the old bytes are put back below either way.)
    bool ok = bytes.empty() || ops.fallocate(fd, static_cast<off_t>(bytes.size())) == 0;
    ok = ok && writeOver(ops, fd, bytes, longest);
    ok = ops.close(fd) == 0 && ok;
    if (ok) {
        ops.unlink(copy);
        return true;
    }
    // Put the old bytes back: their blocks are still the file's, so this needs no new room.
    bool restored = false;
    fd = ops.openForUpdate(nativePath);
    if (fd >= 0) {
        restored = writeOver(ops, fd, old, longest);
        restored = ops.close(fd) == 0 && restored;
    }
    if (restored) ops.unlink(copy);
    return false;
}

}  // namespace plat
