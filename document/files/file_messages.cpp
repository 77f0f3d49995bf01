/*
 * Builds the Japanese texts shown when a file cannot be opened or saved, or was changed by another
 * program. After a failure, openFailure and saveFailure probe the path's attributes to pick an
 * errno, or one of two negative codes of their own. withReason turns that code into a sentence
 * below the headline, and a failure the attributes do not explain gets the caller's fallback text.
 */
#include "document/files/file_messages.h"

#include <cerrno>
#include <cstring>

#include "platform/core/file_probe.h"
#include "platform/core/paths.h"

namespace pleko {

// Each listed errno gets a fixed sentence and 0 means no known cause. Any other code falls back to
// its number and the C library's strerror text, converted from the local 8-bit encoding.
QString fileErrorReason(int errnum) {
    switch (errnum) {
    case ENOENT: return QStringLiteral(u"ファイルが存在しません");
    case EISDIR: return QStringLiteral(u"フォルダです。ファイルを指定してください");
    case ENOTDIR: return QStringLiteral(u"途中の名前がフォルダではありません");
    case EACCES: return QStringLiteral(u"アクセスする権限がありません");
    case EPERM: return QStringLiteral(u"変更を禁止されたファイルです（変更不可属性）");
    case EROFS: return QStringLiteral(u"読み取り専用のファイルシステムにあります");
    case ENOSPC: return QStringLiteral(u"ディスクの空き容量が足りません");
    case EDQUOT: return QStringLiteral(u"ディスクの使用量の上限を超えています");
    case ENAMETOOLONG: return QStringLiteral(u"パスが長すぎます");
    case EIO: return QStringLiteral(u"入出力エラーが起きました");
    case ENOMEM: return QStringLiteral(u"メモリが足りません");
    case ETXTBSY: return QStringLiteral(u"他のプログラムが使用中です");
    case 0: return QStringLiteral(u"原因がわかりません");
    default: return QStringLiteral(u"エラーが起きました（%1: %2）").arg(errnum).arg(QString::fromLocal8Bit(std::strerror(errnum)));
    }
}

namespace {

// A failure whose cause the attributes do not show.
constexpr int UNKNOWN_CAUSE = -1;
// Something that exists but is no plain file (a FIFO, a device, a socket).
constexpr int NOT_A_FILE = -2;

QString withReason(const QString& what, int errnum, const QString& unknown) {
    const QString reason = errnum == UNKNOWN_CAUSE ? unknown
                           : errnum == NOT_A_FILE  ? QStringLiteral(u"通常のファイルではありません（パイプやデバイスは開けません）")
                                                   : fileErrorReason(errnum);
    // The reason follows a blank line and gets the closing full stop that fileErrorReason leaves
    // off.
    return what + QStringLiteral(u"\n\n") + reason + QStringLiteral(u"。");
}

// The reason an open for reading failed.
int openFailure(const QString& path) {
    plat::FileProbe& probe = plat::fileProbe();
    const plat::FileStatus s = probe.status(path);
    // A status call that failed reports its own error; a plain absence reports ENOENT.
    if (!s.exists) return s.error ? s.error : ENOENT;
    if (s.isFolder) return EISDIR;
    if (!s.isRegular) return NOT_A_FILE;
    if (const int refused = probe.readAccess(path)) return refused;
    return UNKNOWN_CAUSE;
}

// The reason a write to path failed, from what can be seen afterwards.
int saveFailure(const QString& path, int64_t neededBytes) {
    plat::FileProbe& probe = plat::fileProbe();
    const plat::FileStatus target = probe.status(path);
    // A missing target is normal for a save, so only an existing folder in its place is an error
    // here; the containing folder is checked next.
    if (target.exists && target.isFolder) return EISDIR;
    QString folder = plat::folderPart(path);
    if (folder.isEmpty()) folder = QStringLiteral(".");
    const plat::FileStatus where = probe.status(folder);
    if (!where.exists) return where.error ? where.error : ENOENT;
    if (!where.isFolder) return ENOTDIR;
    // An existing file needs write access to itself, and a new one needs write access to the
    // folder that would hold it.
    if (target.exists) {
        if (const int refused = probe.writeAccess(path)) return refused;
    } else if (const int refused = probe.writeAccess(folder)) {
        return refused;
    }
    const int64_t available = probe.availableBytes(folder);
    // A negative availability means unknown and names nothing. With 4 bytes free and 10 needed, or
    // with none free at all, the disk is named full.
    if (available >= 0 && (available == 0 || (neededBytes >= 0 && available < neededBytes))) return ENOSPC;
    return UNKNOWN_CAUSE;
}

}  // namespace

QString openErrorText(const QString& path) {
    return withReason(QStringLiteral(u"%1 を開けませんでした。").arg(path), openFailure(path),
                      QStringLiteral(u"ファイルを最後まで読み込めませんでした"));
}

QString saveErrorText(const QString& path, int64_t neededBytes) {
    return withReason(QStringLiteral(u"%1 を保存できませんでした。").arg(path), saveFailure(path, neededBytes),
                      QStringLiteral(u"ファイルへの書き込みが途中で失敗しました"));
}

int writeRefusal(const QString& path) { return plat::fileProbe().writeAccess(path); }

QString readOnlySaveText(const QString& path, int errnum) {
    return QStringLiteral(u"%1 に書き込めません。\n\n%2。\n\n名前を付けて保存しますか？").arg(path, fileErrorReason(errnum));
}

QString changedOnDiskSaveQuestion(const QString& name) {
    return QStringLiteral(u"%1 は他のプログラムによって変更されています。\n\n上書きしますか？").arg(name);
}

QString changedOnDiskReloadQuestion(const QString& name) {
    return QStringLiteral(u"%1 は他のプログラムによって変更されました。\n\n再読み込みしますか？").arg(name);
}

QString deletedOnDiskNotice(const QString& name) {
    return QStringLiteral(u"%1 は他のプログラムによって削除されました。\n\n上書き保存すると新しく作成されます。").arg(name);
}

}  // namespace pleko
