#pragma once
// FakeFileProbe: the real file attributes, except for the answers a test sets: a path that may not be
// written or read (with the errno that says why) and the free space of the file systems.
#include <QHash>
#include <QString>

#include "platform/core/file_probe.h"

namespace plat::testing {

class FakeFileProbe : public FileProbe {
public:
    FakeFileProbe() : guard_(*this) {}

    void refuseWrite(const QString& path, int errnum) { writeRefused_.insert(path, errnum); }
    void refuseRead(const QString& path, int errnum) { readRefused_.insert(path, errnum); }
    void allowAll() {
        writeRefused_.clear();
        readRefused_.clear();
    }
    // -1: the real answer.
    void setAvailableBytes(int64_t bytes) { available_ = bytes; }

    FileStatus status(const QString& path) override { return realFileProbe().status(path); }
    int writeAccess(const QString& path) override {
        return writeRefused_.contains(path) ? writeRefused_.value(path) : realFileProbe().writeAccess(path);
    }
    int readAccess(const QString& path) override {
        return readRefused_.contains(path) ? readRefused_.value(path) : realFileProbe().readAccess(path);
    }
    int64_t availableBytes(const QString& folder) override {
        return available_ >= 0 ? available_ : realFileProbe().availableBytes(folder);
    }

private:
    QHash<QString, int> writeRefused_;
    QHash<QString, int> readRefused_;
    int64_t available_ = -1;
    ScopedFileProbe guard_;
};

}  // namespace plat::testing
