/*
 * Copies a file by reading it whole, then handing the bytes to writeFileSafely; a missing source
 * is reported apart from read or write failures.
 */
#include "platform/core/file_copy.h"

#include <QFileInfo>
#include <string>

#include "platform/core/safe_writer.h"

namespace plat {

CopyResult copyFileSafely(const QString& source, const QString& target) {
    if (!QFileInfo::exists(source)) return CopyResult::SourceMissing;
    std::string bytes;
    if (!readWholeFile(source, bytes)) return CopyResult::Failed;
    return writeFileSafely(target, bytes) ? CopyResult::Copied : CopyResult::Failed;
}

}  // namespace plat
