#pragma once
// Copying a file for backups: the source is read whole and written to the target through the safe
// writer, so an existing target is replaced atomically (never deleted first) and a failed copy leaves
// the old target as it was. No UI.
#include <QString>

namespace plat {

enum class CopyResult { Copied, SourceMissing, Failed };

// SourceMissing when the source does not exist (callers skip quietly); Failed when it cannot be read
// or the target cannot be written.
CopyResult copyFileSafely(const QString& source, const QString& target);

}  // namespace plat
