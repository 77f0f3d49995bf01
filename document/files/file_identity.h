#pragma once
// Whether the file behind a document was changed by another program. A document remembers the file's
// identity (size, modification time, inode, device) when it reads or writes the file; comparing it with
// the file's attributes now tells a change or a deletion without reading any content.
#include <QString>
#include <cstdint>

namespace pleko {

struct FileIdentity {
    bool exists = false;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    uint64_t inode = 0;
    uint64_t device = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at path now (through plat::fileProbe); exists false when there is none.
FileIdentity fileIdentityOf(const QString& path);

enum class DiskChange { None, Changed, Deleted };

// The identity of one document's file as the document last read or wrote it, and which change of it
// the user was last told about.
class DiskFileWatch {
public:
    // The document read or wrote path just now: its identity now is the known one, nothing reported.
    void remember(const QString& path);
    // No file (a new document).
    void forget();
    const QString& path() const noexcept { return path_; }
    // The identity the document last read or wrote.
    const FileIdentity& known() const noexcept { return known_; }
    bool watches(const QString& path) const;

    // How the file differs from the known identity now (for a save: None, Changed or Deleted).
    DiskChange change() const;
    // A change the user has not been told about yet, once per change: a file changed again after the
    // user was told is a new change; a deleted file is reported once. None when the file is as known.
    DiskChange takeUnreportedChange();
    // The user was told the file was deleted, and it has not come back since.
    bool reportedDeleted() const noexcept { return hasReported_ && !reported_.exists; }

private:
    QString path_;
    FileIdentity known_;
    FileIdentity reported_;
    bool hasReported_ = false;
};

}  // namespace pleko
