/*
 * Writes one document's journal on a worker thread. The public calls only push Tasks onto queue_
 * under mutex_ and wake the worker. run() pops the tasks one at a time and performs them with the
 * mutex released. A Start task resets the generation and links the base. Append tasks collect
 * bytes in pending_. The first write calls startOnDisk(), which writes the base and the log
 * header. Failed writes keep pending_ and are retried after retryInterval_. errorReported_ limits
 * reports to one per run of failures, until a write succeeds.
 */
#include "document/journal/journal_writer.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pleko::journal {

namespace {

// error must not be null: it is written on every failure path. A failed allocation for the file's
// size is reported with the ENOMEM message.
std::optional<std::string> readWhole(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return std::nullopt;
    }
    std::string bytes;
    try {
        const qint64 size = f.size();
        bytes.resize(static_cast<size_t>(size));
        if (size > 0 && f.read(bytes.data(), size) != size) {
            *error = f.errorString();
            return std::nullopt;
        }
    } catch (const std::bad_alloc&) {
        *error = QString::fromLocal8Bit(std::strerror(ENOMEM));
        return std::nullopt;
    }
    return bytes;
}

// Writes a new file (0600) with bytes and makes it durable.
bool writeNew(const QString& path, std::string_view bytes, QString* error) {
    // Removing the name first puts the bytes into a new file, never into a base that may be
    // hard-linked to the document's file.
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    JournalLog file;
    if (!file.open(path, error)) return false;
    return file.append(bytes, error) && file.sync(error);
}

}  // namespace

JournalWriter::JournalWriter(QString folder, QString stem, std::chrono::milliseconds retryInterval)
    : folder_(std::move(folder)), paths_(JournalPaths::of(folder_, stem)), retryInterval_(retryInterval) {
    // worker_ is declared last, so every member it uses is constructed before the thread starts.
    worker_ = std::thread([this] { run(); });
}

JournalWriter::~JournalWriter() {
    drain(drainLimit);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Tasks still queued after the drain limit are dropped. The worker then sees an empty
        // queue with stopping_ set, and returns.
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void JournalWriter::startGeneration(const Header& header, const QString& sourcePath, std::optional<std::string> baseBytes) {
    Task t{Task::Start, header, sourcePath, std::move(baseBytes), {}};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(t));
    }
    wake_.notify_all();
}

void JournalWriter::append(std::string groups) {
    // Empty groups are not queued at all.
    if (groups.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Task{Task::Append, {}, {}, {}, std::move(groups)});
    }
    wake_.notify_all();
}

void JournalWriter::remove() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Task{Task::Remove, {}, {}, {}, {}});
    }
    wake_.notify_all();
}

bool JournalWriter::drain(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns false when the limit passes with tasks still queued or one still being performed.
    return idle_.wait_for(lock, limit, [this] { return queue_.empty() && !busy_; });
}

std::optional<QString> JournalWriter::takeError() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(error_, std::nullopt);
}

// ---- the worker ----

void JournalWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (queue_.empty()) {
            // Drain waiters are woken before the worker decides whether to stop or sleep.
            busy_ = false;
            idle_.notify_all();
            if (stopping_) return;
            if (generation_ && !pending_.empty()) {
                // Writing failed: try again after the interval, or sooner when work arrives.
                if (wake_.wait_for(lock, retryInterval_, [this] { return !queue_.empty() || stopping_; })) continue;
                busy_ = true;
                lock.unlock();
                writePending();
                lock.lock();
            } else {
                wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            }
            continue;
        }
        Task task = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // The lock is released during file work, so the queueing calls never wait on disk I/O.
        lock.unlock();
        perform(task);
        lock.lock();
    }
}

