#pragma once
// What the fuzz targets share: a private folder for their files (also the per-user folder, so a target
// never reads or writes the user's settings), plain file writes without fsync, and a check that stops
// the run on a broken promise.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/file_system_ops.h"

namespace fuzzing {

// The folder of this run, created on first use and set as $PLEKO_HOME.
inline const QString& workFolder() {
    static QTemporaryDir dir;
    static const QString path = [] {
        qputenv("PLEKO_HOME", QFile::encodeName(dir.path()));
        return dir.path();
    }();
    return path;
}

inline QString workPath(const QString& name) { return workFolder() + QLatin1Char('/') + name; }

// Writes bytes to path directly (no temporary, no fsync): the fixture side of a target.
inline void putFile(const QString& path, std::string_view bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) std::abort();
}

inline std::string fileBytes(const QString& path) {
    std::string out;
    plat::readWholeFile(path, out);
    return out;
}

// The program's own saves without fsync, which only costs time here.
class NoSync : public plat::FileSystemOps {
public:
    int fsync(int) override { return 0; }
};

inline void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace fuzzing
