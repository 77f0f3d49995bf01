/*
 * Manages the recovery journals' place on disk with POSIX calls. It makes the recovery folder,
 * names new journals, and lists existing journals by their .log files. JournalLock keeps an
 * exclusive, non-blocking flock on a journal's lock file for as long as its descriptor stays open.
 * JournalLog appends to the log, cuts it and syncs it. Each failure comes back as false, with
 * strerror's text in an optional QString.
 */
#include "document/journal/journal_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/user_folder.h"

namespace pleko::journal {

namespace {

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A null error pointer is allowed, so callers that need no reason can pass nothing.
void setError(QString* error, int code) {
    if (error) *error = reason(code);
}

}  // namespace

QString recoveryFolder() { return plat::userDir() + QStringLiteral("/recovery"); }

bool ensureFolder(const QString& folder, QString* error) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    // An existing directory is accepted as it is, and its mode is left unchanged.
    if (::stat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        setError(error, ENOTDIR);
        return false;
    }
    // EEXIST covers the folder appearing between the stat and the mkdir, for example when it is
    // made by another instance starting at the same moment.
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) return true;
    setError(error, errno);
    return false;
}

QString newJournalStem() {
    static std::atomic<unsigned> counter{0};
    // The counter belongs to this process and starts at 1, so two stems made in one millisecond by
    // one process still differ, for example 4242-1-<ms> and 4242-2-<ms>.
    return QStringLiteral("%1-%2-%3")
        .arg(static_cast<qint64>(::getpid()))
        .arg(counter.fetch_add(1) + 1)
        .arg(QDateTime::currentMSecsSinceEpoch());
}

JournalPaths JournalPaths::of(const QString& folder, const QString& stem) {
    const QString prefix = folder + QLatin1Char('/') + stem;
    return {prefix + QStringLiteral(".lock"), prefix + QStringLiteral(".base"), prefix + QStringLiteral(".log")};
}

std::vector<QString> journalStems(const QString& folder) {
    std::vector<QString> stems;
    const QStringList logs = QDir(folder).entryList({QStringLiteral("*.log")}, QDir::Files | QDir::Hidden, QDir::Name);
    // Drops the four characters of ".log", so "abc.log" gives the stem "abc".
    for (const QString& name : logs) stems.push_back(name.left(name.size() - 4));
    std::sort(stems.begin(), stems.end());
    return stems;
}

JournalLock& JournalLock::operator=(JournalLock&& other) noexcept {
    if (this != &other) {
        // The lock this object already holds is freed before it takes the other's descriptor, and
        // the source is left holding nothing.
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool JournalLock::acquire(const QString& path, bool create) {
    release();
    // O_CLOEXEC stops child processes from inheriting the descriptor, and with it the lock.
    const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0600);
    if (fd < 0) return false;
    // A new open file description: a second lock in this process conflicts like another process's.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void JournalLock::release() noexcept {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor frees the lock
    fd_ = -1;
}

bool JournalLog::open(const QString& path, QString* error) {
    close();
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) setError(error, errno);
    return fd_ >= 0;
}

bool JournalLog::append(std::string_view bytes, QString* error) {
    if (fd_ < 0) {
        setError(error, EBADF);
        return false;
    }
    while (!bytes.empty()) {
        // O_APPEND puts every write at the current end, so after a short write the loop carries on
        // with the bytes that remain.
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, errno);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool JournalLog::truncate(uint64_t size, QString* error) {
    if (fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0) return true;
    // A closed log reports EBADF; otherwise the reason is errno from ftruncate.
    setError(error, fd_ < 0 ? EBADF : errno);
    return false;
}

bool JournalLog::sync(QString* error) {
    if (fd_ >= 0 && ::fdatasync(fd_) == 0) return true;
    setError(error, fd_ < 0 ? EBADF : errno);
    return false;
}

void JournalLog::close() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace pleko::journal
