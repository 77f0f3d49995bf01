/*
 * Wraps the real file-system ops so tests can make chosen calls fail. The open and create calls
 * check refusal maps keyed by native path, and a refused call sets errno and returns -1. A
 * descriptor opened on a path that has a write fault is tracked so write() can cut it short. The
 * target file and its temporaries share one fault, so one byte budget covers both.
 */
#include "platform/testing/faulty_file_system.h"

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "platform/core/safe_writer.h"

namespace plat::testing {
namespace {

std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A path with no slash is taken to lie in the current folder, so "a.txt" gives ".".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

FaultyFileSystem::FaultyFileSystem() : installed_(*this) {}
FaultyFileSystem::~FaultyFileSystem() = default;

void FaultyFileSystem::refuseNewFilesIn(const QString& folder, int err) { refusedFolders_[native(folder)] = err; }
void FaultyFileSystem::refuseReading(const QString& path, int err) { refusedReads_[native(path)] = err; }
void FaultyFileSystem::refuseWriting(const QString& path, int err) { refusedWrites_[native(path)] = err; }
void FaultyFileSystem::failWritesTo(const QString& path, size_t allowed, int err) {
    writeFaults_[native(path)] = {allowed, err};
}

// Matches the target itself, or a file in the same folder whose name isTemporaryNameFor accepts
// for the target's name. The first map entry that matches wins.
FaultyFileSystem::WriteFault* FaultyFileSystem::writeFaultFor(const std::string& path) {
    for (auto& [target, fault] : writeFaults_) {
        if (path == target) return &fault;
        const size_t slash = path.rfind('/');
        if (folderOf(path) == folderOf(target) &&
            isTemporaryNameFor(std::string_view(path).substr(slash + 1), target.substr(target.rfind('/') + 1)))
            return &fault;
    }
    return nullptr;
}

int FaultyFileSystem::createTemp(std::string& pathTemplate) {
    auto refused = refusedFolders_.find(folderOf(pathTemplate));
    // A refused folder is checked against the template before anything is created.
    if (refused != refusedFolders_.end()) return errno = refused->second, -1;
    int fd = FileSystemOps::createTemp(pathTemplate);
    if (fd >= 0)
        if (WriteFault* fault = writeFaultFor(pathTemplate)) faultyFds_[fd] = fault;
    return fd;
}

int FaultyFileSystem::openForRead(const std::string& path) {
    auto refused = refusedReads_.find(path);
    if (refused != refusedReads_.end()) return errno = refused->second, -1;
    return FileSystemOps::openForRead(path);
}

int FaultyFileSystem::openForUpdate(const std::string& path) {
    auto refused = refusedWrites_.find(path);
    if (refused != refusedWrites_.end()) return errno = refused->second, -1;
    int fd = FileSystemOps::openForUpdate(path);
    if (fd >= 0)
        if (WriteFault* fault = writeFaultFor(path)) faultyFds_[fd] = fault;
    return fd;
}

ssize_t FaultyFileSystem::write(int fd, const void* data, size_t size) {
    auto faulty = faultyFds_.find(fd);
    if (faulty != faultyFds_.end()) {
        WriteFault& fault = *faulty->second;
        // For example, with allowed 10, two writes of 6 bytes pass 6 and then 4 bytes. The next
        // write fails once with err, and later writes pass in full because fired stays set.
        if (!fault.fired && fault.allowed == 0) {
            fault.fired = true;
            return errno = fault.err, -1;
        }
        if (!fault.fired) {
            size = std::min(size, fault.allowed);
            fault.allowed -= size;
        }
    }
    // Bytes beyond the budget are not passed on, so the caller sees a short count rather than an
    // error.
    return FileSystemOps::write(fd, data, size);
}

int FaultyFileSystem::close(int fd) {
    // The descriptor is forgotten before closing, so a reused fd number cannot inherit the fault.
    faultyFds_.erase(fd);
    return FileSystemOps::close(fd);
}

}  // namespace plat::testing
