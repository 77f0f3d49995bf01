#pragma once
// Checks on the settings file and the texts shown when it cannot be used. The profile itself never
// overwrites a file it could not read; these say so to the user, once, where it matters.
#include <QString>

namespace pleko {

// "Pleko.ini" in the per-user folder.
QString settingsFilePath();

// Empty when the file is missing (defaults) or readable; otherwise the message to show at start-up:
// the file exists but cannot be read (no permission, a folder of that name...), so the defaults are used
// and the file is left as it is.
QString settingsFileProblem(const QString& path);

// Shown when saving the settings failed (read-only or missing per-user folder, full disk...).
QString settingsSaveFailedMessage(const QString& path);

}  // namespace pleko
