/*
 * Splits '/'-separated paths with lastIndexOf alone. The last '/' bounds the file name, and a dot
 * counts as the extension dot only when it lies after that slash. The other helpers and both
 * backup names build on extensionDot and pathWithoutExtension.
 */
#include "platform/core/paths.h"

namespace plat {
namespace {

// Index of the dot that starts the file name's extension, or -1.
qsizetype extensionDot(const QString& path) {
    qsizetype slash = path.lastIndexOf(u'/');
    qsizetype dot = path.lastIndexOf(u'.');
    // A dot in a folder name is ignored: "/d.x/a" has its dot at 2 and its slash at 4, so the
    // result is -1.
    return dot > slash ? dot : -1;
}

}  // namespace

QString fileNamePart(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString folderPart(const QString& path) {
    qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QString();
    // A file at the root keeps "/" as its folder, so it is not mistaken for the slash-less case,
    // which gives an empty string.
    if (slash == 0) return QStringLiteral("/");
    return path.left(slash);
}

QString extensionPart(const QString& path) {
    qsizetype dot = extensionDot(path);
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString pathWithoutExtension(const QString& path) {
    qsizetype dot = extensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

QString baseNamePart(const QString& path) { return fileNamePart(pathWithoutExtension(path)); }

bool hasExtension(const QString& path, const QString& ext) {
    return extensionPart(path).compare(ext, Qt::CaseInsensitive) == 0 && extensionDot(path) >= 0;
}

QString backupPath(const QString& path) { return pathWithoutExtension(path) + QStringLiteral(".BAK"); }

QString timestampedBackupPath(const QString& path, const QDateTime& localTime) {
    return pathWithoutExtension(path) + u'_' + localTime.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".bak");
}

}  // namespace plat
