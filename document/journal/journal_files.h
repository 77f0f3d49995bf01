#pragma once
// The recovery journals on disk: the folder, each journal's three files and its lock.
//
// A journal is <stem>.lock, <stem>.base and <stem>.log in the recovery folder (0700; the files 0600). The
// lock is taken first and held for the journal's life with flock(): the kernel frees it when the process
// dies, so a journal whose lock cannot be taken belongs to a running instance and is left alone.
//
// Every call here touches the disk (a network home can stall): only the journal's worker thread and
// start-up use them, never the UI thread while editing.
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pleko::journal {

// userDir()/recovery.
QString recoveryFolder();
// Creates folder (mode 0700) when missing. False, with the reason in error, when it cannot be made or a
// file of that name is in the way.
bool ensureFolder(const QString& folder, QString* error = nullptr);
// A stem no other journal of this or another process uses: process id, a counter, the time.
QString newJournalStem();

struct JournalPaths {
    QString lock;
    QString base;
    QString log;
    static JournalPaths of(const QString& folder, const QString& stem);
};

// The stems of the journals in folder (every <stem>.log), sorted; none for a missing folder.
std::vector<QString> journalStems(const QString& folder);

// An exclusive flock() on a lock file, held until release() or destruction.
class JournalLock {
public:
    JournalLock() = default;
    ~JournalLock() { release(); }
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;
    JournalLock(JournalLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    JournalLock& operator=(JournalLock&& other) noexcept;

    // Takes the lock without waiting; create: make the file (0600) when missing. False when another
    // holder has it (in this process too) or the file cannot be opened.
    bool acquire(const QString& path, bool create);
    void release() noexcept;
    bool held() const noexcept { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A log opened for appending (created 0600 when missing).
class JournalLog {
public:
    JournalLog() = default;
    ~JournalLog() { close(); }
    JournalLog(const JournalLog&) = delete;
    JournalLog& operator=(const JournalLog&) = delete;

    bool open(const QString& path, QString* error = nullptr);
    // Appends every byte (retrying short writes); false on a failure, with the reason in error. A failed
    // append may leave part of the bytes: the reader ignores a torn tail.
    bool append(std::string_view bytes, QString* error = nullptr);
    // Cuts the log to size bytes (a torn append removed before the next).
    bool truncate(uint64_t size, QString* error = nullptr);
    // fdatasync(); false on a failure.
    bool sync(QString* error = nullptr);
    void close() noexcept;
    bool isOpen() const noexcept { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace pleko::journal
