/*
 * Builds the settings file path and the user messages about it, judging the file only by its
 * file-system status and an open test.
 */
#include "shell/settings_file.h"

#include <QFileInfo>

#include "platform/core/file_system_ops.h"
#include "platform/core/user_folder.h"

namespace pleko {

QString settingsFilePath() { return plat::userFilePath(QStringLiteral("Pleko.ini")); }

QString settingsFileProblem(const QString& path) {
    QFileInfo info(path);
    // A missing file means defaults with no message; a symlink whose target is gone still counts
    // as present and is reported.
    if (!info.exists() && !info.isSymLink()) return {};
    // Only a regular file that can be opened passes; a folder or an unopenable file falls through
    // to the message.
    if (info.isFile() && plat::canOpenFile(path, false)) return {};
    return QStringLiteral("設定ファイルを読み込めません。既定の設定で起動します。\n"
                          "このファイルは書き換えません。\n\n%1")
        .arg(path);
}

QString settingsSaveFailedMessage(const QString& path) {
    return QStringLiteral("設定を保存できませんでした。\n\n%1").arg(path);
}

}  // namespace pleko
