/*
 * Saves files by writing a temporary beside the target and renaming it over the target on commit,
 * so a save that fails before the rename leaves the target untouched. open() resolves symlinks,
 * records the target's mode and owner, and creates the temporary. If the folder refuses new files
 * but the target is writable, it buffers everything instead and rewrites the target in place at
 * commit. write() streams into the temporary or the buffer; commit() copies permissions, syncs,
 * renames and syncs the folder. rollback() and the destructor delete an uncommitted temporary, and
 * removeLeftTemporaries() removes leftovers that match the temporaries' name pattern.
 */
#include "platform/core/safe_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/in_place_write.h"

namespace plat {
namespace {

// umask() cannot be read without setting it, and it is process-wide: read it once, early.
mode_t processUmask() {
    // Setting the mask to 0 and straight back reads it; the static does this only once.
    static const mode_t mask = [] {
        mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}
// Forces the read during static initialization rather than at the first save.
[[maybe_unused]] const mode_t umaskAtStart = processUmask();

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // A bare name lives in "."; "/x" lives in "/".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symlinks (at most 40) to the file actually to be written; a dangling link gives its target.
std::string resolveSymlinks(std::string path) {
    // 40 hops bound a link loop; past that, the last path reached is used.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        // The buffer is one byte larger than st_size (or 256 when that is 0), so a result that
        // fills it means the link changed, and the loop stops.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
        target.resize(static_cast<size_t>(n));
        // A relative target is resolved against the link's own folder.
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    return path;
}

// The temporaries of a target are "." + its name (cut to leave room in NAME_MAX) + ".pleko-" + six
// characters that mkstemp fills in: a pattern no one's own files are likely to follow.
constexpr size_t TEMP_NAME_MAX = 200;
constexpr size_t TEMP_SUFFIX = 6;

std::string tempPrefix(std::string_view targetName) {
    // Long names are cut so that the whole temporary name stays short: a 250-byte name gives 1 +
    // 200 + 7 + 6 = 214 bytes.
    std::string name(targetName.substr(0, TEMP_NAME_MAX));
    return "." + name + ".pleko-";
}

bool isTempSuffix(std::string_view s) {
    // Accepts only six ASCII letters or digits, the characters the X's may become.
    if (s.size() != TEMP_SUFFIX) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void fsyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fileSystemOps().fsync(fd);  // best effort: the rename is already done
    ::close(fd);
}

}  // namespace

SafeFileWriter::~SafeFileWriter() { rollback(); }

bool SafeFileWriter::open(const QString& path) {
    // Any temporary from an earlier open() is deleted first, so a writer can be reused.
    rollback();
    failed_ = false;
    pending_.clear();
    if (path.isEmpty()) return false;
    target_ = resolveSymlinks(QFile::encodeName(path).toStdString());

    struct stat st {};
    hadTarget_ = ::stat(target_.c_str(), &st) == 0;
    // stat follows the resolved path; an existing target that is not a regular file is refused.
    if (hadTarget_ && !S_ISREG(st.st_mode)) return false;
    // A new file gets 0666 less the umask, as a plain create would: with umask 022, that is 0644.
    mode_ = hadTarget_ ? (st.st_mode & 07777) : (0666 & ~processUmask());
    uid_ = hadTarget_ ? st.st_uid : 0;
    gid_ = hadTarget_ ? st.st_gid : 0;

    temp_ = folderOf(target_) + "/" + tempPrefix(nameOf(target_)) + std::string(TEMP_SUFFIX, 'X');
    FileSystemOps& ops = fileSystemOps();
    fd_ = ops.createTemp(temp_);
    if (fd_ >= 0) {
        state_ = State::Temp;
        return true;
    }
    // errno is saved before later calls can change it.
    int err = errno;
    temp_.clear();
    // A folder that refuses new files but holds a writable target: rewrite the target in place.
    if (hadTarget_ && (err == EACCES || err == EPERM) && ::access(target_.c_str(), W_OK) == 0) {
        state_ = State::InPlace;
        return true;
    }
    return false;
}

bool SafeFileWriter::write(std::string_view data) {
    if (!isOpen() || failed_) return false;
    if (state_ == State::InPlace) {
        // In-place data stays in memory until commit() writes it.
        pending_.append(data);
        return true;
    }
    // A failed write marks the writer: later writes return false and commit() rolls back.
    if (!writeAll(fd_, data)) failed_ = true;
    return !failed_;
}

bool SafeFileWriter::commit() {
    FileSystemOps& ops = fileSystemOps();
    // failed_ is only set on the temporary path, so this branch does not check it.
    if (state_ == State::InPlace) {
        state_ = State::Closed;
        bool ok = rewriteInPlace(target_, pending_);
        pending_.clear();
        return ok;
    }
    if (state_ != State::Temp || failed_) {
        rollback();
        return false;
    }
    // Permissions and owner are best effort: failing to copy them is no reason to lose the save.
    ops.fchmod(fd_, mode_);
    // chown is tried only when the old owner differs from the effective ids, which the new file
    // already has.
    if (hadTarget_ && (uid_ != ::geteuid() || gid_ != ::getegid())) ops.fchown(fd_, uid_, gid_);
    bool ok = ops.fsync(fd_) == 0;
    int fd = fd_;
    // fd_ is cleared before closing so that rollback() cannot close it a second time.
    fd_ = -1;
    // The close result counts as well; the sync result is kept even when close succeeds.
    ok = ops.close(fd) == 0 && ok;
    if (ok) ok = ops.rename(temp_, target_) == 0;
    if (!ok) {
        // On any failure the temporary is removed and the target is left as it was.
        ops.unlink(temp_);
        temp_.clear();
        state_ = State::Closed;
        return false;
    }
    temp_.clear();
    state_ = State::Closed;
    // Syncs the folder so the rename itself reaches the disk.
    fsyncFolder(folderOf(target_));
    return true;
}

void SafeFileWriter::rollback() {
    if (state_ == State::Temp) {
        FileSystemOps& ops = fileSystemOps();
        // Only the temporary path leaves anything on disk; the in-place buffer is simply dropped.
        if (fd_ >= 0) ops.close(fd_);
        ops.unlink(temp_);
    }
    fd_ = -1;
    temp_.clear();
    pending_.clear();
    state_ = State::Closed;
}

bool writeFileSafely(const QString& path, std::string_view bytes) {
    SafeFileWriter writer;
    // Stops at the first step that fails; the destructor then deletes any temporary.
    return writer.open(path) && writer.write(bytes) && writer.commit();
}

bool isTemporaryNameFor(std::string_view name, std::string_view targetName) {
    const std::string prefix = tempPrefix(targetName);
    // The exact length plus the six-character check keep other files that share the prefix from
    // matching.
    return name.size() == prefix.size() + TEMP_SUFFIX && name.substr(0, prefix.size()) == prefix &&
           isTempSuffix(name.substr(prefix.size()));
}

int removeLeftTemporaries(const QString& path) {
    if (path.isEmpty()) return 0;
    // Resolved the same way as open(), so the temporaries beside the real target are found.
    const std::string target = resolveSymlinks(QFile::encodeName(path).toStdString());
    const std::string folder = folderOf(target);
    const std::string targetName = nameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> left;
    // Names are collected first and removed only after closedir, so the folder does not change
    // during readdir.
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryNameFor(entry->d_name, targetName)) left.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : left) {
        const std::string full = folder + "/" + name;
        struct stat st {};
        // Only regular files are removed; a link or a folder with a matching name is left alone.
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (fileSystemOps().unlink(full) == 0) ++removed;
    }
    return removed;
}

}  // namespace plat
