#include "platform/core/profile.h"

#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/cp932.h"
#include "platform/core/safe_writer.h"

namespace plat {
namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

int parseInt(std::string_view v, int def) {
    if (v.empty()) return def;
    size_t i = 0;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
    uint32_t n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = n * 10u + static_cast<uint32_t>(v[i] - '0');
    if (negative) n = 0u - n;
    return static_cast<int>(n);
}

// Takes the lock beside the profile, polling with short pauses (QLockFile's own wait sleeps 100 ms and
// more between tries, long for saves that take a millisecond). True when it is held, or when no lock
// file can be made there (the save goes on unlocked); false when another process held it throughout.
bool takeLock(QLockFile& lock) {
    lock.setStaleLockTime(PROFILE_STALE_LOCK_MS);
    QDeadlineTimer deadline(PROFILE_LOCK_WAIT_MS);
    for (int pauseMs = 1;; pauseMs = std::min(pauseMs * 2, 50)) {
        if (lock.tryLock(0)) return true;
        if (lock.error() != QLockFile::LockFailedError) return true;
        if (deadline.hasExpired()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
}

}  // namespace

Profile::Profile(QString path) : path_(std::move(path)) {}

Profile::Stamp Profile::stampNow() const {
    Stamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return s;
}

void Profile::ensureFresh() {
    Stamp now = stampNow();
    if (loaded_ && now == loadedStamp_) return;
    // The stamp is taken before reading: a change during the read shows up as a new stamp next time.
    std::string bytes;
    unreadable_ = now.exists && !readWholeFile(path_, bytes);
    text_.parse(std::move(bytes));
    loadedStamp_ = now;
    loaded_ = true;
    dirty_ = false;
    for (const auto& w : pending_) dirty_ = text_.set(w.section, w.key, w.valueText) || dirty_;
}

std::optional<std::string_view> Profile::lookup(const QString& section, const QString& key) {
    ensureFresh();
    return text_.find(escapeSectionName(section), utf8(key));
}

QString Profile::getString(const QString& section, const QString& key, const QString& def) {
    auto v = lookup(section, key);
    return v ? fromUtf8(*v) : def;
}

std::string Profile::getStringCp932(const QString& section, const QString& key, std::string_view def) {
    auto v = lookup(section, key);
    return v ? fromQString(fromUtf8(*v)) : std::string(def);
}

int Profile::getInt(const QString& section, const QString& key, int def) {
    auto v = lookup(section, key);
    return v ? parseInt(*v, def) : def;
}

bool Profile::write(const QString& section, const QString& key, std::string_view value) {
    std::string k = utf8(key);
    if (!isValidProfileKey(k)) return false;
    ensureFresh();
    PendingWrite w{escapeSectionName(section), std::move(k), valueTextFor(value)};
    dirty_ = text_.set(w.section, w.key, w.valueText) || dirty_;
    pending_.push_back(std::move(w));
    return batchDepth_ > 0 ? true : save();
}

bool Profile::writeString(const QString& section, const QString& key, const QString& value) {
    return write(section, key, utf8(value));
}

bool Profile::writeStringCp932(const QString& section, const QString& key, std::string_view cp932) {
    return write(section, key, utf8(toQString(cp932)));
}

bool Profile::writeInt(const QString& section, const QString& key, int value) {
    return write(section, key, std::to_string(value));
}

bool Profile::save() {
    if (pending_.empty() && !dirty_) return true;
    ensureFresh();  // another instance's save is re-read here and our writes replayed over it
    if (!dirty_) {
        pending_.clear();
        return true;
    }
    if (unreadable_) return false;
    QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) return false;
    // Re-read, merge and write under a lock beside the file, so that another instance cannot save
    // between our read and our rename (its keys would be lost). A folder where no lock file can be made
    // is saved unlocked; a lock another live instance holds longer than the wait fails the save (the
    // writes stay pending for the next one).
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!takeLock(lock)) return false;
    ensureFresh();
    if (unreadable_) return false;
    if (!writeFileSafely(path_, text_.serialize())) return false;
    pending_.clear();
    dirty_ = false;
    loadedStamp_ = stampNow();
    return true;
}

std::string Profile::dump() {
    ensureFresh();
    return text_.dump();
}

}  // namespace plat
