#pragma once
// Path pieces on '/'-separated QString paths. No path is refused for its characters and none is cut.
#include <QDateTime>
#include <QString>

namespace plat {

// The part after the last '/' ("/d/a.plk" -> "a.plk"; "a.plk" -> "a.plk"; "/d/" -> "").
QString fileNamePart(const QString& path);

// The part before the last '/' without it ("/d/e/a.plk" -> "/d/e"; "/a.plk" -> "/"; "a.plk" -> "").
QString folderPart(const QString& path);

// The extension of the file name without its dot ("/d.x/a.v1.plk" -> "plk"; "/d.x/a" -> "").
QString extensionPart(const QString& path);

// The path with only the last extension of its file name dropped ("/d/a.v1.plk" -> "/d/a.v1";
// "/d.x/a" unchanged). Backups are named from it.
QString pathWithoutExtension(const QString& path);

// The file name without its last extension ("/d/a.v1.plk" -> "a.v1").
QString baseNamePart(const QString& path);

// True when the file name's extension equals ext (given without the dot), ignoring case.
bool hasExtension(const QString& path, const QString& ext);

// Backup names: the path without its last extension + ".BAK" ("/d/a.v1.plk" -> "/d/a.v1.BAK"), and
// + "_yyyyMMddHHmmss.bak" in the given local time ("/d/a.plk" -> "/d/a_20190805140309.bak").
QString backupPath(const QString& path);
QString timestampedBackupPath(const QString& path, const QDateTime& localTime);

}  // namespace plat