void JournalWriter::perform(Task& task) {
    switch (task.kind) {
    case Task::Start: {
        QString error;
        // A new clean point discards the previous generation's files and any bytes not yet
        // written.
        removeFiles();
        pending_.clear();
        header_ = task.header;
        source_ = task.source;
        baseBytes_ = std::move(task.baseBytes);
        onDisk_ = false;
        generation_ = true;
        if (!ensureFolder(folder_, &error) || (!lock_.held() && !lock_.acquire(paths_.lock, true))) {
            // ensureFolder gives a message; a failed lock acquisition leaves only errno.
            fail(error.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : error);
            return;
        }
        // The safe writer always writes a new file, so the linked bytes stay those of this clean point.
        if (!baseBytes_ && !source_.isEmpty() &&
            ::link(QFile::encodeName(source_).constData(), QFile::encodeName(paths_.base).constData()) == 0)
            source_.clear();  // linked: nothing to copy later
        return;
    }
    case Task::Append:
        // After a generation is dropped, groups are ignored until the next Start.
        if (!generation_) return;  // stopped until the next clean point
        pending_ += task.bytes;
        // MAX_PENDING is 268435456 bytes: 255 MiB pending plus a 2 MiB group exceeds it, and the
        // generation is dropped.
        if (pending_.size() > MAX_PENDING) {
            fail(QString::fromLocal8Bit(std::strerror(ENOSPC)));
            generation_ = false;
            pending_.clear();
            pending_.shrink_to_fit();
            return;
        }
        writePending();
        return;
    case Task::Remove:
        removeFiles();
        // The lock file is deleted only when this writer holds the lock, so another instance's
        // lock file is never deleted here.
        if (lock_.held()) ::unlink(QFile::encodeName(paths_.lock).constData());
        lock_.release();
        generation_ = false;
        pending_.clear();
        return;
    }
}

bool JournalWriter::startOnDisk() {
    QString error;
    if (!lock_.held() && (!ensureFolder(folder_, &error) || !lock_.acquire(paths_.lock, true))) {
        fail(error.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : error);
        return false;
    }
    std::optional<std::string> base;
    // The base comes from the bytes handed over, else a copy of the source file, else the link
    // made at the clean point.
    if (baseBytes_) {
        if (!writeNew(paths_.base, *baseBytes_, &error)) return fail(error), false;
        base = std::move(baseBytes_);
        baseBytes_.reset();
    } else if (!source_.isEmpty()) {
        base = readWhole(source_, &error);
        if (!base || !writeNew(paths_.base, *base, &error)) return fail(error), false;
        source_.clear();
    } else {
        base = readWhole(paths_.base, &error);  // linked at the clean point
        // An untitled document with no base file gets an empty base.
        if (!base && header_.pathUtf8.empty()) base = std::string();  // untitled and empty: no base needed
        if (!base) return fail(error), false;
    }
    // The header's base size and hash describe whichever base was used.
    header_.baseSize = base->size();
    header_.baseHash = contentHash(*base);
    std::string head;
    appendHeader(head, header_);
    ::unlink(QFile::encodeName(paths_.log).constData());
    if (!log_.open(paths_.log, &error) || !log_.append(head, &error)) return fail(error), false;
    // logSize_ starts at the header's length and is the point every retry truncates back to.
    logSize_ = head.size();
    onDisk_ = true;
    return true;
}

bool JournalWriter::writePending() {
    QString error;
    if (!onDisk_ && !startOnDisk()) return false;
    // A failed append may have left part of a group: cut back to the last complete one before retrying.
    if (!log_.truncate(logSize_, &error) || !log_.append(pending_, &error) || !log_.sync(&error)) {
        fail(error);
        return false;
    }
    logSize_ += pending_.size();
    pending_.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    // After a success, the next failure is reported again.
    errorReported_ = false;
    return true;
}

void JournalWriter::fail(const QString& reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first failure since the last successful write is stored. It stays stored until
    // takeError() takes it.
    if (errorReported_) return;
    errorReported_ = true;
    error_ = reason;
}

void JournalWriter::removeFiles() {
    log_.close();
    ::unlink(QFile::encodeName(paths_.log).constData());
    ::unlink(QFile::encodeName(paths_.base).constData());
    // With onDisk_ false, the next write recreates the base and the log header.
    onDisk_ = false;
}

}  // namespace pleko::journal
