#pragma once
// The messages of a file that cannot be opened, saved or overwritten: each names the path and says why
// in Japanese. The reason is found from the file's attributes (plat::fileProbe) after the failure, so
// the writers below need not carry an error code up.
#include <QString>
#include <cstdint>

namespace pleko {

// Why an operation failed with errnum, as a Japanese sentence without the final "。".
QString fileErrorReason(int errnum);

// "%1 を開けませんでした。\n\n<reason>。" for a path that could not be opened for reading (missing, a
// folder, no permission, a read error).
QString openErrorText(const QString& path);

// "%1 を保存できませんでした。\n\n<reason>。" for a write to path that failed; neededBytes (when known,
// else -1) lets a full disk be named.
QString saveErrorText(const QString& path, int64_t neededBytes = -1);

// Why path cannot be written now (0 when it can): the errno of plat::fileProbe().writeAccess.
int writeRefusal(const QString& path);

// The question of Save on a file the process may not write: it names the path and the reason and
// offers Save As.
QString readOnlySaveText(const QString& path, int errnum);

// The questions about a file another program changed, and the notice of one it deleted.
QString changedOnDiskSaveQuestion(const QString& name);
QString changedOnDiskReloadQuestion(const QString& name);
QString deletedOnDiskNotice(const QString& name);

}  // namespace pleko
