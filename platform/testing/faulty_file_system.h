#pragma once
// File-system ops for tests that fail chosen calls on chosen paths and pass everything else to the real
// system; installed for the object's lifetime. They stand in for what permissions cannot show when the
// tests run as root: a folder that refuses new files, an unreadable file, a disk that fills up.
#include <QString>
#include <cerrno>
#include <map>
#include <string>

#include "platform/core/file_system_ops.h"

namespace plat::testing {

class FaultyFileSystem : public FileSystemOps {
public:
    FaultyFileSystem();
    ~FaultyFileSystem() override;

    // No new file can be made in folder (a read-only folder: EACCES; a full one: ENOSPC).
    void refuseNewFilesIn(const QString& folder, int err = EACCES);
    // path cannot be opened for reading (an unreadable file).
    void refuseReading(const QString& path, int err = EACCES);
    // path cannot be opened for writing (a file without write permission).
    void refuseWriting(const QString& path, int err = EACCES);
    // Writing path, or a temporary the safe writer made for it, stops once with err after
    // allowed bytes in all (a short write, then a full disk); later writes go through again.
    void failWritesTo(const QString& path, size_t allowed = 0, int err = ENOSPC);

    int createTemp(std::string& pathTemplate) override;
    int openForRead(const std::string& path) override;
    int openForUpdate(const std::string& path) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int close(int fd) override;

private:
    struct WriteFault {
        size_t allowed;
        int err;
        bool fired = false;
    };
    WriteFault* writeFaultFor(const std::string& path);

    std::map<std::string, int> refusedFolders_;
    std::map<std::string, int> refusedReads_;
    std::map<std::string, int> refusedWrites_;
    std::map<std::string, WriteFault> writeFaults_;  // by target path
    std::map<int, WriteFault*> faultyFds_;
    ScopedFileSystemOps installed_;
};

}  // namespace plat::testing
