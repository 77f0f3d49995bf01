#include "platform/core/user_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace plat {

QString userDir() {
    QString home = qEnvironmentVariable("PLEKO_HOME");
    if (!home.isEmpty()) return home;
    // Same as the application config location for the application name "pleko" without an
    // organisation, but independent of how QCoreApplication was named.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/pleko");
}

QString userFilePath(const QString& name) { return userDir() + u'/' + name; }

bool ensureUserDir() { return QDir().mkpath(userDir()); }

}  // namespace plat
