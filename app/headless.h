#pragma once
// The commands the pleko binary answers without starting the GUI.
#include <QStringList>
#include <optional>

namespace pleko {

// Runs a headless command when the arguments name one (--version, --help, ...).
// Returns its exit code, or nothing when the editor should start.
std::optional<int> runHeadlessCommand(const QStringList& args);

}  // namespace pleko
