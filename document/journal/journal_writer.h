#pragma once
// JournalWriter: one document's journal on disk, written by its own worker thread.
//
// The caller (the UI thread) only queues work; every file operation happens on the worker. A generation
// starts at a clean point: the worker takes the journal's lock (before any other file), hard-links the
// file as opened or saved into the journal folder as the base, or copies it when linking fails, or writes
// the bytes handed over when the file on disk is not what was opened. The log is created with its header
// when the first group arrives (a document without unsaved changes leaves no log). Groups are appended
// and made durable with fdatasync before the worker sleeps again.
//
// A journal that cannot be written never blocks: the worker keeps the bytes (up to MAX_PENDING), retries
// every retryInterval, and reports the failure once through takeError(); past MAX_PENDING it drops the
// generation until the next clean point.
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "document/journal/journal_files.h"
#include "document/journal/journal_format.h"

namespace pleko::journal {

class JournalWriter {
public:
    static constexpr size_t MAX_PENDING = size_t{256} << 20;

    JournalWriter(QString folder, QString stem,
                  std::chrono::milliseconds retryInterval = std::chrono::seconds(10));
    // Drains the queue for at most drainLimit, then stops the worker; the files stay (a clean close
    // calls remove() first).
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // A clean point. sourcePath: the file as opened or saved (empty: untitled, or the file is not what was
    // opened); baseBytes: the base's bytes when there is no file to link. header: everything but the base's
    // size and hash, which the worker fills in from the base it made.
    void startGeneration(const Header& header, const QString& sourcePath, std::optional<std::string> baseBytes);
    // Closed groups (JournalRecorder::takeClosedGroups) to append.
    void append(std::string groups);
    // Deletes the journal's files and lets its lock go (after a successful save, or closing unsaved).
    void remove();
    // Waits until the queue is written (or failed) for at most limit; true when nothing is left.
    bool drain(std::chrono::milliseconds limit);
    // The first failure since the last call (its reason), once.
    std::optional<QString> takeError();

    const JournalPaths& paths() const noexcept { return paths_; }
    std::chrono::milliseconds drainLimit{3000};

private:
    struct Task {
        enum Kind { Start, Append, Remove } kind;
        Header header;
        QString source;
        std::optional<std::string> baseBytes;
        std::string bytes;
    };

    void run();
    void perform(Task& task);
    bool startOnDisk();
    bool writePending();
    void fail(const QString& reason);
    void removeFiles();

    const QString folder_;
    const JournalPaths paths_;
    const std::chrono::milliseconds retryInterval_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> queue_;
    bool stopping_ = false;
    bool busy_ = false;
    std::optional<QString> error_;
    bool errorReported_ = false;

    // Worker-only state.
    JournalLock lock_;
    JournalLog log_;
    Header header_;
    QString source_;
    std::optional<std::string> baseBytes_;
    bool generation_ = false;  // a generation is started and not dropped
    bool onDisk_ = false;      // its base and log header are written
    std::string pending_;      // groups not yet written
    uint64_t logSize_ = 0;     // the log's bytes up to its last complete group

    std::thread worker_;
};

}  // namespace pleko::journal
