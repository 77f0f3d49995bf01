#pragma once
// The command line of the editor (the headless commands are handled before this, in app/): no argument
// starts with a new empty document; each other argument is a document path to open, the first in the
// first window; "-p PATH" or "--print PATH" prints PATH. "--" ends the options, so a path may start
// with '-'. Every path is taken as it stands (no length limit, any characters).
#include <QString>
#include <QStringList>

namespace pleko {

struct CommandLine {
    enum class Action { NewDocument, Open, Print };
    Action action = Action::NewDocument;
    QStringList paths;  // Open: the paths in order; Print: the one path
    QString error;      // not empty when the arguments make no sense (the message to show)
    bool operator==(const CommandLine&) const = default;
};

// arguments without the program name.
CommandLine parseCommandLine(const QStringList& arguments);

// The arguments without the options the GUI toolkit takes for itself (-platform NAME, -display NAME,
// -style NAME or -style=NAME, -reverse, ...; one or two leading dashes), so they can be checked before
// the toolkit starts. Nothing after "--" is touched.
QStringList withoutToolkitOptions(const QStringList& arguments);

}  // namespace pleko
