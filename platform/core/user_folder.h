#pragma once
// The per-user folder that holds the profile and every data file: $PLEKO_HOME when set and not empty
// (tests point it at a temporary folder), else the user's configuration folder + "/pleko"
// ("~/.config/pleko"). Nothing is ever written beside the executable or in the working directory.
#include <QString>

namespace plat {

// The folder path; reading it never creates anything.
QString userDir();

// userDir() + "/" + name.
QString userFilePath(const QString& name);

// Creates the folder (and its parents) if missing; call right before the first write. False on failure.
bool ensureUserDir();

}  // namespace plat
