#include "shell/settings_file.h"

#include <QFile>
#include <QFileInfo>

#include "platform/core/user_folder.h"

namespace pleko {

QString settingsFilePath() { return plat::userFilePath(QStringLiteral("Pleko.ini")); }

QString settingsFileProblem(const QString& path) {
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return {};
    QFile f(path);
    if (info.isFile() && f.open(QIODevice::ReadOnly)) return {};
    return QStringLiteral("設定ファイルを読み込めません。既定の設定で起動します。\n"
                          "このファイルは書き換えません。\n\n%1")
        .arg(path);
}

QString settingsSaveFailedMessage(const QString& path) {
    return QStringLiteral("設定を保存できませんでした。\n\n%1").arg(path);
}

}  // namespace pleko
